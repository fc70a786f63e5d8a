#include "MorvantaAudioProcessor.h"
#include "../params/ParameterTable.h"
#include "../params/ParameterText.h"
#include "../presets/PresetFile.h"
#include "../presets/PresetLibrary.h"
#include "../presets/SettingsStore.h"
#include "../presets/StateChunk.h"
#include "HostParameter.h"
#include "HostParameterGroups.h"
#include <cmath>

MorvantaAudioProcessor::MorvantaAudioProcessor()
    : AudioProcessor (BusesProperties()
                          .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                          .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      engine (parameters.data()),
      presetLibrary (std::make_unique<PresetLibrary>())
{
    setupParameters();

    presetLibrary->initialise ("Morvanta", PresetFile::extension);

    settings = std::make_unique<SettingsStore>();
    settings->readControllers (*this);
    editorWidth.store (settings->readWidth (editorWidth.load()), std::memory_order_relaxed);
    editorHeight.store (settings->readHeight (editorHeight.load()), std::memory_order_relaxed);
}

MorvantaAudioProcessor::~MorvantaAudioProcessor()
{
    settings->writeControllers (*this);
    settings->saveIfNeeded();
}

void MorvantaAudioProcessor::setupParameters()
{
    std::vector<std::unique_ptr<juce::AudioProcessorParameter>> published;

    for (int i = 0; i < numParameters; ++i)
    {
        const auto& row = ParameterTable::spec (i);
        auto& record = parameters[(size_t) i];
        record.setup (row.minValue, row.maxValue, row.defaultValue, row.isStepped(), row.name, row.unit, row.curve != ParameterCurve::proportional, row.curve == ParameterCurve::root);

        auto hostParameter = std::make_unique<HostParameter> (record, row);
        hostParameters[(size_t) i] = hostParameter.get();
        published.push_back (std::move (hostParameter));
    }

    for (auto& group : HostParameterGroups::build (std::move (published)))
        addParameterGroup (std::move (group));
}

//==============================================================================
const juce::String MorvantaAudioProcessor::getName() const { return "Morvanta"; }

void MorvantaAudioProcessor::prepareToPlay (double sampleRate, int)
{
    engine.prepare (sampleRate);
}

void MorvantaAudioProcessor::releaseResources() {}

void MorvantaAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    const int numSamples = buffer.getNumSamples();
    const int numChannels = juce::jmin (buffer.getNumChannels(), getTotalNumInputChannels(), Engine::numChannels);
    auto* const* channels = buffer.getArrayOfWritePointers();

    engine.flipAntiDenormal();
    serveRequests();
    readTempo();
    engine.beginBlock (hostTempo.load (std::memory_order_relaxed));

    // Events at position s are handled before sample s, so the block is run in stretches
    // between event positions. Positions outside the block are never handled.
    int done = 0;

    for (const auto event : midi)
    {
        const int position = event.samplePosition;

        if (position < 0 || position >= numSamples)
            continue;

        if (position > done)
        {
            engine.process (channels, numChannels, done, position - done);
            done = position;
        }

        handleMidiEvent (event);
    }

    engine.process (channels, numChannels, done, numSamples - done);

    for (int c = numChannels; c < buffer.getNumChannels(); ++c)
        buffer.clear (c, 0, numSamples);
}

void MorvantaAudioProcessor::serveRequests()
{
    if (loadPresetRequested.exchange (false, std::memory_order_acq_rel))
        loadPresetFile (getPresetFileForIndex (requestedPresetIndex.load (std::memory_order_relaxed)));

    if (clearMidiMapRequested.exchange (false, std::memory_order_acq_rel))
        midiLearn.clearMap();

    if (randomiseRequested.exchange (false, std::memory_order_acq_rel))
        randomiser.run ([this] (int index, float value)
                        { setParameterNotifyingHost (index, value); });
}

void MorvantaAudioProcessor::readTempo()
{
    // Without a position at all the last tempo stays; a position without tempo means 0.
    auto* hostPlayHead = getPlayHead();

    if (hostPlayHead == nullptr)
        return;

    const auto position = hostPlayHead->getPosition();

    if (! position.hasValue())
        return;

    const auto bpm = position->getBpm();
    hostTempo.store (bpm.hasValue() ? (float) *bpm : 0.0f, std::memory_order_relaxed);
}

