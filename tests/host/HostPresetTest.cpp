// The factory presets in the hosts' own preset menus: the LV2 presets of the bundle as
// JUCE's LV2 host (lilv underneath) lists and applies them, and as lv2info lists them;
// the VST3 preset files loaded as JUCE's VST3 host loads a preset file.

#include "LoadedPlugin.h"
#include <cstdlib>
#include <functional>
#include <map>

namespace
{
/** A factory preset as the build wrote it: its values by parameter name. */
struct FactoryPreset
{
    std::map<juce::String, float> values;
};

std::map<juce::String, FactoryPreset> factoryBank()
{
    std::map<juce::String, FactoryPreset> bank;

    for (const auto& file : juce::File (MORVANTA_FACTORY_PRESETS).findChildFiles (juce::File::findFiles, false, "*.mvp"))
    {
        const auto xml = juce::parseXML (file);

        if (xml == nullptr)
        {
            ADD_FAILURE() << "unreadable " << file.getFullPathName();
            continue;
        }

        auto& preset = bank[xml->getStringAttribute ("PresetName")];

        for (int i = 0; i < xml->getNumAttributes(); ++i)
            if (xml->getAttributeName (i) != "PresetName")
                preset.values[xml->getAttributeName (i)] = (float) xml->getAttributeValue (i).getDoubleValue();
    }

    return bank;
}

juce::StringArray namesOf (const std::map<juce::String, FactoryPreset>& bank)
{
    juce::StringArray names;

    for (const auto& entry : bank)
        names.add (entry.first);

    return names;
}

/** The VST3 preset files: the build's, or the folder in MORVANTA_HOST_TEST_VST3_PRESETS. */
juce::File vst3PresetFolder()
{
    const char* chosen = std::getenv ("MORVANTA_HOST_TEST_VST3_PRESETS");
    return juce::File (chosen != nullptr && *chosen != 0 ? chosen : MORVANTA_VST3_PRESETS);
}

/** The element the plug-in's own state holds (root MORVANTA_STATE) inside the state the
    host keeps for it. */
std::unique_ptr<juce::XmlElement> pluginStateIn (juce::AudioPluginInstance& instance, const juce::String& formatName)
{
    juce::MemoryBlock hostState;
    instance.getStateInformation (hostState);
    juce::MemoryBlock ours;

    if (formatName == "VST3")
    {
        // JUCE's VST3 host: XML with the component state in JUCE's base64.
        const auto xml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize());
        const auto* component = xml != nullptr ? xml->getChildByName ("IComponent") : nullptr;

        if (component == nullptr || ! ours.fromBase64Encoding (component->getAllSubText().trim()))
            return {};
    }
    else
    {
        // JUCE's LV2 host: lilv's Turtle, the plug-in's state string as a literal.
        const auto text = hostState.toString();
        const auto key = text.indexOf (":StateString>");
        const auto open = text.indexOfChar (key, '"');
        const auto close = text.indexOfChar (open + 1, '"');

        if (key < 0 || open < 0 || close < 0 || ! ours.fromBase64Encoding (text.substring (open + 1, close)))
            return {};
    }

    if (ours.getSize() <= 8)
        return {};

    const auto length = (int) juce::ByteOrder::littleEndianInt (ours.getData()) == 0x21324356
                            ? (int) juce::ByteOrder::littleEndianInt (static_cast<const char*> (ours.getData()) + 4)
                            : 0;
    return juce::parseXML (juce::String::fromUTF8 (static_cast<const char*> (ours.getData()) + 8, juce::jmin (length, (int) ours.getSize() - 8)));
}

/** A preset as a host's menu offers it: its name and how the host applies it. */
struct MenuEntry
{
    juce::String name;
    std::function<bool()> apply;
};

class HostPresets : public LoadedPlugin
{
protected:
    /** LV2: the host's programs, which JUCE's LV2 host makes of the plug-in's presets.
        VST3: the preset files, each loaded as JUCE's VST3 host loads a preset file. */
    std::vector<MenuEntry> menu()
    {
        std::vector<MenuEntry> entries;

        if (juce::String (GetParam().formatName) == "LV2")
        {
            for (int i = 0; i < instance->getNumPrograms(); ++i)
                entries.push_back ({ instance->getProgramName (i), [this, i]
                                     {
                                         instance->setCurrentProgram (i);
                                         return true;
                                     } });
            return entries;
        }

        for (const auto& file : vst3PresetFolder().findChildFiles (juce::File::findFiles, false, "*.vstpreset"))
            entries.push_back ({ file.getFileNameWithoutExtension(), [this, file]
                                 {
                                     juce::MemoryBlock bytes;
                                     bool loaded = false;

                                     struct Visitor : juce::ExtensionsVisitor
                                     {
                                         juce::MemoryBlock& preset;
                                         bool& result;
                                         Visitor (juce::MemoryBlock& p, bool& r) : preset (p), result (r) {}
                                         void visitVST3Client (const VST3Client& client) override { result = client.setPreset (preset); }
                                     };

                                     if (file.loadFileAsData (bytes))
                                     {
                                         Visitor visitor (bytes, loaded);
                                         instance->getExtensions (visitor);
                                     }

                                     return loaded;
                                 } });

        return entries;
    }

