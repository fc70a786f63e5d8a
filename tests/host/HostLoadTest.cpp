// Loads the built plug-in bundles through JUCE's own hosting classes, as a host would.

#include "LoadedPlugin.h"
#include <map>

namespace
{
/** The category each format's host lists the plug-in under: its kind of effect. */
juce::String categoryOf (const juce::String& formatName)
{
    if (formatName == "LV2")
        return "Modulator Plugin"; // the label of lv2:ModulatorPlugin
    if (formatName == "VST3")
        return "Fx";
    return "Effect";
}

class HostLoad : public LoadedPlugin
{
protected:
    juce::AudioProcessorParameter& parameter (const juce::String& name)
    {
        if (auto* p = parameterNamed (name))
            return *p;

        ADD_FAILURE() << "no parameter " << name;
        return *instance->getParameters()[0];
    }
};
} // namespace

TEST_P (HostLoad, DescribesTheStereoEffect)
{
    // A VST module is named after its file; the effect's own name is its descriptive name.
    EXPECT_EQ (juce::String (GetParam().formatName) == "VST" ? description.descriptiveName : description.name, "Morvanta");
    EXPECT_EQ (description.manufacturerName, "Ostrel_Vane");
    EXPECT_FALSE (description.isInstrument);
    EXPECT_EQ (description.numInputChannels, 2);
    EXPECT_EQ (description.numOutputChannels, 2);
    EXPECT_EQ (instance->getName(), "Morvanta");
    EXPECT_TRUE (instance->acceptsMidi());
}

TEST_P (HostLoad, RunsTheModuleOfTheGivenBundle)
{
    // Found by its identity, never as the first plug-in a host knows: beside foreign
    // plug-ins and an installed copy of this one, the code running is the bundle's.
    const auto module = moduleFileOf (GetParam());
    ASSERT_TRUE (module.existsAsFile()) << module.getFullPathName();
    EXPECT_TRUE (isModuleLoaded (module)) << module.getFullPathName() << " is not the module loaded";
    EXPECT_EQ (description.category, categoryOf (GetParam().formatName));
}

