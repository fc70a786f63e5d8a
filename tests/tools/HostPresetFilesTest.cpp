// The factory presets for the hosts' own preset menus: LV2 presets for the bundle and
// VST3 preset files, written by morvanta-preset from the factory descriptions.

#include "Lv2PresetTurtle.h"
#include "PresetCommand.h"
#include "RenderTestSupport.h"
#include "Vst3PresetFile.h"
#include "presets/PresetChunk.h"
#include "presets/PresetFile.h"
#include <map>
#include <sstream>

namespace
{
// Runs the preset command in process, with string streams in place of the console, and returns its
// exit status. The error text is copied out only when the caller passes somewhere to put it, so a
// test that checks the status alone can leave it out.
int runPresetTool (const std::vector<std::string>& arguments, std::string* error = nullptr)
{
    std::ostringstream out, err;
    const int status = runPresetCommand (arguments, out, err);

    if (error != nullptr)
        *error = err.str();

    return status;
}

// Puts every factory description file between the subcommand and the remaining arguments. For
// example, { "vst3", "-o", "vst3" } becomes { "vst3", a.txt, …, z.txt, "-o", "vst3" }. The first
// argument is always taken as the subcommand, and the descriptions come in the order
// findChildFiles returns them.
std::vector<std::string> factoryDescriptionsAnd (std::vector<std::string> arguments)
{
    std::vector<std::string> all { arguments[0] };

    for (const auto& description : juce::File (MORVANTA_FACTORY_DESCRIPTIONS).findChildFiles (juce::File::findFiles, false, "*.txt"))
        all.push_back (description.getFullPathName().toStdString());

    all.insert (all.end(), arguments.begin() + 1, arguments.end());
    return all;
}

/** The factory bank the build wrote, by preset name. */
std::map<std::string, ParameterState> factoryBank()
{
    std::map<std::string, ParameterState> bank;

    // Keyed by the name stored inside each file, not by its file name, so two files that share a
    // stored name collapse into one entry.
    for (const auto& file : juce::File (MORVANTA_FACTORY_PRESETS).findChildFiles (juce::File::findFiles, false, "*.mvp"))
    {
        ParameterState state;
        // EXPECT rather than ASSERT, because fatal gtest assertions need a function returning void
        // and this one returns the bank. A failed read is recorded, and its state is still stored
        // under whatever name it holds.
        EXPECT_TRUE (PresetFile::read (file, state)) << file.getFullPathName();
        bank[state.presetName] = state;
    }

    return bank;
}

/** The payload carries exactly the factory preset of its name. */
void expectFactoryPreset (const void* data, size_t size, const std::map<std::string, ParameterState>& bank, const juce::String& where)
{
    ParameterState state;
    // A failing ASSERT here returns only from this helper, not from the calling test, so the
    // caller's loop goes on to its next file.
    ASSERT_TRUE (PresetChunk::read (data, (int) size, state)) << where;
    const auto found = bank.find (state.presetName);
    ASSERT_NE (found, bank.end()) << where << ": " << state.presetName;

    // Every parameter must be carried in the payload itself, with no default filled in, and must
    // equal the factory value exactly under float ==.
    for (size_t i = 0; i < state.values.size(); ++i)
    {
        EXPECT_TRUE (state.hasValue[i]) << where << " " << i;
        EXPECT_EQ (state.values[i], found->second.values[i]) << where << " " << i;
    }
}

juce::int64 int64At (const juce::MemoryBlock& block, size_t offset)
{
    // The VST3 preset header and chunk list store their offsets and sizes as little-endian 64-bit
    // integers. The offset plus eight bytes must lie inside the block.
    return (juce::int64) juce::ByteOrder::littleEndianInt64 (static_cast<const char*> (block.getData()) + offset);
}

juce::String textAt (const juce::MemoryBlock& block, size_t offset, int length)
{
    // Takes exactly length bytes as text, without looking for a terminator.
    return juce::String (static_cast<const char*> (block.getData()) + offset, (size_t) length);
}
} // namespace

