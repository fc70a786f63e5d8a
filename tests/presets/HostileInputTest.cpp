// Every reader of outside bytes (a host's chunk, a preset file, the settings file) takes a
// corpus of hostile inputs: nothing may crash or hang, and no parameter may leave 0 to 1.
#include "ProcessorSnapshot.h"
#include "TemporaryHome.h"
#include "params/ParameterTable.h"
#include "presets/SettingsStore.h"
#include <cmath>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace
{
// Wraps text as a state chunk: a four-byte tag, the length as four bytes with the least
// significant first, then the text and a zero byte. For example, a length of 300 (0x12C) is
// written as 0x2C, 0x01, 0, 0. The length is passed in separately so a test can state a false one.
std::string envelope (const std::string& text, juce::uint32 length)
{
    std::string chunk = "VC2!";
    for (int i = 0; i < 4; ++i)
        chunk += (char) (length >> (8 * i));
    return chunk + text + '\0';
}

// The honest length counts the text but not the terminating zero.
std::string envelope (const std::string& text) { return envelope (text, (juce::uint32) text.size()); }

std::string repeated (const std::string& s, size_t times)
{
    std::string r;
    // One reservation up front keeps the multi-megabyte strings from growing step by step.
    r.reserve (s.size() * times);
    for (size_t i = 0; i < times; ++i)
        r += s;
    return r;
}

/** Every parameter's value attribute with the same text. */
std::string allValuesAs (const std::string& value)
{
    std::string text;
    // Each attribute begins with a space, so the result can follow a tag name directly, and it
    // names all 132 rows.
    for (int i = 0; i < 132; ++i)
        text += " " + ParameterTable::spec (i).name + "=\"" + value + "\"";
    return text;
}

/** Documents that attack the XML reader; the root tag is filled in per reader. */
std::vector<std::pair<std::string, std::string>> hostileDocuments (const std::string& tag)
{
    const size_t tenMegabytes = 10 * 1024 * 1024;
    // The tag is filled in per reader so that each document reaches that reader's own root, not
    // just a parse of unknown XML.
    std::vector<std::pair<std::string, std::string>> docs {
        { "empty", "" },
        { "lone bracket", "<" },
        { "brackets", repeated ("<", 5000) },
        { "unclosed quote", "<" + tag + " PresetName=\"never closed" },
        { "unclosed tag", "<" + tag + " Dry_Wet=\"0.5\"" },
        { "attribute without value", "<" + tag + " Dry_Wet Global_Gain=\"0.5\"/>" },
        { "deep nesting", "<" + tag + ">" + repeated ("<a>", 200000) },
        { "deep nesting without our root", repeated ("<a>", 200000) },
        { "recursive entity", "<!DOCTYPE x [<!ENTITY a \"&a;\">]><" + tag + " PresetName=\"&a;\"/>" },
        { "entity bomb", "<!DOCTYPE x [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]><" + tag + " PresetName=\"&c;&c;&c;&c;&c;&c;&c;&c;\"/>" },
        { "external entity", "<!DOCTYPE x SYSTEM \"/etc/passwd\"><" + tag + " PresetName=\"&x;\"/>" },
        { "character references", "<" + tag + " PresetName=\"&#0;&#xFFFFFFFF;&#xD800;&#99999999999;&#x;&#;&\"/>" },
        { "unknown entities", "<" + tag + " PresetName=\"" + repeated ("&", 100000) + ";\"/>" },
        { "invalid UTF-8", "<" + tag + " PresetName=\"\xff\xfe\xc0\x80\xed\xa0\x80\xf4\x90\x80\x80\xe2\x82\"" + allValuesAs ("0.5") + "/>" },
        { "embedded zero byte", std::string ("<" + tag + " PresetName=\"a") + '\0' + "b\"/>" },
        { "huge attribute count", "<" + tag + repeated (" a=\"1\"", 300000) + "/>" },
        { "huge attribute count before ours", "<" + tag + repeated (" x=\"1\"", 5000) + allValuesAs ("0.5") + "/>" },
        { "huge attribute name", "<" + tag + " " + repeated ("Dry_Wet", 100000) + "=\"1\"/>" },
        { "not a number", "<" + tag + allValuesAs ("abc") + "/>" },
        { "NaN", "<" + tag + allValuesAs ("nan") + "/>" },
        { "NaN upper case", "<" + tag + allValuesAs ("NaN") + "/>" },
        { "infinity", "<" + tag + allValuesAs ("inf") + "/>" },
        { "minus infinity", "<" + tag + allValuesAs ("-infinity") + "/>" },
        { "overflowing exponent", "<" + tag + allValuesAs ("1e99999") + "/>" },
        { "underflowing exponent", "<" + tag + allValuesAs ("1e-99999") + "/>" },
        { "exponent beyond an int", "<" + tag + allValuesAs ("0.1581e3880000000000000000002") + "/>" },
        { "negative exponent beyond an int", "<" + tag + allValuesAs ("-0.1581e-3880000000000000000000002") + "/>" },
        { "above range", "<" + tag + allValuesAs ("1.0000001") + "/>" },
        { "below range", "<" + tag + allValuesAs ("-0.0000001") + "/>" },
        { "minus zero", "<" + tag + allValuesAs ("-0") + "/>" },
        { "huge digit string", "<" + tag + allValuesAs (repeated ("9", 5000)) + "/>" },
        { "huge controller numbers", "<" + tag + " Dry_WetCC=\"99999999999999999999\" Global_GainCC=\"-99999999999999999999\"/>" },
        { "duplicate attributes", "<" + tag + " Dry_Wet=\"2\" DRY_WET=\"0.1\" Dry_Wet=\"nan\"/>" },
        { "10 MB name", "<" + tag + " PresetName=\"" + repeated ("n", tenMegabytes) + "\"/>" },
        { "10 MB whitespace", std::string (tenMegabytes, ' ') + "<" + tag + allValuesAs ("0.5") + "/>" },
        { "10 MB comment", "<!--" + std::string (tenMegabytes, '-') + "<" + tag + "/>" },
    };

    // A fixed seed makes the noise the same on every run, so a failure can be repeated.
    juce::Random random (42);
    std::string noise (tenMegabytes, '\0');
    for (auto& c : noise)
        c = (char) random.nextInt (256);
    docs.push_back ({ "10 MB of noise", noise });

    return docs;
}

struct HostileInputTest : ::testing::Test
{
    TemporaryHome home;
    MorvantaAudioProcessor processor;

    void expectSane (const std::string& what)
    {
        // allParametersInRange checks every stored value, and the preset name must fit within
        // SharedName::maxBytes.
        EXPECT_TRUE (allParametersInRange (processor)) << what;
        EXPECT_LE (processor.getPresets().getCurrentPresetName().getNumBytesAsUTF8(), SharedName::maxBytes) << what;
    }
};
} // namespace

