#include "MorvantaAudioProcessor.h"
#include "../params/NoteLength.h"
#include "../params/ParameterTable.h"
#include "../params/ParameterText.h"
#include "../presets/PresetChunk.h"
#include "../presets/PresetFile.h"
#include "../presets/PresetLibrary.h"
#include "../presets/SettingsAutosave.h"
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
    const auto storedBindings = settings->readControllers();
    applyControllers (storedBindings);
    editorWidth.store (settings->readWidth (editorWidth.load()), std::memory_order_relaxed);
    editorHeight.store (settings->readHeight (editorHeight.load()), std::memory_order_relaxed);
    showTooltips.store (settings->readShowTooltips (true), std::memory_order_release);
    modulationSnapshot.setEnabled (settings->readShowModulation());

    settingsAutosave = std::make_unique<SettingsAutosave> (*settings, storedBindings, [this]
                                                           { return currentControllers(); });

    // An LV2 host learns parameter values only from what the plug-in sends it, and JUCE's
    // wrapper sends changes alone: without this, a new instance's host view starts at 0.
    valuesToReportToHost.store (wrapperType == wrapperType_LV2, std::memory_order_relaxed);
}

MorvantaAudioProcessor::~MorvantaAudioProcessor()
{
    settingsAutosave.reset();
    settings->writeControllers (currentControllers());
    settings->saveIfNeeded();
}

void MorvantaAudioProcessor::setupParameters()
{
    std::vector<std::unique_ptr<juce::AudioProcessorParameter>> published;

    for (int i = 0; i < numParameters; ++i)
    {
        const auto& row = ParameterTable::spec (i);
        auto& record = parameters[(size_t) i];
        record.setup (row);

        auto hostParameter = std::make_unique<HostParameter> (record, row, hostTempo);
        hostParameters[(size_t) i] = hostParameter.get();
        published.push_back (std::move (hostParameter));
    }

    for (auto& group : HostParameterGroups::build (std::move (published)))
        addParameterGroup (std::move (group));
}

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

void MorvantaAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    const int numSamples = buffer.getNumSamples();
    const int numChannels = juce::jmin (buffer.getNumChannels(), getTotalNumInputChannels(), Engine::numChannels);
    auto* const* channels = buffer.getArrayOfWritePointers();

    requests.blockStarted();
    engine.flipAntiDenormal();
    serveRequests();
    reportValuesToHostOnce();
    const auto songPosition = readPlayHead();
    const float tempo = hostTempo.load (std::memory_order_relaxed);

    if (songPosition.has_value() && beatLock.load (std::memory_order_relaxed))
        engine.beginBlock (tempo, *songPosition);
    else
        engine.beginBlock (tempo);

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

    if (modulationSnapshot.isEnabled())
        engine.publishModulation (modulationSnapshot);

    for (int c = numChannels; c < buffer.getNumChannels(); ++c)
        buffer.clear (c, 0, numSamples);
}

void MorvantaAudioProcessor::loadRequestedPreset (int index)
{
    if (const auto* preset = presetLibrary->findPreset (index))
        applyPreset (*preset);
}

void MorvantaAudioProcessor::loadPreparedPreset (const PreparedPreset& preset)
{
    applyPreset (preset.values, preset.tellHost ? HostReport::everyValue : HostReport::none);
}

void MorvantaAudioProcessor::clearMidiMap()
{
    midiLearn.clearMap();
}

void MorvantaAudioProcessor::randomise()
{
    randomiser.run ([this] (int index, float value)
                    { setParameterNotifyingHost (index, value); },
                    getModulesExcludedFromRandom());
}

void MorvantaAudioProcessor::reportValuesToHostOnce()
{
    if (! valuesToReportToHost.exchange (false, std::memory_order_relaxed))
        return;

    for (int i = 0; i < numParameters; ++i)
        sendParamChangeMessageToListeners (i, parameters[(size_t) i].getHostValue());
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
    hostTempo.store (bpm.hasValue() ? (float) *bpm : 0.0f, std::memory_order_relaxed);

    const auto quarterNotes = position->getPpqPosition();

    if (! position->getIsPlaying() || ! quarterNotes.hasValue())
        return std::nullopt;

    return *quarterNotes;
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
        requests.postPresetLoad (data[1] & 0x7f);
    }
    else if (status == 0xb0 && event.numBytes >= 3)
    {
        midiLearn.handleController (data[1] & 0x7f, data[2] & 0x7f, midiLearnMode.load (std::memory_order_acquire));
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

    const EditHistory::ScopedStep step (editHistory, index);
    editAsOneGesture (index, normalisedValue);
    writeReadout (index);

    auto& record = parameters[(size_t) index];

    if (midiLearnMode.load (std::memory_order_acquire))
        record.setLearnArmed (true);

    if (midiUnlearnMode.load (std::memory_order_acquire))
        record.setCcNumber (-1);
}