TEST (Vst3PresetFile, HasTheChunkLayoutOfTheVst3Sdk)
{
    const juce::MemoryBlock state ("state", 5);
    const auto file = Vst3PresetFile::write ("ABCDEF019182FAEB4F73766E6F734D76", state);

    // A 48-byte header, then the 5-byte state, then the chunk list: 4 bytes "List", a 4-byte entry
    // count, and 20 bytes for the one entry (4-byte ID, 8-byte offset, 8-byte size). That gives 48
    // + 5 + 4 + 4 + 20 = 81.
    ASSERT_EQ (file.getSize(), 48u + 5u + 4u + 4u + 20u);
    EXPECT_EQ (textAt (file, 0, 4), "VST3");
    // The format version, written as 1.
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (static_cast<const char*> (file.getData()) + 4), 1u);
    EXPECT_EQ (textAt (file, 8, 32), "ABCDEF019182FAEB4F73766E6F734D76");
    EXPECT_EQ (int64At (file, 40), 53); // the chunk list follows the component state
    EXPECT_EQ (textAt (file, 48, 5), "state");
    EXPECT_EQ (textAt (file, 53, 4), "List");
    // The chunk list holds one entry.
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (static_cast<const char*> (file.getData()) + 57), 1u);
    EXPECT_EQ (textAt (file, 61, 4), "Comp");
    // The Comp entry points back at the state: it starts at byte 48 and is 5 bytes long.
    EXPECT_EQ (int64At (file, 65), 48);
    EXPECT_EQ (int64At (file, 73), 5);

    // JUCE's component class for the plug-in's codes, Osvn and osMv.
    EXPECT_EQ (Vst3PresetFile::juceComponentClassId (JucePlugin_ManufacturerCode, JucePlugin_PluginCode), "ABCDEF019182FAEB4F73766E6F734D76");
}

TEST (Lv2PresetTurtle, NamesEachPresetByAUriAndQuotesItsLabel)
{
    // Going by these expected URIs, a name is lowercased, each run of other characters becomes one
    // hyphen, and no hyphen is left at either end: "  Ring--Bell 2 " gives ring-bell-2.
    const std::pair<const char*, const char*> uris[] = {
        { "Arcade Grit", "u:preset/arcade-grit" },
        { "  Ring--Bell 2 ", "u:preset/ring-bell-2" },
        { "Pad \xc3\xa9t\xc3\xa9 X", "u:preset/pad-t-x" },
    };

    for (const auto& [name, uri] : uris)
        EXPECT_EQ (Lv2PresetTurtle::presetUri ("u", name), uri) << name;

    // The label is wrapped in double quotes, with each quote and backslash escaped by a backslash:
    // a "b" \c becomes "a \"b\" \\c".
    EXPECT_EQ (Lv2PresetTurtle::quoted ("a \"b\" \\c"), "\"a \\\"b\\\" \\\\c\"");

    PresetDescription a, b;
    a.name = "Ring Bell";
    b.name = "Ring-Bell";
    // "Ring Bell" and "Ring-Bell" both map to .../ring-bell, and two presets with one URI make the
    // constructor throw.
    EXPECT_THROW (Lv2PresetTurtle ({ a, b }, "u"), std::exception);
}

TEST (HostPresetFiles, EveryVst3PresetCarriesItsFactoryPreset)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    RenderTestFolder folder;
    folder.file ("vst3").createDirectory();
    std::string error;
    // The relative -o path names the folder just created in the test folder. The tool writes one
    // file into it for each description.
    ASSERT_EQ (runPresetTool (factoryDescriptionsAnd ({ "vst3", "-o", "vst3" }), &error), 0) << error;

    const auto bank = factoryBank();
    const auto files = folder.file ("vst3").findChildFiles (juce::File::findFiles, false);
    // Exactly one file for each preset in the bank, with no extras; the second check keeps an
    // empty bank from passing.
    ASSERT_EQ ((size_t) files.size(), bank.size());
    ASSERT_GE (files.size(), 16);

    for (const auto& file : files)
    {
        ASSERT_TRUE (file.hasFileExtension ("vstpreset")) << file.getFileName();
        // Each file is named after the name stored in a factory preset.
        EXPECT_EQ (bank.count (file.getFileNameWithoutExtension().toStdString()), 1u) << file.getFileName();

        juce::MemoryBlock bytes;
        ASSERT_TRUE (file.loadFileAsData (bytes));
        // The file must be longer than the header, since the offset at byte 40 is read next.
        ASSERT_GT (bytes.getSize(), 48u);
        // The chunk list starts at the offset stored at byte 40. The Comp entry's size lies 20
        // bytes into the list (4 "List" + 4 count + 4 ID + 8 offset), so in the 5-byte example
        // above it sits at 53 + 20 = 73. The payload is read from byte 48, where the state follows
        // the header.
        const auto size = int64At (bytes, (size_t) int64At (bytes, 40) + 20); // the Comp entry's size
        expectFactoryPreset (static_cast<const char*> (bytes.getData()) + 48, (size_t) size, bank, file.getFileName());
    }
}