    /** Moves every parameter of ours away from where any preset puts it. */
    void scramble()
    {
        for (auto* p : instance->getParameters())
            if (bank.begin()->second.values.count (p->getName (100)) > 0)
                p->setValueNotifyingHost (0.123f);

        runOneBlock (*instance);
    }

    const std::map<juce::String, FactoryPreset> bank = factoryBank();
};
} // namespace

TEST_P (HostPresets, TheMenuOffersEveryFactoryPresetByName)
{
    ASSERT_GE (bank.size(), 16u);
    juce::StringArray offered;

    for (const auto& entry : menu())
        offered.add (entry.name);

    offered.sort (false);
    EXPECT_EQ (offered, namesOf (bank)) << offered.joinIntoString (", ");
}

TEST_P (HostPresets, EachLoadsTheFactoryValuesAndName)
{
    const auto entries = menu();
    ASSERT_EQ (entries.size(), bank.size());

    for (const auto& entry : entries)
    {
        SCOPED_TRACE (entry.name);
        const auto factory = bank.find (entry.name);
        ASSERT_NE (factory, bank.end());

        scramble();
        ASSERT_TRUE (entry.apply());
        runOneBlock (*instance);

        int compared = 0;

        for (auto* p : instance->getParameters())
        {
            const auto value = factory->second.values.find (p->getName (100));

            if (value == factory->second.values.end())
                continue; // the host's own (VST3 MIDI controllers, the LV2 bypass)

            EXPECT_NEAR (p->getValue(), value->second, 1.0e-6f) << p->getName (100);
            ++compared;
        }

        EXPECT_EQ (compared, 132);

        const auto state = pluginStateIn (*instance, GetParam().formatName);
        ASSERT_NE (state, nullptr);
        EXPECT_EQ (state->getStringAttribute ("PresetName"), entry.name);
    }
}

INSTANTIATE_TEST_SUITE_P (Formats, HostPresets, ::testing::Values (builtFormats[0], builtFormats[1]), formatCaseName);

TEST (Lv2Info, ListsEveryFactoryPresetByName)
{
    // lilv's own command-line host, searching only the folder that holds our bundle.
    const auto bundle = moduleFileOf (builtFormats[1]).getParentDirectory();
    ASSERT_TRUE (bundle.getChildFile ("manifest.ttl").existsAsFile()) << bundle.getFullPathName();
    ASSERT_EQ (setenv ("LV2_PATH", bundle.getParentDirectory().getFullPathName().toRawUTF8(), 1), 0);

    juce::ChildProcess lv2info;
    ASSERT_TRUE (lv2info.start (juce::StringArray { "lv2info", MORVANTA_LV2_URI })) << "lv2info (package lilv-utils) is needed";
    const auto output = lv2info.readAllProcessOutput();
    lv2info.waitForProcessToFinish (60000);
    unsetenv ("LV2_PATH");
    ASSERT_EQ (lv2info.getExitCode(), 0u) << output;

    // "\tPresets: " then one "\t         LABEL" line per preset.
    juce::StringArray lines, listed;
    lines.addLines (output);
    const auto heading = lines.indexOf ("\tPresets: ");
    ASSERT_GE (heading, 0) << output;

    for (int i = heading + 1; i < lines.size() && lines[i].startsWith ("\t         "); ++i)
        listed.add (lines[i].substring (10));

    listed.sort (false);
    EXPECT_EQ (listed, namesOf (factoryBank())) << output;

    // The maintainer as the bundle names it: a homepage and a mailbox, not files of the bundle.
    auto field = [&lines] (const juce::String& name)
    {
        for (const auto& line : lines)
            if (line.trim().startsWith (name + ":"))
                return line.fromFirstOccurrenceOf (":", false, false).trim();

        return juce::String();
    };

    EXPECT_EQ (field ("Author Homepage"), "https://ostrel-vane.example/morvanta") << output;
    EXPECT_EQ (field ("Author Email"), "mailto:morvanta@ostrel-vane.example") << output;
}
