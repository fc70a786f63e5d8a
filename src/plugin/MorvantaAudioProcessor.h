#pragma once

#include "../engine/Engine.h"
#include "../params/ParameterTable.h"
#include "../params/LastEdit.h"
#include "EditHistory.h"
#include "EditTarget.h"
#include "EditorLink.h"
#include "MidiLearnService.h"
#include "ParameterAccess.h"
#include "ParameterBank.h"
#include "PresetService.h"
#include "RandomExclusionService.h"
#include "RequestMailbox.h"
#include "RequestService.h"
#include "SettingsService.h"
#include <atomic>
#include <juce_audio_processors/juce_audio_processors.h>
#include <optional>

/** The processor the host talks to: the audio callback and the host's calls (parameters
    by index, state, programs, buses), and the editor's parameter edits. Everything else
    is a service it owns: the presets, the editor's requests, MIDI learn, the settings
    file, the modules kept out of RANDOM, the requests the audio thread serves and the
    undo history. The editor reaches it only through the services' narrow interfaces. */
class MorvantaAudioProcessor : public juce::AudioProcessor,
                               public ParameterAccess,
                               private EditTarget
{
public:
    static constexpr int numParameters = ParameterTable::numParameters;

    MorvantaAudioProcessor();
    ~MorvantaAudioProcessor() override;

    //==============================================================================
    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages) override;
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

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    //==============================================================================
    // ParameterAccess
    const PluginParameter& getParameterRecord (int index) const override { return bank.record (index); }
    PluginParameter& getParameterRecord (int index) { return bank.record (index); }
    float getParameterValue (int index) override { return getParameter (index); }
    juce::String getParameterValueText (int index) override { return getParameterText (index); }
    float getHostTempo() const override { return bank.getHostTempo(); }
    void applyParameterEdit (int index, float normalisedValue) override;
    void setParameterNotifyingHost (int index, float newValue) override { bank.setNotifyingHost (index, newValue); }
    void setBufferSizeFromNote (int bufferNumber, int syncedRateIndex) override;
    void learnControllerFor (int index) override { midi.waitAlone (index); }
    int getParameterLearningAlone() const override { return midi.getWaitingAlone(); }
    void forgetController (int index) override;
    Readout getReadout() const override;
    /** One half of getReadout(); two calls may see two different edits. */
    juce::String getParamDisplayName() const { return getReadout().name; }
    juce::String getParamDisplayText() const { return getReadout().valueText; }
    /** The undo history of the editor's edits (message thread only). */
    EditHistory& getEditHistory() noexcept override { return editHistory; }
    RandomExclusions& getRandomExclusions() noexcept override { return exclusions; }
    float getModulatedValue (int index) const override { return modulationSnapshot.modulatedValue (index); }

    //==============================================================================
    // The services, for the editor as it is made and for the tools and tests.
    ParameterBank& getParameterBank() noexcept { return bank; }
    PresetService& getPresets() noexcept { return presets; }
    const PresetService& getPresets() const noexcept { return presets; }
    EditorLink& getEditorLink() noexcept { return editorLink; }
    MidiLearnService& getMidiLearn() noexcept { return midi; }
    RandomExclusionService& getExclusions() noexcept { return exclusions; }
    /** What the modulations do, for the editor's modulation displays. */
    const ModulationView& getModulationView() const noexcept { return modulationSnapshot; }
    float getModulationLevel (int routing) const { return modulationSnapshot.liveLevel (routing); }

    /** The preset loads, controller-map clears and randomisations posted for the audio
        thread, with their receipts. */
    RequestMailbox& getRequests() noexcept { return requests; }
    const RequestMailbox& getRequests() const noexcept { return requests; }
    /** Serves the pending requests here, on the calling thread (see RequestMailbox::serve). */
    bool serveRequests() { return requests.serve (requestService); }
    /** Serves the pending requests here when no block will serve them. */
    void serveRequestsIfBlocksStopped() { requests.serveIfBlocksStopped (requestService); }

    /** Seeds the randomiser and refills the LFOs' random tables, for reproducible runs. */
    void setRandomSeed (int64_t seed);
    const Engine& getEngine() const noexcept { return engine; }

private:
    // EditTarget
    void setControllerNumber (int index, int cc) override { bank.record (index).setCcNumber (cc); }
    void editAsOneGesture (int index, float value) override { bank.editAsOneGesture (index, value); }
    void writeReadout (int index) override;
    juce::String getCurrentPresetName() const override { return presets.getCurrentPresetName(); }
    void setCurrentPresetName (const juce::String& name) override { presets.setCurrentPresetName (name); }
    bool hasServed (RequestMailbox::Receipt receipt) const override { return requests.hasServed (receipt); }
    const ProgramChangeLoads& getProgramChangeLoads() const override { return requestService.getProgramChangeLoads(); }

    /** Reads the host's play head once: the tempo into the bank and, while the song plays,
        its position in quarter notes. */
    std::optional<double> readPlayHead();
    /** Tells the host every parameter's value, at the first block of an instance whose
        host knows values only from the plug-in's reports (LV2). */
    void reportValuesToHostOnce();

    ParameterBank bank;
    RequestMailbox requests;
    std::atomic<bool> valuesToReportToHost { false };

    Engine engine { bank.getRecords().data() };
    /** What the modulations did in the last block, for the editor; filled only while
        "Show Modulation" is on. */
    ModulationSnapshot modulationSnapshot { bank.getRecords().data() };
    LastEdit lastEdit;

    SettingsService settings { bank };
    PresetService presets { bank, requests, [this]
                            { serveRequestsIfBlocksStopped(); } };
    EditHistory editHistory { static_cast<EditTarget&> (*this) };
    RandomExclusionService exclusions { editHistory };
    MidiLearnService midi { bank, requests, engine, [this] (int index)
                            { writeReadout (index); } };
    RequestService requestService { bank, presets, midi, exclusions };
    EditorLink editorLink { requests, requestService, settings, modulationSnapshot, presets, midi };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MorvantaAudioProcessor)
};
