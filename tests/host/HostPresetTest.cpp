// The factory presets in the hosts' own preset menus: the LV2 presets of the bundle as
// JUCE's LV2 host (lilv underneath) lists and applies them, and as lv2info lists them;
// the VST3 preset files loaded as JUCE's VST3 host loads a preset file.

#include "LoadedPlugin.h"
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <string>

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

namespace
{
/** Our chunk's place in the state a format's host saves: the bytes that carry it (the
    saved state itself for VST, the decoded component state for VST3, the decoded state
    string for LV2) and where the chunk lies in them. */
struct ChunkPlace
{
    juce::MemoryBlock carrier;
    size_t start = 0, length = 0;
};

std::optional<ChunkPlace> findChunk (const juce::MemoryBlock& carrier)
{
    const std::string bytes (static_cast<const char*> (carrier.getData()), carrier.getSize());
    const auto text = bytes.find ("<MORVANTA_STATE");

    if (text == std::string::npos || text < 8 || bytes.compare (text - 8, 4, "VC2!") != 0)
        return std::nullopt;

    const auto start = text - 8;

    const auto textLength = juce::ByteOrder::littleEndianInt (bytes.data() + start + 4);
    return ChunkPlace { carrier, start, 9 + (size_t) textLength };
}

/** The host's saved state with our chunk replaced by other bytes, as a host would hand
    them over had it stored those bytes as the plug-in's state. */
juce::MemoryBlock withChunkReplaced (const juce::MemoryBlock& saved, const juce::String& formatName, const juce::MemoryBlock& replacement)
{
    auto spliced = [&replacement] (const ChunkPlace& place)
    {
        juce::MemoryBlock result (place.carrier.getData(), place.start);
        result.append (replacement.getData(), replacement.getSize());
        result.append (static_cast<const char*> (place.carrier.getData()) + place.start + place.length,
                       place.carrier.getSize() - place.start - place.length);
        return result;
    };

    if (formatName == "VST")
    {
        // A chunk bank: the chunk's size, big-endian, just before the chunk.
        const auto place = findChunk (saved);
        if (! place.has_value() || place->start < 4)
            return {};

        auto result = spliced (*place);
        const auto size = juce::ByteOrder::swapIfLittleEndian ((juce::uint32) replacement.getSize());
        result.copyFrom (&size, (int) place->start - 4, 4);
        return result;
    }

    if (formatName == "VST3")
    {
        auto xml = juce::AudioProcessor::getXmlFromBinary (saved.getData(), (int) saved.getSize());
        auto* component = xml != nullptr ? xml->getChildByName ("IComponent") : nullptr;
        juce::MemoryBlock decoded;

        if (component == nullptr || ! decoded.fromBase64Encoding (component->getAllSubText().trim()))
            return {};

        const auto place = findChunk (decoded);
        if (! place.has_value())
            return {};

        component->deleteAllTextElements();
        component->addTextElement (spliced (*place).toBase64Encoding());
        juce::MemoryBlock result;
        juce::AudioProcessor::copyXmlToBinary (*xml, result);
        return result;
    }

    // LV2: lilv's Turtle, the plug-in's state string as a literal.
    const auto text = saved.toString();
    const auto open = text.indexOfChar (text.indexOf (":StateString>"), '"');
    const auto close = text.indexOfChar (open + 1, '"');
    juce::MemoryBlock decoded;

    if (open < 0 || close < 0 || ! decoded.fromBase64Encoding (text.substring (open + 1, close)))
        return {};

    const auto place = findChunk (decoded);
    if (! place.has_value())
        return {};

    const auto replaced = text.substring (0, open + 1) + spliced (*place).toBase64Encoding() + text.substring (close);
    return juce::MemoryBlock (replaced.toRawUTF8(), replaced.getNumBytesAsUTF8());
}

juce::MemoryBlock enveloped (const juce::String& xml)
{
    juce::MemoryBlock block;
    juce::MemoryOutputStream out (block, false);
    out.writeInt ((int) 0x21324356);
    out.writeInt ((int) xml.getNumBytesAsUTF8());
    out << xml;
    out.writeByte (0);
    return block;
}

class HostStateFromAPresetFile : public LoadedPlugin
{
protected:
    /** Our parameters' values, by name (not the host's own: VST3 MIDI controllers, bypass). */
    std::map<juce::String, float> hostValues() const
    {
        std::map<juce::String, float> values;
        for (auto* p : instance->getParameters())
            if (p->getName (100).containsChar ('_'))
                values[p->getName (100)] = p->getValue();
        return values;
    }

    juce::String presetName() const
    {
        juce::MemoryBlock saved;
        instance->getStateInformation (saved);
        const auto place = findChunk (saved); // VST: the chunk itself
        const auto xml = place.has_value() ? juce::parseXML (juce::String::fromUTF8 (static_cast<const char*> (saved.getData()) + place->start + 8, (int) place->length - 9))
                                           : pluginStateIn (*instance, GetParam().formatName);
        return xml != nullptr ? xml->getStringAttribute ("PresetName", "(none)") : "(no state)";
    }
};
} // namespace

// A preset file is not host state: its content, however it is handed over as the state a
// host restores, changes nothing. The host presets, under a root tag of their own, still
// load through the very same path.
TEST_P (HostStateFromAPresetFile, ChangesNothingWhileAHostPresetLoads)
{
    const auto files = juce::File (MORVANTA_FACTORY_PRESETS).findChildFiles (juce::File::findFiles, false, "*.mvp");
    ASSERT_FALSE (files.isEmpty());
    const auto file = files.getFirst();
    const auto content = file.loadFileAsString();
    const auto element = juce::parseXML (content);
    ASSERT_NE (element, nullptr);
    const auto elementText = element->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader());

    for (auto* p : instance->getParameters())
        p->setValueNotifyingHost (0.123f);
    runOneBlock (*instance);

    juce::MemoryBlock saved, fileBytes;
    instance->getStateInformation (saved);
    ASSERT_TRUE (file.loadFileAsData (fileBytes));
    const auto before = hostValues();
    ASSERT_EQ (before.size(), 132u);
    const auto nameBefore = presetName();
    ASSERT_NE (nameBefore, element->getStringAttribute ("PresetName"));

    struct Case
    {
        const char* what;
        juce::MemoryBlock chunk;
    };

    const Case cases[] = {
        { "the file's bytes", fileBytes },
        { "the file's text in the state envelope", enveloped (content) },
        { "the file's element in the state envelope", enveloped (elementText) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto handedOver = withChunkReplaced (saved, GetParam().formatName, c.chunk);
        ASSERT_FALSE (handedOver.isEmpty());
        instance->setStateInformation (handedOver.getData(), (int) handedOver.getSize());
        runOneBlock (*instance);

        EXPECT_EQ (hostValues(), before);
        EXPECT_EQ (presetName(), nameBefore);
    }

    // The same element under the host presets' tag is applied: values and name.
    const auto hostPreset = elementText.replace ("<MORVANTA_PRESET ", "<MORVANTA_HOST_PRESET ");
    const auto handedOver = withChunkReplaced (saved, GetParam().formatName, enveloped (hostPreset));
    instance->setStateInformation (handedOver.getData(), (int) handedOver.getSize());
    runOneBlock (*instance);
    EXPECT_EQ (presetName(), element->getStringAttribute ("PresetName"));
    EXPECT_NE (hostValues(), before);
}

INSTANTIATE_TEST_SUITE_P (Formats, HostStateFromAPresetFile, ::testing::ValuesIn (builtFormats), formatCaseName);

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
