#include "MorvantaAudioProcessor.h"
#include "../params/NoteLength.h"
#include "../params/ParameterText.h"
#include "../presets/PresetChunk.h"
#include "../presets/StateChunk.h"

MorvantaAudioProcessor::MorvantaAudioProcessor()
    : AudioProcessor (BusesProperties()
                          .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                          .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
{
    for (auto& group : bank.createHostParameters())
        addParameterGroup (std::move (group));

    // An LV2 host learns parameter values only from what the plug-in sends it, and JUCE's
    // wrapper sends changes alone: without this, a new instance's host view starts at 0.
    valuesToReportToHost.store (wrapperType == wrapperType_LV2, std::memory_order_relaxed);
}

MorvantaAudioProcessor::~MorvantaAudioProcessor() = default;

//==============================================================================
const juce::String MorvantaAudioProcessor::getName() const { return "Morvanta"; }

void MorvantaAudioProcessor::prepareToPlay (double sampleRate, int samplesPerBlock)
{
    engine.prepare (sampleRate);
    requests.prepared (sampleRate, samplesPerBlock);
}

void MorvantaAudioProcessor::releaseResources()
{
    requests.released();
}

void MorvantaAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages)
{
    const int numSamples = buffer.getNumSamples();
    const int numChannels = juce::jmin (buffer.getNumChannels(), getTotalNumInputChannels(), Engine::numChannels);
    auto* const* channels = buffer.getArrayOfWritePointers();

    requests.blockStarted();
    engine.flipAntiDenormal();
    serveRequests();
    reportValuesToHostOnce();
    const auto songPosition = readPlayHead();
    const float tempo = bank.getHostTempo();

    if (songPosition.has_value() && presets.isBeatLocked())
        engine.beginBlock (tempo, *songPosition);
    else
        engine.beginBlock (tempo);

    // Events at position s are handled before sample s, so the block is run in stretches
    // between event positions. Positions outside the block are never handled.
    int done = 0;

    for (const auto event : midiMessages)
    {
        const int position = event.samplePosition;

        if (position < 0 || position >= numSamples)
            continue;

        if (position > done)
        {
            engine.process (channels, numChannels, done, position - done);
            done = position;
        }

        midi.handleEvent (event);
    }

    engine.process (channels, numChannels, done, numSamples - done);

    if (modulationSnapshot.isEnabled())
        engine.publishModulation (modulationSnapshot);

    for (int c = numChannels; c < buffer.getNumChannels(); ++c)
        buffer.clear (c, 0, numSamples);
}

void MorvantaAudioProcessor::reportValuesToHostOnce()
{
    if (valuesToReportToHost.exchange (false, std::memory_order_relaxed))
        bank.tellEveryValue();
}

std::optional<double> MorvantaAudioProcessor::readPlayHead()
{
    // Without a position at all the last tempo stays; a position without tempo means 0.
    auto* hostPlayHead = getPlayHead();

    if (hostPlayHead == nullptr)
        return std::nullopt;

    const auto position = hostPlayHead->getPosition();

    if (! position.hasValue())
        return std::nullopt;

    const auto bpm = position->getBpm();
    bank.setHostTempo (bpm.hasValue() ? (float) *bpm : 0.0f);

    const auto quarterNotes = position->getPpqPosition();

    if (! position->getIsPlaying() || ! quarterNotes.hasValue())
        return std::nullopt;

    return *quarterNotes;
}

void MorvantaAudioProcessor::setRandomSeed (int64_t seed)
{
    requestService.setRandomSeed (seed);
    engine.seedRandomTables (seed);
}

const juce::String MorvantaAudioProcessor::getInputChannelName (int channelIndex) const { return juce::String (channelIndex + 1); }
const juce::String MorvantaAudioProcessor::getOutputChannelName (int channelIndex) const { return juce::String (channelIndex + 1); }
bool MorvantaAudioProcessor::isInputChannelStereoPair (int) const { return true; }
bool MorvantaAudioProcessor::isOutputChannelStereoPair (int) const { return true; }
bool MorvantaAudioProcessor::silenceInProducesSilenceOut() const { return false; }
double MorvantaAudioProcessor::getTailLengthSeconds() const { return 0.0; }
bool MorvantaAudioProcessor::acceptsMidi() const { return true; }
bool MorvantaAudioProcessor::producesMidi() const { return false; }

bool MorvantaAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    return layouts.getMainInputChannelSet() == juce::AudioChannelSet::stereo()
           && layouts.getMainOutputChannelSet() == juce::AudioChannelSet::stereo();
}