void MorvantaAudioProcessor::handleMidiEvent (const juce::MidiMessageMetadata& event)
{
    const auto* data = event.data;

    if (event.numBytes < 2)
        return;

    const int status = data[0] & 0xf0;
    const int channel = data[0] & 0x0f;

    if (status == 0xc0)
    {
        requestedPresetIndex.store (data[1] & 0x7f, std::memory_order_relaxed);
        loadPresetRequested.store (true, std::memory_order_release);
    }
    else if (status == 0xb0 && event.numBytes >= 3)
    {
        midiLearn.handleController (data[1] & 0x7f, data[2] & 0x7f);
    }
    else if ((status == 0x90 || status == 0x80) && channel < Engine::numLfos && event.numBytes >= 3)
    {
        engine.handleNote (channel, data[1] & 0x7f, data[2] & 0x7f, status == 0x90);
    }
}

void MorvantaAudioProcessor::setRandomSeed (int64_t seed)
{
    randomiser.setSeed (seed);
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

const juce::String MorvantaAudioProcessor::getParameterName (int index)
{
    if (! juce::isPositiveAndBelow (index, numParameters))
        return {};

    return juce::String (parameters[(size_t) index].getName());
}

float MorvantaAudioProcessor::getParameter (int index)
{
    if (! juce::isPositiveAndBelow (index, numParameters))
        return 0.0f;

    return parameters[(size_t) index].getHostValue();
}

const juce::String MorvantaAudioProcessor::getParameterText (int index)
{
    if (! juce::isPositiveAndBelow (index, numParameters))
        return {};

    return juce::String (ParameterText::format (ParameterTable::spec (index), parameters[(size_t) index].getRealValue()));
}

void MorvantaAudioProcessor::setParameter (int index, float newValue)
{
    if (juce::isPositiveAndBelow (index, numParameters))
        parameters[(size_t) index].setNormalised (newValue);
}

void MorvantaAudioProcessor::applyParameterEdit (int index, float normalisedValue)
{
    if (! juce::isPositiveAndBelow (index, numParameters))
        return;

    beginParameterChangeGesture (index);
    setParameter (index, normalisedValue);
    sendParamChangeMessageToListeners (index, normalisedValue);
    endParameterChangeGesture (index);
    writeReadout (index);

    auto& record = parameters[(size_t) index];

    if (midiLearnMode.load (std::memory_order_acquire))
        record.setLearnArmed (true);

    if (midiUnlearnMode.load (std::memory_order_acquire))
        record.setCcNumber (-1);
}

void MorvantaAudioProcessor::writeReadout (int index)
{
    const auto& row = ParameterTable::spec (index);
    readout.write (row.name, ParameterText::format (row, parameters[(size_t) index].getRealValue()));
}

void MorvantaAudioProcessor::beginParameterChangeGesture (int index)
{
    if (juce::isPositiveAndBelow (index, numParameters))
        hostParameters[(size_t) index]->beginChangeGesture();
}

void MorvantaAudioProcessor::endParameterChangeGesture (int index)
{
    if (juce::isPositiveAndBelow (index, numParameters))
        hostParameters[(size_t) index]->endChangeGesture();
}

void MorvantaAudioProcessor::sendParamChangeMessageToListeners (int index, float newValue)
{
    if (juce::isPositiveAndBelow (index, numParameters))
        hostParameters[(size_t) index]->sendValueChangedMessageToListeners (newValue);
}

void MorvantaAudioProcessor::setParameterNotifyingHost (int index, float newValue)
{
    setParameter (index, newValue);
    sendParamChangeMessageToListeners (index, newValue);
}

//==============================================================================
int MorvantaAudioProcessor::getNumPrograms() { return 0; }
int MorvantaAudioProcessor::getCurrentProgram() { return 0; }
void MorvantaAudioProcessor::setCurrentProgram (int) {}
const juce::String MorvantaAudioProcessor::getProgramName (int) { return {}; }
void MorvantaAudioProcessor::changeProgramName (int, const juce::String&) {}

void MorvantaAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    StateChunk::write (*this, destData);
}

void MorvantaAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    StateChunk::restore (*this, data, sizeInBytes);
}

//==============================================================================
juce::String MorvantaAudioProcessor::getParamDisplayName() const
{
    std::string name, text;
    readout.read (name, text);
    return name;
}

juce::String MorvantaAudioProcessor::getParamDisplayText() const
{
    std::string name, text;
    readout.read (name, text);
    return text;
}

juce::String MorvantaAudioProcessor::getCurrentPresetName() const { return juce::String::fromUTF8 (currentPresetName.read().c_str()); }
void MorvantaAudioProcessor::setCurrentPresetName (const juce::String& name) { currentPresetName.write (name.toStdString()); }
juce::StringArray MorvantaAudioProcessor::getPresetNames() const { return presetLibrary->getNames(); }
juce::File MorvantaAudioProcessor::getPresetFolder() const { return presetLibrary->getFolder(); }
juce::File MorvantaAudioProcessor::getPresetFileForIndex (int index) const { return presetLibrary->getPresetFile (index); }

void MorvantaAudioProcessor::requestPresetLoad (int index)
{
    requestedPresetIndex.store (index, std::memory_order_relaxed);
    loadPresetRequested.store (true, std::memory_order_release);
}

bool MorvantaAudioProcessor::loadPresetFile (const juce::File& file)
{
    return PresetFile::load (*this, file);
}

void MorvantaAudioProcessor::savePresetWithChooser()
{
    saveChooser = std::make_unique<juce::FileChooser> ("Save Preset", presetLibrary->getFileForName (getCurrentPresetName()), "*.mvp", true);
    const auto flags = juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles | juce::FileBrowserComponent::warnAboutOverwriting;

    // A cancelled dialog writes nothing but still refreshes the list.
    saveChooser->launchAsync (flags, [this] (const juce::FileChooser& chooser)
                              {
                                  if (chooser.getResult() != juce::File())
                                      savePresetToFile (chooser.getResult());
                                  else
                                      presetListRescanned(); });
}

bool MorvantaAudioProcessor::savePresetToFile (const juce::File& chosen)
{
    const auto name = chosen.getFileNameWithoutExtension();
    setCurrentPresetName (name);

    const bool written = PresetFile::save (*this, PresetFile::withPresetExtension (chosen), name);
    presetListRescanned();
    return written;
}

void MorvantaAudioProcessor::presetListRescanned()
{
    presetLibrary->rescan();
    presetListChanged.store (true, std::memory_order_release);
}

void MorvantaAudioProcessor::setEditorSize (float width, float height)
{
    editorWidth.store (width, std::memory_order_relaxed);
    editorHeight.store (height, std::memory_order_relaxed);
    settings->writeEditorSize (width, height);
}

void MorvantaAudioProcessor::setBufferSizeFromNote (int bufferNumber, int syncedRateIndex)
{
    const float tempo = hostTempo.load (std::memory_order_relaxed);

    // A host without a tempo would make the bar endless and the halving below never end.
    if (! (tempo > 0.0f) || ! std::isfinite (tempo))
        return;

    const int sizeIndex = bufferNumber == 1 ? 0 : 3;
    const int ratioIndex = bufferNumber == 1 ? 2 : 5;

    const float bar = 60000.0f / tempo * 4.0f;
    const float note = bar * std::pow (2.0f, -(float) (syncedRateIndex - 3) / 2.0f);
    const float ratio = parameters[(size_t) ratioIndex].getRealValue();

    if (ratio == 0.0f)
        return;

    float ms = note * std::abs (ratio);

    while (ms > 1000.0f)
        ms *= 0.5f;

    const float v = ms / 1000.0f;
    setParameter (sizeIndex, v);
    sendParamChangeMessageToListeners (sizeIndex, v);
}

//==============================================================================
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new MorvantaAudioProcessor();
}
