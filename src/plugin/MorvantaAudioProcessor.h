#pragma once

#include "../engine/Engine.h"
#include "../engine/Randomiser.h"
#include "../midi/MidiLearnEngine.h"
#include "../params/ModuleSet.h"
#include "../params/ParameterTable.h"
#include "../params/PluginParameter.h"
#include "../params/ReadoutStrings.h"
#include "../presets/ParameterState.h"
#include "../presets/SharedName.h"
#include "EditHistory.h"
#include "EditorRequests.h"
#include "ParameterAccess.h"
#include "PreparedPresets.h"
#include "PresetAccess.h"
#include "PresetSaver.h"
#include "RandomExclusions.h"
#include "RequestMailbox.h"
#include <array>
#include <atomic>
#include <juce_audio_processors/juce_audio_processors.h>
#include <limits>
#include <memory>
#include <optional>

class HostParameter;
class PresetLibrary;
class SettingsAutosave;
class SettingsStore;

/** The processor the host talks to: owns the parameters, the engine, the preset state,
    the settings file and the request flags through which the editor reaches the audio
    thread. The editor's components see it only through the narrow interfaces below it. */
class MorvantaAudioProcessor : public juce::AudioProcessor,
                               public ParameterAccess,
                               public PresetAccess,
                               public EditorRequests,
                               public RandomExclusions,
                               private RequestServer
{
public:
    static constexpr int numParameters = ParameterTable::numParameters;

    MorvantaAudioProcessor();
    ~MorvantaAudioProcessor() override;

    //==============================================================================
    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using AudioProcessor::processBlock;

    const juce::String getInputChannelName (int channelIndex) const override;
    const juce::String getOutputChannelName (int channelIndex) const override;
    bool isInputChannelStereoPair (int index) const override;
    bool isOutputChannelStereoPair (int index) const override;
    bool silenceInProducesSilenceOut() const override;
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    //==============================================================================
    // The parameter operations by index (0 to 131); an index outside the table is ignored.
    int getNumParameters() override;
    const juce::String getParameterName (int index) override;
    float getParameter (int index) override;
    const juce::String getParameterText (int index) override;
    void setParameter (int index, float newValue) override;

    // The base class's forms with a length limit stay as they are, and visible.
    using AudioProcessor::getParameterName;
    using AudioProcessor::getParameterText;

    //==============================================================================
    // ParameterAccess
    const PluginParameter& getParameterRecord (int index) const override { return parameters[(size_t) index]; }
    PluginParameter& getParameterRecord (int index) { return parameters[(size_t) index]; }
    float getParameterValue (int index) override { return getParameter (index); }
    juce::String getParameterValueText (int index) override { return getParameterText (index); }
    float getHostTempo() const override { return hostTempo.load (std::memory_order_relaxed); }
    void applyParameterEdit (int index, float normalisedValue) override;
    void setParameterNotifyingHost (int index, float newValue) override;
    void setBufferSizeFromNote (int bufferNumber, int syncedRateIndex) override;
    void learnControllerFor (int index) override { midiLearn.waitAlone (index); }
    int getParameterLearningAlone() const override { return midiLearn.getWaitingAlone(); }
    void forgetController (int index) override;
    Readout getReadout() const override;
    /** One half of getReadout(); two calls may see two different edits. */
    juce::String getParamDisplayName() const { return getReadout().name; }
    juce::String getParamDisplayText() const { return getReadout().valueText; }
    /** The undo history of the editor's edits (message thread only). */
    EditHistory& getEditHistory() noexcept override { return editHistory; }
    RandomExclusions& getRandomExclusions() noexcept override { return *this; }
    float getModulatedValue (int index) const override { return modulationSnapshot.modulatedValue (index); }
    /** What the modulations do, for the editor's modulation displays. */
    const ModulationView& getModulationView() const noexcept { return modulationSnapshot; }
    float getModulationLevel (int routing) const { return modulationSnapshot.liveLevel (routing); }

    /** The edit sequence a host hears as one gesture: begin, the value, the listeners'
        notification, end. */
    void editAsOneGesture (int index, float value);

    void beginParameterChangeGesture (int index);
    void endParameterChangeGesture (int index);
    void sendParamChangeMessageToListeners (int index, float newValue);

    /** Shows the parameter's name and value text in the read-out. */
    void writeReadout (int index);

    //==============================================================================
    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    //==============================================================================
    // PresetAccess
    juce::StringArray getPresetNames() const override;
    bool takePresetListChange() override;
    juce::File getPresetFolder() const override;
    juce::String getCurrentPresetName() const override;
    void setCurrentPresetName (const juce::String& name) override;
    RequestMailbox::Receipt requestPresetLoad (int index) override;
    RequestMailbox::Receipt loadPresetFile (const juce::File& file) override;
    void savePresetWithChooser() override;
    RequestMailbox::Receipt requestRandomise() override;

    /** The file of the preset at a list position, as a load request names it (a position
        past the end means the last preset). */
    juce::File getPresetFileForIndex (int index) const;
    /** Saves the current settings as a preset, named after the file; the extension becomes
        the preset extension. The current preset takes the name only when the file was
        written. Rescans the folder and marks the list changed either way. */
    bool savePresetToFile (const juce::File& file);
    /** SAVE's dialogs and decisions (savePresetWithChooser starts it). */
    PresetSaver& getPresetSaver() noexcept { return presetSaver; }

    //==============================================================================
    // EditorRequests
    void setMidiLearnMode (bool on) override;
    void setMidiUnlearnMode (bool on) override;
    RequestMailbox::Receipt requestMidiMapClear() override;
    bool isMidiMapClearPending() const override;
    void requestEditorSize (float width, float height) override;
    bool getShowTooltips() const override { return showTooltips.load (std::memory_order_acquire); }
    void setShowTooltips (bool show) override;
    void setModulationShown (bool on) override;
    bool isModulationShown() const override { return modulationSnapshot.isEnabled(); }
    void setBeatLocked (bool on) override { beatLock.store (on, std::memory_order_release); }
    bool isBeatLocked() const override { return beatLock.load (std::memory_order_acquire); }

    /** Stores the editor's size, in memory and in the settings file; the editor calls it
        on every layout. */
    void setEditorSize (float width, float height);

    //==============================================================================
    // RandomExclusions
    bool isExcludedFromRandom (ModuleId module) const override;
    void setExcludedFromRandom (ModuleId module, bool excluded) override;

    /** Every module RANDOM leaves alone; any thread. */
    ModuleSet getModulesExcludedFromRandom() const noexcept;
    /** Replaces the whole set, outside the edit history (a restored state); any thread. */
    void setModulesExcludedFromRandom (ModuleSet modules) noexcept;
    /** Keeps one module out of RANDOM or lets it back in, outside the edit history (the
        history's own undo and redo); any thread. */
    void storeExclusionFromRandom (ModuleId module, bool excluded) noexcept;

    //==============================================================================
    // Switches behind the interfaces above, set by one side (release) and read by the
    // other (acquire); the requests the audio thread serves are in the mailbox.
    std::atomic<bool> presetListChanged { true };
    std::atomic<bool> midiLearnMode { false };
    std::atomic<bool> midiUnlearnMode { false };
    std::atomic<bool> editorResizeRequested { false };

    /** Host tempo in beats per minute, read from the play head at every block start. */
    std::atomic<float> hostTempo { 120.0f };

    std::atomic<float> editorWidth { 1000.0f };
    std::atomic<float> editorHeight { 700.0f };
    std::atomic<bool> showTooltips { true };

    /** The preset loads, controller-map clears and randomisations posted for the audio
        thread, with their receipts. */
    RequestMailbox& getRequests() noexcept { return requests; }
    const RequestMailbox& getRequests() const noexcept { return requests; }

    /** Serves the pending requests here, on the calling thread (see RequestMailbox::serve). */
    bool serveRequests() { return requests.serve (*this); }

    /** The editor's timer calls this: when no block will serve the pending requests, it
        serves them here, on the calling thread. */
    void serveRequestsIfBlocksStopped() { requests.serveIfBlocksStopped (*this); }

    /** Seeds the randomiser and refills the LFOs' random tables, for reproducible runs. */
    void setRandomSeed (int64_t seed);
    const Engine& getEngine() const noexcept { return engine; }

private:
    void setupParameters();
    /** Reads the host's play head once: the tempo into hostTempo and, while the song
        plays, its position in quarter notes. */
    std::optional<double> readPlayHead();
    /** Tells the host every parameter's value, at the first block of an instance whose
        host knows values only from the plug-in's reports (LV2). */
    void reportValuesToHostOnce();
    void handleMidiEvent (const juce::MidiMessageMetadata& event);

    RequestMailbox requests;
    PreparedPresets preparedPresets { requests };
    std::atomic<bool> valuesToReportToHost { false };
    /** The Beat Lock option (see EditorRequests::setBeatLocked()). */
    std::atomic<bool> beatLock { false };

    /** The modules RANDOM leaves alone, one bit each (ModuleSet): the editor and the host
        write it, the audio thread reads it when it serves RANDOM. */
    std::atomic<uint32_t> excludedFromRandom { 0 };

    std::array<PluginParameter, numParameters> parameters;
    std::array<HostParameter*, numParameters> hostParameters {};

    Engine engine;
    /** What the modulations did in the last block, for the editor; filled only while
        "Show Modulation" is on. */
    ModulationSnapshot modulationSnapshot { parameters.data() };
    Randomiser randomiser;
    MidiLearnEngine midiLearn { parameters, [this] (int index, float value)
                                { applyControllerEdit (index, value); } };
    ReadoutStrings readout;

    SharedName currentPresetName { "Init" };
    std::unique_ptr<PresetLibrary> presetLibrary;
    std::unique_ptr<SettingsStore> settings;
    std::unique_ptr<SettingsAutosave> settingsAutosave;
    PresetSaver presetSaver { { [this]
                                { return presetLibrary->getFileForName (getCurrentPresetName()); },
                                [this] (const juce::File& file)
                                { return savePresetToFile (file); },
                                [this]
                                { presetListRescanned(); } } };

    EditHistory editHistory { *this };

    void presetListRescanned();

    /** Every value, controller and the current preset name, as the state and presets carry them. */
    ParameterState captureState() const;
    /** Whether applying values tells the host (and every other listener) of each one. */
    enum class HostReport
    {
        everyValue,
        none
    };

    /** setParameter and a listener notification for every parameter in index order; a
        value the state lacks means the parameter's default. No allocation. */
    void applyValues (const ParameterState& state, HostReport report = HostReport::everyValue);
    ControllerNumbers currentControllers() const;
    void applyControllers (const ControllerNumbers& controllers);
    /** A preset's values, name and Beat Lock option. No allocation. */
    void applyPreset (const ParameterState& preset, HostReport report = HostReport::everyValue);

    // RequestServer: the library read the preset when it scanned the folder, so serving
    // a load reads no file and allocates nothing.
    void loadRequestedPreset (int index) override;
    void loadPreparedPreset (const PreparedPreset& preset) override;
    void clearMidiMap() override;
    void randomise() override;
    /** Moves a parameter as a bound controller does: gesture, value, notification, read-out. */
    void applyControllerEdit (int index, float value);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MorvantaAudioProcessor)
};