bool MorvantaAudioProcessor::hasEditor() const { return true; }

//==============================================================================
int MorvantaAudioProcessor::getNumParameters() { return numParameters; }
const juce::String MorvantaAudioProcessor::getParameterName (int index) { return bank.getName (index); }
float MorvantaAudioProcessor::getParameter (int index) { return bank.getValue (index); }
const juce::String MorvantaAudioProcessor::getParameterText (int index) { return bank.getText (index); }
void MorvantaAudioProcessor::setParameter (int index, float newValue) { bank.setValue (index, newValue); }

void MorvantaAudioProcessor::applyParameterEdit (int index, float normalisedValue)
{
    if (! juce::isPositiveAndBelow (index, numParameters))
        return;

    const EditHistory::ScopedStep step (editHistory, index);
    bank.editAsOneGesture (index, normalisedValue);
    writeReadout (index);

    auto& record = bank.record (index);

    if (midi.isLearnModeOn())
        record.setLearnArmed (true);

    if (midi.isUnlearnModeOn())
        record.setCcNumber (-1);
}

void MorvantaAudioProcessor::forgetController (int index)
{
    if (! juce::isPositiveAndBelow (index, numParameters))
        return;

    const EditHistory::ScopedStep step (editHistory, index);
    bank.record (index).setCcNumber (-1);
}

void MorvantaAudioProcessor::writeReadout (int index)
{
    // A MIDI controller's move calls it on the audio thread: it stores the value only, and
    // the reader formats the text.
    lastEdit.write (index, bank.record (index).getRealValue());
}

ParameterAccess::Readout MorvantaAudioProcessor::getReadout() const
{
    const auto edit = lastEdit.read();

    if (! juce::isPositiveAndBelow (edit.index, numParameters))
        return {};

    const auto& row = ParameterTable::spec (edit.index);
    return { juce::String (row.name), juce::String (ParameterText::format (row, edit.realValue)) };
}

void MorvantaAudioProcessor::setBufferSizeFromNote (int bufferNumber, int syncedRateIndex)
{
    const int buffer = bufferNumber == 1 ? 0 : 1;
    const int sizeIndex = ParamIndex::bufferSize (buffer);
    const float ratio = bank.record (ParamIndex::bufferRatio (buffer)).getRealValue();
    const auto v = NoteLength::bufferSizeValue (bank.getHostTempo(), syncedRateIndex, ratio);

    if (! v.has_value())
        return;

    const EditHistory::ScopedStep step (editHistory, sizeIndex);
    bank.setNotifyingHost (sizeIndex, *v);
}

//==============================================================================
int MorvantaAudioProcessor::getNumPrograms() { return 0; }
int MorvantaAudioProcessor::getCurrentProgram() { return 0; }
void MorvantaAudioProcessor::setCurrentProgram (int) {}
const juce::String MorvantaAudioProcessor::getProgramName (int) { return {}; }
void MorvantaAudioProcessor::changeProgramName (int, const juce::String&) {}

void MorvantaAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    // A host reads back the state it has just set or loaded a preset into (an LV2 host
    // saves and restores the state around every prepareToPlay): what waits for the next
    // block is carried out now, so that the state holds it.
    serveRequests();
    StateChunk::write (presets.capturePatch(), exclusions.getModulesExcludedFromRandom(), destData);
}

void MorvantaAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    ParameterState state;
    ModuleSet excluded;

    // A VST host reads every value the plug-in reports as the user's edit (Qtractor marks a
    // reopened session modified); it asks for the values itself after a restore.
    const bool tellHost = wrapperType != wrapperType_VST;

    if (StateChunk::read (data, sizeInBytes, state, excluded))
    {
        bank.applyValues (state, tellHost);
        bank.applyControllers (state.controllers);
        presets.restoreNameAndOptions (state);
        exclusions.setModulesExcludedFromRandom (excluded);
    }
    else if (PresetChunk::read (data, sizeInBytes, state))
    {
        // A preset chosen in the host's own preset menu: its values and name, loaded as the
        // preset bar loads a preset; the controller bindings and the modules kept out of
        // RANDOM stay as they are.
        presets.loadHostPreset (state, tellHost);
    }
    else
    {
        return;
    }

    editHistory.stateRestoredByHost();

    // An LV2 host knows the values only from the plug-in's reports: the next block reports
    // every restored value, as the first block of a new instance does.
    if (wrapperType == wrapperType_LV2)
        valuesToReportToHost.store (true, std::memory_order_relaxed);
}

//==============================================================================
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new MorvantaAudioProcessor();
}
