// What a host's generic view shows and stores, through JUCE's hosting classes: the unit
// once, and stepped values that come back as the step they were.

#include "LoadedPlugin.h"
#include "StepValues.h"
#include <cctype>
#include <map>
#include <string>

namespace
{
/** The state text inside whatever a format's host saves: our chunk itself (VST), or
    carried in JUCE's base64 form inside the host's own wrapping (VST3, LV2). */
std::unique_ptr<juce::XmlElement> findStateXml (const juce::MemoryBlock& saved, int depth = 0)
{
    // Searched as bytes: the host's wrapping may hold zero bytes before the text.
    const std::string bytes (static_cast<const char*> (saved.getData()), saved.getSize());
    const auto at = bytes.find ("<MORVANTA_STATE");

    if (at != std::string::npos)
    {
        const auto end = bytes.find ("/>", at);
        return juce::XmlDocument::parse (juce::String (bytes.substr (at, end == std::string::npos ? std::string::npos : end + 2 - at)));
    }

    if (depth > 2)
        return nullptr;

    // Base64 in JUCE's form: a byte count, a dot, then characters of its table.
    const auto isCode = [] (char c)
    { return std::isalnum ((unsigned char) c) || c == '.' || c == '+'; };

    for (size_t i = 0; i < bytes.size();)
    {
        size_t end = i;

        while (end < bytes.size() && isCode (bytes[end]))
            ++end;

        if (end - i > 100)
        {
            juce::MemoryBlock decoded;

            if (decoded.fromBase64Encoding (juce::String (bytes.substr (i, end - i))))
                if (auto xml = findStateXml (decoded, depth + 1))
                    return xml;
        }

        i = end + 1;
    }

    return nullptr;
}

class HostSteps : public LoadedPlugin
{
protected:
    HostSteps() : LoadedPlugin (64) {}

    void SetUp() override
    {
        LoadedPlugin::SetUp();

        if (HasFatalFailure())
            return;

        for (auto* p : instance->getParameters())
            byName[p->getName (100)] = p;
    }

    /** One block, in which an LV2 plug-in takes the host's changes and a VST3 one hears them. */
    void processOneBlock()
    {
        juce::AudioBuffer<float> buffer (2, 64);
        buffer.clear();
        juce::MidiBuffer midi;
        instance->processBlock (buffer, midi);
    }

    /** The values the plug-in itself holds, from its saved state. */
    std::map<juce::String, float> pluginValues()
    {
        juce::MemoryBlock saved;
        instance->getStateInformation (saved);
        std::map<juce::String, float> values;

        if (const auto xml = findStateXml (saved))
            for (int i = 0; i < xml->getNumAttributes(); ++i)
                values[xml->getAttributeName (i)] = (float) xml->getAttributeValue (i).getDoubleValue();

        return values;
    }

    std::map<juce::String, juce::AudioProcessorParameter*> byName;
};
} // namespace

TEST_P (HostSteps, TheUnitIsShownOnceInTheValueTextAndNeverAsALabel)
{
    for (const char* name : { "Buffer1_Size", "Filter1_Cutoff", "Global_Gain", "Dry_Wet_InputLevel", "Mixer1_SourceA" })
    {
        ASSERT_TRUE (byName.count (name)) << name;
        EXPECT_EQ (byName[name]->getLabel(), "") << name;
    }

    for (const auto& [name, parameter] : byName)
        if (name.containsChar ('_')) // ours, not the host's own
            EXPECT_EQ (parameter->getLabel(), "") << name;

    if (juce::String (GetParam().formatName) != "LV2") // LV2 properties carry numbers, not texts
    {
        EXPECT_EQ (byName["Buffer1_Size"]->getCurrentValueAsText(), "150 ms");
        EXPECT_EQ (byName["Global_Gain"]->getCurrentValueAsText(), "0.00 dB");
    }
}

// What a host's generic view sends when a value is typed into it: read as the editor reads
// it, and a text it cannot read leaves the value where it is, never at an end of the range.
// Only VST3 hosting asks the plug-in; this framework's VST hosting reads the text itself
// (the VST entry test sends the text to the plug-in instead), LV2 has no texts.
TEST_P (HostSteps, AValueTypedInTheHostsFieldIsReadAsTheEditorReadsIt)
{
    if (juce::String (GetParam().formatName) != "VST3")
        return;

    auto& cutoff = *byName.at ("Filter1_Cutoff");

    for (const char* typed : { "2 kHz", "2k", "2000hz" })
    {
        cutoff.setValue (cutoff.getValueForText (typed));
        EXPECT_EQ (cutoff.getCurrentValueAsText(), "2000.00 Hz") << typed;
        cutoff.setValue (cutoff.getValueForText ("11000 Hz"));
    }

    cutoff.setValue (cutoff.getValueForText ("0.5k"));
    const float before = cutoff.getValue();
    EXPECT_EQ (cutoff.getValueForText ("loud"), before);
    EXPECT_EQ (cutoff.getValueForText ("2000 dB"), before);
    EXPECT_EQ (cutoff.getCurrentValueAsText(), "500.00 Hz");
}

TEST_P (HostSteps, SixDigitHostValuesSelectTheirOwnStep)
{
    int failures = 0, roundTrips = 0;
    instance->setPlayConfigDetails (2, 2, 44100.0, 64);
    instance->prepareToPlay (44100.0, 64);

    // Round r sets the r-th step of every stepped parameter, then reads the plug-in's state.
    for (const auto& batch : stepRounds())
    {
        for (const auto& s : batch)
            byName.at (s.name)->setValue (throughSixDigits (s.value));

        processOneBlock();
        const auto values = pluginValues();
        ASSERT_FALSE (values.empty()) << "no state found";

        for (const auto& s : batch)
        {
            ++roundTrips;
            const int selected = stepSelectedBy (s.index, values.at (s.name));

            if (selected != s.step && ++failures <= 10)
                ADD_FAILURE() << s.name << " step " << s.step << " came back as step " << selected;
        }
    }

    instance->releaseResources();
    EXPECT_EQ (failures, 0) << "of " << roundTrips;
    EXPECT_GT (roundTrips, 3000);
}

INSTANTIATE_TEST_SUITE_P (Formats, HostSteps, ::testing::ValuesIn (builtFormats), formatCaseName);