TEST_F (HostileInputTest, StateChunkReader)
{
    juce::MemoryBlock valid;
    processor.getStateInformation (valid);
    const std::string good (static_cast<const char*> (valid.getData()), valid.getSize());

    std::vector<std::pair<std::string, std::string>> chunks;

    // Every cut within the first 64 bytes, then one every 397 bytes, so header cuts are all
    // covered without testing every length of a large chunk.
    for (size_t length = 0; length < good.size(); length += (length < 64 ? 1 : 397))
        chunks.push_back ({ "truncated to " + std::to_string (length), good.substr (0, length) });

    // Only the first four bytes are changed; the rest of the chunk is valid.
    chunks.push_back ({ "wrong magic", "VC3!" + good.substr (4) });
    // substr (8, size - 9) drops the eight header bytes and the trailing zero, and the text is
    // then wrapped again under a length far larger than the block.
    chunks.push_back ({ "length far beyond the block", envelope (good.substr (8, good.size() - 9), 0x7fffffff) });
    chunks.push_back ({ "length with the top bit set", envelope (good.substr (8, good.size() - 9), 0xffffffff) });
    // With the last byte gone, the declared length runs one byte past the data and no terminator
    // is left.
    chunks.push_back ({ "length one beyond, no terminator", good.substr (0, good.size() - 1) });
    chunks.push_back ({ "text ends inside a multibyte character", envelope ("<MORVANTA_STATE PresetName=\"\xe2\x82") });

    for (const auto& [what, doc] : hostileDocuments ("MORVANTA_STATE"))
        chunks.push_back ({ what, envelope (doc) });

    for (const auto& [what, chunk] : chunks)
    {
        // A copy of exactly the chunk's size, so that a read past its end is caught by
        // the sanitizers.
        std::vector<char> exact (chunk.begin(), chunk.end());
        processor.setStateInformation (exact.data(), (int) exact.size());
        expectSane (what);
    }
}