TEST (HostPresetFiles, TheLv2PresetsCarryTheFactoryPresetsUnderTheirNames)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    RenderTestFolder folder;
    folder.file ("lv2").createDirectory();
    std::string error;
    ASSERT_EQ (runPresetTool (factoryDescriptionsAnd ({ "lv2", "-o", "lv2" }), &error), 0) << error;
    // Exactly two files: presets.ttl and manifest-presets.ttl.
    EXPECT_EQ (folder.file ("lv2").getNumberOfChildFiles (juce::File::findFiles), 2);

    const auto bank = factoryBank();
    const auto presets = folder.file ("lv2/presets.ttl").loadFileAsString();
    const auto manifest = folder.file ("lv2/manifest-presets.ttl").loadFileAsString();
    // Each preset's state appears as a quoted base64 string after this predicate.
    const juce::String stateKey = juce::String ("<") + JucePlugin_LV2URI + ":StateString> \"";
    int found = 0;

    // Finds every occurrence in turn. Searching again from at + 1 counts each match once and
    // always moves forward.
    for (int at = presets.indexOf (stateKey); at >= 0; at = presets.indexOf (at + 1, stateKey))
    {
        const auto start = at + stateKey.length();
        juce::MemoryBlock payload;
        // The payload runs from just after the opening quote to the next quote; base64 text
        // contains no quote characters.
        ASSERT_TRUE (payload.fromBase64Encoding (presets.substring (start, presets.indexOfChar (start, '"'))));
        expectFactoryPreset (payload.getData(), payload.getSize(), bank, "LV2 preset " + juce::String (found));
        ++found;
    }

    // One state string per factory preset, so no preset is missing or repeated.
    EXPECT_EQ ((size_t) found, bank.size());

    for (const auto& [name, state] : bank)
    {
        const auto uri = "<" + Lv2PresetTurtle::presetUri (JucePlugin_LV2URI, name) + ">";
        const auto label = Lv2PresetTurtle::quoted (name);
        // Pins the exact Turtle layout: the subject URI, tab-indented lines, and the label
        // straight after appliesTo.
        EXPECT_TRUE (presets.contains (uri + "\n\ta pset:Preset ;\n\tlv2:appliesTo <" JucePlugin_LV2URI "> ;\n\trdfs:label " + label)) << name;
        EXPECT_TRUE (manifest.contains (uri)) << name;
        // The manifest gives each preset its label and points hosts to presets.ttl for the rest.
        EXPECT_TRUE (manifest.contains ("#label> " + label + " ;\n\t<http://www.w3.org/2000/01/rdf-schema#seeAlso> <presets.ttl> .")) << name;
    }
}

TEST (HostPresetFiles, RefuseAMissingFolderAndReplaceOnlyWithForce)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    RenderTestFolder folder;
    // A minimal description with one value, enough for either subcommand to produce a file.
    folder.file ("p.txt").replaceWithText ("name: P\nDry_Wet = 20\n");

    for (const char* command : { "lv2", "vst3" })
    {
        SCOPED_TRACE (command);
        std::string error;
        // Status 2 with a one-line message when the -o folder does not exist.
        EXPECT_EQ (runPresetTool ({ command, "p.txt", "-o", "missing" }, &error), 2);
        EXPECT_EQ (error, "morvanta-preset: -o missing: is not an existing folder\n");
        // Without -o the command refuses, and names the subcommand in its message.
        EXPECT_EQ (runPresetTool ({ command, "p.txt" }, &error), 2);
        EXPECT_EQ (error, "morvanta-preset: " + std::string (command) + " needs a description and -o FOLDER (see --help)\n");

        const auto out = folder.file (juce::String (command) + "-out");
        out.createDirectory();
        EXPECT_EQ (runPresetTool ({ command, "p.txt", "-o", out.getFileName().toStdString() }, &error), 0) << error;
        const auto written = out.findChildFiles (juce::File::findFiles, false);
        EXPECT_GE (written.size(), 1);
        // A second run into the same folder is refused, because its files already exist.
        EXPECT_EQ (runPresetTool ({ command, "p.txt", "-o", out.getFileName().toStdString() }, &error), 2);
        EXPECT_NE (error.find ("already exists (use --force to replace it)"), std::string::npos) << error;
        EXPECT_EQ (runPresetTool ({ command, "p.txt", "-o", out.getFileName().toStdString(), "--force" }, &error), 0) << error;
        // --force replaces the earlier files rather than adding to them, so the count is
        // unchanged.
        EXPECT_EQ (out.findChildFiles (juce::File::findFiles, false).size(), written.size());
    }
}