TEST_P (HostLoad, PublishesTheParameterTable)
{
    // Besides ours, a VST3 host sees JUCE's MIDI controller parameters and an LV2 host
    // the bypass port; each of our 132 names appears exactly once.
    const juce::String formatName = GetParam().formatName;
    const auto& params = instance->getParameters();
    juce::StringArray names;

    for (auto* p : params)
        names.add (p->getName (100));

    for (const char* name : { "Buffer1_Size", "Filter1_Cutoff", "LFO4_SyncedRate", "Mixer4_MixModDepth", "Dry_Wet_InputLevel" })
        EXPECT_EQ (std::count (names.begin(), names.end(), juce::String (name)), 1) << name;

    if (formatName == "VST")
        EXPECT_EQ (params.size(), 132);

    EXPECT_NEAR (parameter ("Buffer1_Ratio").getValue(), 0.75f, 1.0e-6f);
    EXPECT_NEAR (parameter ("Global_Gain").getValue(), 0.848338f, 1.0e-6f);

    if (formatName != "VST") // the VST 2.4 interface has no defaults
        EXPECT_NEAR (parameter ("Buffer1_Ratio").getDefaultValue(), 0.75f, 1.0e-6f);

    if (formatName == "LV2") // LV2 ports carry numbers, not texts
        return;

    struct Case
    {
        const char* name;
        const char* defaultText;
    };

    const Case cases[] = {
        { "Buffer1_Size", "150 ms" },
        { "Filter1_Cutoff", "11000.00 Hz" },
        { "Global_Gain", "0.00 dB" },
        { "LFO1_SyncedRate", "1/16" },
        { "Mixer1_SourceA", "Crusher 1" },
        { "Dry_Wet_InputLevel", "100.00 %" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (parameter (c.name).getCurrentValueAsText(), c.defaultText) << c.name;
}

TEST_P (HostLoad, ParameterSetByTheHostReadsBack)
{
    auto& cutoff = parameter ("Filter1_Cutoff");
    cutoff.setValueNotifyingHost (0.5f);
    EXPECT_NEAR (cutoff.getValue(), 0.5f, 1.0e-6f);

    if (juce::String (GetParam().formatName) != "LV2")
        EXPECT_EQ (cutoff.getCurrentValueAsText(), "2765.00 Hz");
}

TEST_P (HostLoad, StateRoundTripsIntoASecondInstance)
{
    const std::pair<const char*, float> settings[] = {
        { "Buffer1_Size", 0.123456789f },
        { "Filter1_Cutoff", 0.25f },
        { "Global_Gain", 1.0f },
        { "Mixer1_SourceA", 11.0f / 17.0f },
        { "Dry_Wet_InputLevel", 0.0f },
    };

    for (const auto& [name, value] : settings)
        parameter (name).setValueNotifyingHost (value);

    runOneBlock (*instance);
    juce::MemoryBlock state;
    instance->getStateInformation (state);
    ASSERT_GT (state.getSize(), 0u);

    auto second = load (44100.0, 512);
    ASSERT_NE (second, nullptr);

    second->setStateInformation (state.getData(), (int) state.getSize());
    runOneBlock (*second);

    const auto& original = instance->getParameters();
    const auto& restored = second->getParameters();
    ASSERT_EQ (restored.size(), original.size());

    for (int i = 0; i < original.size(); ++i)
        EXPECT_NEAR (restored[i]->getValue(), original[i]->getValue(), 1.0e-6f) << original[i]->getName (100);

    for (int i = 0; i < original.size(); ++i)
        for (const auto& [name, value] : settings)
            if (restored[i]->getName (100) == name)
                EXPECT_NEAR (restored[i]->getValue(), value, 1.0e-6f) << name;
}

TEST_P (HostLoad, StateSavedBeforeTheParameterGroupsLoadsIdentically)
{
    // Saved through this host by version 1.2.0 as it was before its parameters were
    // grouped, from an instance with the values below (every other at its default).
    // MORVANTA_WRITE_STATE_FIXTURES=1 writes the files anew from the loaded plug-in.
    const std::pair<const char*, float> settings[] = {
        { "Buffer1_Size", 0.123456789f },
        { "Filter1_Cutoff", 0.25f },
        { "Global_Gain", 1.0f },
        { "LFO2_SyncedRate", 3.0f / 17.0f },
        { "Mixer1_SourceA", 11.0f / 17.0f },
        { "Mixer4_MixModDepth", 0.5f },
        { "Dry_Wet_InputLevel", 0.0f },
    };

    const auto fixture = juce::File (MORVANTA_HOST_FIXTURES).getChildFile ("state-before-groups-" + juce::String (GetParam().formatName) + ".bin");

    if (juce::SystemStats::getEnvironmentVariable ("MORVANTA_WRITE_STATE_FIXTURES", {}).isNotEmpty())
    {
        for (const auto& [name, value] : settings)
            parameter (name).setValueNotifyingHost (value);

        runOneBlock (*instance);
        juce::MemoryBlock state;
        instance->getStateInformation (state);
        ASSERT_TRUE (fixture.replaceWithData (state.getData(), state.getSize()));
        return;
    }

    juce::MemoryBlock saved;
    ASSERT_TRUE (fixture.loadFileAsData (saved)) << fixture.getFullPathName();

    // What a fresh instance holds, with the settings applied.
    std::map<juce::String, float> expected;
    for (auto* p : instance->getParameters())
        expected[p->getName (100)] = p->getValue();
    for (const auto& [name, value] : settings)
        expected[name] = value;

    instance->setStateInformation (saved.getData(), (int) saved.getSize());
    runOneBlock (*instance);

    // Ours and the host's own (VST3 MIDI controllers, the LV2 bypass) alike.
    EXPECT_GE (instance->getParameters().size(), 132);
    for (auto* p : instance->getParameters())
        EXPECT_NEAR (p->getValue(), expected[p->getName (100)], 1.0e-6f) << p->getName (100);
}

TEST_P (HostLoad, BlocksOfAudioGoThrough)
{
    instance->setPlayConfigDetails (2, 2, 44100.0, 512);
    instance->prepareToPlay (44100.0, 512);

    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;

    for (int block = 0; block < 8; ++block)
    {
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < 512; ++i)
                buffer.setSample (c, i, 0.5f * std::sin (0.05f * (float) (block * 512 + i)));

        instance->processBlock (buffer, midi);

        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < 512; ++i)
                ASSERT_TRUE (std::isfinite (buffer.getSample (c, i)));
    }

    instance->releaseResources();
}

INSTANTIATE_TEST_SUITE_P (Formats, HostLoad, ::testing::ValuesIn (builtFormats), formatCaseName);