TEST_F (HostileInputTest, PresetFileReader)
{
    const auto file = home.presetFolder().getChildFile ("Hostile.mvp");

    for (const auto& [what, doc] : hostileDocuments ("MORVANTA_PRESET"))
    {
        file.replaceWithData (doc.data(), doc.size());
        processor.getPresets().loadPresetFile (file);
        expectSane (what);
    }

    // Files that are not plain files are never opened (a FIFO would block the reader).
    const auto fifo = home.presetFolder().getChildFile ("Fifo.mvp");
    // Creating the FIFO must work or the check below means nothing; opening a FIFO to read it
    // would block.
    ASSERT_EQ (mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);
    EXPECT_FALSE (processor.getPresets().loadPresetFile (fifo));
    // A device file is not a plain file, so the loader refuses it as well.
    EXPECT_FALSE (processor.getPresets().loadPresetFile (juce::File ("/dev/urandom")));
}

TEST_F (HostileInputTest, SettingsFileReader)
{
    const auto file = home.settingsFile();
    auto documents = hostileDocuments ("PROPERTIES");

    const std::string header = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROPERTIES>";
    documents.push_back ({ "binary format with a huge count", std::string ("PROP\xff\xff\xff\x7f", 8) });
    documents.push_back ({ "compressed binary format", std::string ("CPRP", 4) + std::string (1000, '\x1f') });
    documents.push_back ({ "sizes that are no size", header + "<VALUE name=\"LastWidth\" val=\"nan\"/><VALUE name=\"LastHeight\" val=\"1e999\"/></PROPERTIES>" });
    documents.push_back ({ "controllers that are no number", header + "<VALUE name=\"Dry_WetCC\" val=\"x\"/><VALUE name=\"Global_GainCC\" val=\"99999999999999999999\"/></PROPERTIES>" });
    documents.push_back ({ "processing instruction before text", header + "<?pi?>text</PROPERTIES>" });
    documents.push_back ({ "many keys", header + repeated ("<VALUE name=\"k\" val=\"1\"/>", 100000) + "</PROPERTIES>" });
    documents.push_back ({ "value holding deep XML", header + "<VALUE name=\"LastWidth\">" + repeated ("<a>", 100000) + "</VALUE></PROPERTIES>" });

    for (const auto& [what, doc] : documents)
    {
        // The parent folder is created each round so that the write cannot fail for want of it.
        file.getParentDirectory().createDirectory();
        file.replaceWithData (doc.data(), doc.size());

        // One store per document, reading only what was just written to the file.
        SettingsStore settings;
        [[maybe_unused]] const auto controllers = settings.readControllers();
        // 1000 and 700 are the fallbacks passed in; whatever is read must still be finite and
        // within 0 to maxEditorSize.
        const float width = settings.readWidth (1000.0f), height = settings.readHeight (700.0f);

        EXPECT_TRUE (std::isfinite (width) && width >= 0.0f && width <= SettingsStore::maxEditorSize) << what;
        EXPECT_TRUE (std::isfinite (height) && height >= 0.0f && height <= SettingsStore::maxEditorSize) << what;
        expectSane (what);
    }
}

TEST_F (HostileInputTest, RandomDamageToValidInputs)
{
    juce::MemoryBlock valid;
    // Scrambling first makes the chunk carry values other than the defaults.
    scrambleProcessor (processor);
    processor.getStateInformation (valid);
    const std::string good (static_cast<const char*> (valid.getData()), valid.getSize());
    const auto file = home.presetFolder().getChildFile ("Damaged.mvp");
    juce::Random random (7);

    for (int round = 0; round < 2000; ++round)
    {
        std::string damaged = good;

        // Each round applies between one and eight changes: overwriting a byte, erasing up to 15
        // bytes, or inserting one byte.
        for (int hits = 1 + random.nextInt (8); --hits >= 0;)
        {
            // nextInt (n) gives 0 to n - 1, so each position lies inside the current string.
            const auto at = (size_t) random.nextInt ((int) damaged.size());

            switch (random.nextInt (3))
            {
                case 0:
                    damaged[at] = (char) random.nextInt (256);
                    break;
                case 1:
                    // erase stops at the end of the string, so a count that runs past it is safe.
                    damaged.erase (at, (size_t) random.nextInt (16));
                    break;
                default:
                    // 13 characters that matter to the readers, and the terminating zero.
                    damaged.insert (at, 1, "<>\"&=/ \x80\xff"
                                           "0.-e"[random.nextInt (14)]);
                    break;
            }
        }

        processor.setStateInformation (damaged.data(), (int) damaged.size());
        expectSane ("chunk round " + std::to_string (round));

        // Without the eight-byte header, the rest of the chunk is fed to the preset loader as a
        // file; that needs at least one byte left over.
        if (damaged.size() > 8)
        {
            file.replaceWithData (damaged.data() + 8, damaged.size() - 8);
            processor.getPresets().loadPresetFile (file);
            expectSane ("preset round " + std::to_string (round));
        }
    }
}