void MorvantaAudioProcessor::forgetController (int index)
{
    if (! juce::isPositiveAndBelow (index, numParameters))
        return;

    const EditHistory::ScopedStep step (editHistory, index);
    parameters[(size_t) index].setCcNumber (-1);
}

void MorvantaAudioProcessor::applyControllerEdit (int index, float value)
{
    editAsOneGesture (index, value);
    writeReadout (index);
}

void MorvantaAudioProcessor::editAsOneGesture (int index, float value)
{
    beginParameterChangeGesture (index);
    setParameter (index, value);
    sendParamChangeMessageToListeners (index, value);
    endParameterChangeGesture (index);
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
    StateChunk::write (captureState(), getModulesExcludedFromRandom(), destData);
}

void MorvantaAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    ParameterState state;
    ModuleSet excluded;

    // A VST host reads every value the plug-in reports as the user's edit (Qtractor marks a
    // reopened session modified); it asks for the values itself after a restore.
    const auto tellHost = wrapperType == wrapperType_VST ? HostReport::none : HostReport::everyValue;

    if (StateChunk::read (data, sizeInBytes, state, excluded))
    {
        applyValues (state, tellHost);
        applyControllers (state.controllers);
        currentPresetName.write (state.presetName);
        setModulesExcludedFromRandom (excluded);
        setBeatLocked (state.beatLock);
    }
    else if (PresetChunk::read (data, sizeInBytes, state))
    {
        // A preset chosen in the host's own preset menu: its values and name, loaded as the
        // preset bar loads a preset, at the next block; the controller bindings and the
        // modules kept out of RANDOM stay as they are. With no block coming it is loaded
        // here, so that the host reads back the state it has just set.
        preparedPresets.post (state, tellHost == HostReport::everyValue);
        serveRequestsIfBlocksStopped();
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

ParameterState MorvantaAudioProcessor::captureState() const
{
    ParameterState state;
    state.presetName = currentPresetName.read();

    for (int i = 0; i < numParameters; ++i)
    {
        const auto& record = parameters[(size_t) i];
        state.values[(size_t) i] = record.getHostValue();
        state.hasValue[(size_t) i] = true;
    }

    state.controllers = currentControllers();
    state.beatLock = isBeatLocked();
    return state;
}

ControllerNumbers MorvantaAudioProcessor::currentControllers() const
{
    ControllerNumbers controllers {};

    for (int i = 0; i < numParameters; ++i)
        controllers[(size_t) i] = parameters[(size_t) i].getCcNumber();

    return controllers;
}

void MorvantaAudioProcessor::applyValues (const ParameterState& state, HostReport report)
{
    for (int i = 0; i < numParameters; ++i)
    {
        const auto& record = parameters[(size_t) i];
        setParameter (i, state.hasValue[(size_t) i] ? state.values[(size_t) i] : record.getDefaultNormalised());

        if (report == HostReport::none)
            continue;

        // The host hears the value the parameter now holds: a stored value outside 0 to 1
        // (or not a number) is refused by setParameter, and passing it on would give the
        // host a value the parameter never took.
        sendParamChangeMessageToListeners (i, record.getHostValue());
    }
}

void MorvantaAudioProcessor::applyControllers (const ControllerNumbers& controllers)
{
    for (int i = 0; i < numParameters; ++i)
        parameters[(size_t) i].setCcNumber (controllers[(size_t) i]);
}

void MorvantaAudioProcessor::applyPreset (const ParameterState& preset, HostReport report)
{
    applyValues (preset, report);
    currentPresetName.write (preset.presetName);
    setBeatLocked (preset.beatLock);
}

//==============================================================================
ParameterAccess::Readout MorvantaAudioProcessor::getReadout() const
{
    std::string name, text;
    readout.read (name, text);
    return { juce::String (name), juce::String (text) };
}

juce::String MorvantaAudioProcessor::getCurrentPresetName() const { return juce::String::fromUTF8 (currentPresetName.read().c_str()); }
void MorvantaAudioProcessor::setCurrentPresetName (const juce::String& name) { currentPresetName.write (name.toStdString()); }
juce::StringArray MorvantaAudioProcessor::getPresetNames() const { return presetLibrary->getNames(); }
juce::File MorvantaAudioProcessor::getPresetFolder() const { return presetLibrary->getFolder(); }
juce::File MorvantaAudioProcessor::getPresetFileForIndex (int index) const { return presetLibrary->getPresetFile (index); }

bool MorvantaAudioProcessor::takePresetListChange()
{
    return presetListChanged.exchange (false, std::memory_order_acq_rel);
}

RequestMailbox::Receipt MorvantaAudioProcessor::requestPresetLoad (int index) { return requests.postPresetLoad (index); }
RequestMailbox::Receipt MorvantaAudioProcessor::requestRandomise() { return requests.postRandomise(); }

RequestMailbox::Receipt MorvantaAudioProcessor::loadPresetFile (const juce::File& file)
{
    ParameterState preset;

    if (! PresetFile::read (file, preset))
        return 0;

    const auto receipt = preparedPresets.post (preset, true);
    serveRequestsIfBlocksStopped();
    return receipt;
}

void MorvantaAudioProcessor::savePresetWithChooser()
{
    presetSaver.start();
}

bool MorvantaAudioProcessor::savePresetToFile (const juce::File& chosen)
{
    const auto name = chosen.getFileNameWithoutExtension();
    auto state = captureState();
    state.presetName = name.toStdString();
    const bool written = PresetFile::write (PresetFile::withPresetExtension (chosen), state);

    // The preset bar shows this name: it names the preset only once its file exists.
    if (written)
        setCurrentPresetName (name);

    presetListRescanned();
    return written;
}

void MorvantaAudioProcessor::presetListRescanned()
{
    presetLibrary->rescan();
    presetListChanged.store (true, std::memory_order_release);
}

void MorvantaAudioProcessor::setMidiLearnMode (bool on) { midiLearnMode.store (on, std::memory_order_release); }
void MorvantaAudioProcessor::setMidiUnlearnMode (bool on) { midiUnlearnMode.store (on, std::memory_order_release); }
RequestMailbox::Receipt MorvantaAudioProcessor::requestMidiMapClear() { return requests.postMidiMapClear(); }
bool MorvantaAudioProcessor::isMidiMapClearPending() const { return requests.isMidiMapClearPending(); }

void MorvantaAudioProcessor::requestEditorSize (float width, float height)
{
    editorWidth.store (width, std::memory_order_relaxed);
    editorHeight.store (height, std::memory_order_relaxed);
    editorResizeRequested.store (true, std::memory_order_release);
}

void MorvantaAudioProcessor::setModulationShown (bool on)
{
    modulationSnapshot.setEnabled (on);
    settings->writeShowModulation (on);
}

void MorvantaAudioProcessor::setEditorSize (float width, float height)
{
    editorWidth.store (width, std::memory_order_relaxed);
    editorHeight.store (height, std::memory_order_relaxed);
    settings->writeEditorSize (width, height);
}

bool MorvantaAudioProcessor::isExcludedFromRandom (ModuleId module) const
{
    return getModulesExcludedFromRandom().contains (module);
}

void MorvantaAudioProcessor::setExcludedFromRandom (ModuleId module, bool excluded)
{
    if (! isValidModule (module) || isExcludedFromRandom (module) == excluded)
        return;

    storeExclusionFromRandom (module, excluded);
    editHistory.recordExclusionChange (module, excluded);
}

ModuleSet MorvantaAudioProcessor::getModulesExcludedFromRandom() const noexcept
{
    return ModuleSet::fromBits (excludedFromRandom.load (std::memory_order_acquire));
}

void MorvantaAudioProcessor::setModulesExcludedFromRandom (ModuleSet modules) noexcept
{
    excludedFromRandom.store (modules.bits(), std::memory_order_release);
}

void MorvantaAudioProcessor::storeExclusionFromRandom (ModuleId module, bool excluded) noexcept
{
    // One bit alone, so that another thread changing other modules meanwhile loses nothing.
    const auto bit = ModuleSet().with (module).bits();

    if (excluded)
        excludedFromRandom.fetch_or (bit, std::memory_order_acq_rel);
    else
        excludedFromRandom.fetch_and (~bit, std::memory_order_acq_rel);
}

void MorvantaAudioProcessor::setShowTooltips (bool show)
{
    showTooltips.store (show, std::memory_order_release);
    settings->writeShowTooltips (show);
}

void MorvantaAudioProcessor::setBufferSizeFromNote (int bufferNumber, int syncedRateIndex)
{
    const int buffer = bufferNumber == 1 ? 0 : 1;
    const int sizeIndex = ParamIndex::bufferSize (buffer);
    const float ratio = parameters[(size_t) ParamIndex::bufferRatio (buffer)].getRealValue();
    const auto v = NoteLength::bufferSizeValue (hostTempo.load (std::memory_order_relaxed), syncedRateIndex, ratio);

    if (! v.has_value())
        return;

    const EditHistory::ScopedStep step (editHistory, sizeIndex);
    setParameter (sizeIndex, *v);
    sendParamChangeMessageToListeners (sizeIndex, *v);
}

//==============================================================================
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new MorvantaAudioProcessor();
}
