/*
 * Tests the processor's state chunk. It is an 8-byte header (a 4-byte magic and the little-endian
 * byte length of the text), then the XML text, then one zero byte. The tests cover the round trip,
 * the exact default layout and locale-free number text. They also cover how a restore fills
 * missing or bad attributes, and that bytes which are not a state chunk change nothing. Last come
 * the optional ExcludedFromRandom and BeatLock attributes, which appear only when set and behave
 * differently between states and presets. Helpers take a processor's chunk text, edit it as text,
 * and wrap it again so each case changes one thing.
 */
#include "presets/StateChunk.h"
#include "ProcessorSnapshot.h"
#include "TemporaryHome.h"
#include "params/ParameterTable.h"
#include "presets/ChunkEnvelope.h"
#include "presets/ParameterAttributes.h"
#include "presets/PresetChunk.h"
#include <clocale>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <map>

namespace
{
// Wraps text as the layout test reads a chunk: the magic, the UTF-8 byte count, the text and a
// closing zero byte. The count is in bytes, so a two-byte character adds 2.
juce::MemoryBlock envelope (const juce::String& text)
{
    juce::MemoryBlock block;
    juce::MemoryOutputStream out (block, false);
    out.writeInt (0x21324356);
    out.writeInt ((int) text.getNumBytesAsUTF8());
    out << text;
    out.writeByte (0);
    return block;
}

juce::String textOf (const juce::MemoryBlock& chunk)
{
    // Skips the 8 header bytes and drops the closing zero, so a 20-byte chunk yields 11 bytes of
    // text.
    return juce::String::fromUTF8 (static_cast<const char*> (chunk.getData()) + 8, (int) chunk.getSize() - 9);
}

/** A chunk of the processor's current state with one attribute edited by hand. */
juce::String chunkTextOf (MorvantaAudioProcessor& p)
{
    juce::MemoryBlock chunk;
    p.getStateInformation (chunk);
    return textOf (chunk);
}

juce::String withoutAttribute (juce::String text, const juce::String& name)
{
    // The leading space and the =" suffix make the match a whole attribute name. So
    // "Filter1_Cutoff" does not match Filter1_CutoffCC, and "Dry_Wet" does not match
    // Dry_Wet_InputLevel.
    const auto start = text.indexOf (" " + name + "=\"");
    // start + name.length() + 3 steps past the space, the name, the = and the opening quote, so
    // the next quote found closes the value.
    const auto end = text.indexOf (start + name.length() + 3, "\"");
    // Removing from start also removes the attribute's leading space, so the text keeps single
    // spacing.
    return text.substring (0, start) + text.substring (end + 1);
}

struct StateChunkTest : ::testing::Test
{
    TemporaryHome home;
};

/** Counts what the host is told, per parameter. */
struct ListenerLog : juce::AudioProcessorListener
{
    // Registers in the constructor and unregisters in the destructor, so a log must not outlive
    // its processor.
    explicit ListenerLog (juce::AudioProcessor& p) : processor (p) { processor.addListener (this); }
    ~ListenerLog() override { processor.removeListener (this); }
    // The map keeps only the last value sent per index. told.count shows whether a parameter was
    // reported at all.
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override { told[index] = value; }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    juce::AudioProcessor& processor;
    std::map<int, float> told;
};
} // namespace

TEST_F (StateChunkTest, RoundTripGivesBackEveryValueBindingAndTheName)
{
    MorvantaAudioProcessor source;
    scrambleProcessor (source);

    // Values whose shortest decimal form needs all nine digits, and the ends of the range.
    source.setParameter (0, std::nextafter (1.0f, 0.0f));
    // The snapshot compares floats with ==, so each of these must come back bit for bit from its
    // text form.
    source.setParameter (1, std::numeric_limits<float>::denorm_min());
    source.setParameter (2, 1.0f / 3.0f);
    source.setParameter (3, 0.0f);
    source.setParameter (4, 1.0f);
    // The quote, angle brackets, ampersand and apostrophe must be escaped in the attribute, and
    // the accented letters must survive as UTF-8.
    source.getPresets().setCurrentPresetName (juce::String::fromUTF8 ("Pad <\"&'> \xc3\xa9t\xc3\xa9"));

    juce::MemoryBlock chunk;
    source.getStateInformation (chunk);

    MorvantaAudioProcessor restored;
    restored.setStateInformation (chunk.getData(), (int) chunk.getSize());

    EXPECT_TRUE (ProcessorSnapshot (restored) == ProcessorSnapshot (source));
    EXPECT_EQ (restored.getPresets().getCurrentPresetName(), source.getPresets().getCurrentPresetName());
}

TEST_F (StateChunkTest, FreshChunkHasTheDocumentedLayout)
{
    MorvantaAudioProcessor p;
    juce::MemoryBlock chunk;
    p.getStateInformation (chunk);

    const auto* bytes = static_cast<const unsigned char*> (chunk.getData());
    // More than 9 bytes means at least one byte of text after the header and terminator.
    ASSERT_GT (chunk.getSize(), 9u);
    EXPECT_EQ (juce::String ((const char*) bytes, 4), "VC2!");

    const auto n = juce::ByteOrder::littleEndianInt (bytes + 4);
    // Total size is 8 header bytes, plus n bytes of text, plus 1 terminator.
    EXPECT_EQ (chunk.getSize(), (size_t) n + 9);
    EXPECT_EQ (bytes[chunk.getSize() - 1], 0);

    const auto text = textOf (chunk);
    // PresetName comes first, then a value and a CC attribute for each parameter in table order.
    // Defaults are written with up to nine significant digits.
    EXPECT_TRUE (text.startsWith ("<MORVANTA_STATE PresetName=\"Init\" Buffer1_Size=\"0.14914915\" Buffer1_SizeCC=\"-1\" "
                                  "Buffer1_Repeats=\"0.125491157\" Buffer1_RepeatsCC=\"-1\" Buffer1_Ratio=\"0.75\" Buffer1_RatioCC=\"-1\" "))
        << text.substring (0, 200);
    EXPECT_TRUE (text.contains (" Filter1_Cutoff=\"1\" ") && text.contains (" Filter2_Cutoff=\"1\" "));
    EXPECT_TRUE (text.endsWith (" Dry_Wet_InputLevelCC=\"-1\"/>"));
    EXPECT_FALSE (text.containsAnyOf ("\r\n"));
    // Removing each =" shortens the text by 2. So 2 × 265 means 265 attributes: PresetName plus a
    // value and a CC attribute for each of the 132 parameters.
    EXPECT_EQ (text.length() - text.replace ("=\"", "").length(), 2 * 265);
}

TEST_F (StateChunkTest, ValuesAreWrittenWithTheCLocaleWhateverTheProcessLocale)
{
    const auto* previous = std::setlocale (LC_NUMERIC, nullptr);
    // The name is copied because a later setlocale call may overwrite the string it returned.
    const std::string saved = previous != nullptr ? previous : "C";

    // A German or French locale uses a decimal comma, so a locale-dependent formatter would write
    // "0,75" here.
    if (std::setlocale (LC_NUMERIC, "de_DE.UTF-8") == nullptr && std::setlocale (LC_NUMERIC, "fr_FR.UTF-8") == nullptr)
        GTEST_SKIP() << "no locale with a decimal comma installed";

    EXPECT_EQ (ParameterAttributes::formatValue (0.75), "0.75");
    EXPECT_EQ (ParameterAttributes::formatValue ((double) 0.125491157f), "0.125491157");
    // EXPECT failures do not return early, so the process locale is always restored for later
    // tests.
    std::setlocale (LC_NUMERIC, saved.c_str());
}

TEST_F (StateChunkTest, RestoreFillsGapsAsDocumented)
{
    struct Case
    {
        const char* what;
        std::function<juce::String (juce::String)> edit;
        std::function<void (MorvantaAudioProcessor&, const ProcessorSnapshot&)> check;
    };

    const std::vector<Case> cases {
        { "missing PresetName gives a single space",
          [] (juce::String t)
          { return withoutAttribute (t, "PresetName"); },
          [] (MorvantaAudioProcessor& p, const ProcessorSnapshot& stored)
          {
              // Only the name falls back; every value still comes from the chunk.
              EXPECT_EQ (p.getPresets().getCurrentPresetName(), " ");
              EXPECT_EQ (ProcessorSnapshot (p).values, stored.values);
          } },
        { "lower-case root tag is accepted",
          [] (juce::String t)
          { return t.replace ("MORVANTA_STATE", "morvanta_state"); },
          [] (MorvantaAudioProcessor& p, const ProcessorSnapshot& stored)
          { EXPECT_TRUE (ProcessorSnapshot (p) == stored); } },
        { "attribute names compare without case",
          [] (juce::String t)
          { return t.replace ("Filter1_Cutoff=", "FILTER1_CUTOFF=").replace ("Filter1_CutoffCC=", "filter1_cutoffcc="); },
          [] (MorvantaAudioProcessor& p, const ProcessorSnapshot& stored)
          { EXPECT_TRUE (ProcessorSnapshot (p) == stored); } },
        { "missing Dry_Wet resets it alone to its default",
          [] (juce::String t)
          { return withoutAttribute (t, "Dry_Wet"); },
          [] (MorvantaAudioProcessor& p, const ProcessorSnapshot& stored)
          {
              for (int i = 0; i < 132; ++i)
                  EXPECT_EQ (p.getParameter (i), i == ParamIndex::Dry_Wet ? 0.5f : stored.values[(size_t) i]) << i;
              EXPECT_EQ (p.getParameterText (ParamIndex::Dry_Wet), "50.00 %");
          } },
        { "no CC attributes unbinds every parameter",
          [] (juce::String t)
          {
              for (int i = 0; i < 132; ++i)
                  t = withoutAttribute (t, juce::String (ParameterTable::spec (i).name) + "CC");
              return t;
          },
          [] (MorvantaAudioProcessor& p, const ProcessorSnapshot& stored)
          {
              EXPECT_EQ (ProcessorSnapshot (p).values, stored.values);
              EXPECT_EQ (ProcessorSnapshot (p).controllers, std::vector<int> (132, -1));
          } },
        { "non-numeric value reads as 0, non-numeric controller as 0",
          [] (juce::String t)
          { return t.replace ("Buffer1_Ratio=\"", "Buffer1_Ratio=\"abc").replace ("Buffer1_RatioCC=\"", "Buffer1_RatioCC=\"x"); },
          [] (MorvantaAudioProcessor& p, const ProcessorSnapshot&)
          {
              EXPECT_EQ (p.getParameter (ParamIndex::Buffer1_Ratio), 0.0f);
              EXPECT_EQ (p.getParameterRecord (ParamIndex::Buffer1_Ratio).getCcNumber(), 0);
          } },
        { "controller text takes its leading integer, saturating",
          [] (juce::String t)
          { return t.replace ("Buffer1_SizeCC=\"", "Buffer1_SizeCC=\" 74abc").replace ("Buffer2_SizeCC=\"", "Buffer2_SizeCC=\"99999999999999999999"); },
          [] (MorvantaAudioProcessor& p, const ProcessorSnapshot&)
          {
              EXPECT_EQ (p.getParameterRecord (ParamIndex::Buffer1_Size).getCcNumber(), 74);
              EXPECT_EQ (p.getParameterRecord (3).getCcNumber(), std::numeric_limits<int>::max());
          } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // A fresh, scrambled source for each case, so one case's edit never reaches the next.
        MorvantaAudioProcessor source;
        scrambleProcessor (source);
        source.getPresets().setCurrentPresetName ("Stored");
        const ProcessorSnapshot stored (source);
        // envelope recomputes the length field after the edit.
        const auto chunk = envelope (c.edit (chunkTextOf (source)));

        MorvantaAudioProcessor target;
        target.setStateInformation (chunk.getData(), (int) chunk.getSize());
        c.check (target, stored);
    }
}

TEST_F (StateChunkTest, OutOfRangeValueKeepsTheParameterAndTheHostHearsTheHeldValue)
{
    MorvantaAudioProcessor p;
    ListenerLog log (p);
    const float before = p.getParameter (ParamIndex::Filter1_Cutoff);

    for (const char* text : { "1.5", "-0.01", "nan", "inf", "1e300", "0.1581e3880000000000000000002" })
    {
        SCOPED_TRACE (text);
        log.told.clear();
        // The match relies on the default cutoff being written as exactly "1", as the layout test
        // shows. p's cutoff stays at that default through every pass.
        const auto chunk = envelope (chunkTextOf (p).replace ("Filter1_Cutoff=\"1\"", "Filter1_Cutoff=\"" + juce::String (text) + "\""));
        p.setStateInformation (chunk.getData(), (int) chunk.getSize());

        EXPECT_EQ (p.getParameter (ParamIndex::Filter1_Cutoff), before);
        // The host must be told once per restore, with the value that was kept rather than the
        // rejected one.
        ASSERT_EQ (log.told.count (ParamIndex::Filter1_Cutoff), 1u);
        EXPECT_EQ (log.told[ParamIndex::Filter1_Cutoff], before);
    }
}

TEST_F (StateChunkTest, BytesThatAreNotOurChunkChangeNothing)
{
    MorvantaAudioProcessor source;
    const auto good = chunkTextOf (source);

    // Writes the length little-endian into bytes 4 to 7. The block is taken by value, so each call
    // edits its own copy.
    auto withLength = [] (juce::MemoryBlock block, juce::uint32 length)
    {
        auto* bytes = static_cast<unsigned char*> (block.getData());
        for (int i = 0; i < 4; ++i)
            bytes[4 + i] = (unsigned char) (length >> (8 * i));
        return block;
    };

    auto wrongMagic = envelope (good);
    static_cast<char*> (wrongMagic.getData())[0] = 'X';

    // Too short for any text, the wrong magic, a zero or negative-as-int length, another root tag,
    // text that is not XML, and an entity that expands into itself.
    const std::vector<std::pair<const char*, juce::MemoryBlock>> cases {
        { "8 bytes", juce::MemoryBlock (envelope (good).getData(), 8) },
        { "wrong magic", wrongMagic },
        { "text length 0", withLength (envelope (good), 0) },
        { "text length with the top bit set", withLength (envelope (good), 0x80000010u) },
        // (A preset's root tag is a preset from the host's menu: PresetChunkTest.)
        { "another root tag", envelope (good.replace ("MORVANTA_STATE", "MORVANTA_SETTINGS")) },
        { "text that is not XML", envelope ("not xml at all") },
        { "a document type", envelope ("<!DOCTYPE x [<!ENTITY a \"&a;\">]>" + good.replace ("PresetName=\"Init\"", "PresetName=\"&a;\"")) },
    };

    MorvantaAudioProcessor target;
    scrambleProcessor (target);
    target.getPresets().setCurrentPresetName ("Kept");
    const ProcessorSnapshot before (target);

    // One target goes through every case, so each rejected chunk must leave the state exactly as
    // before.
    for (const auto& [what, chunk] : cases)
    {
        SCOPED_TRACE (what);
        target.setStateInformation (chunk.getData(), (int) chunk.getSize());
        EXPECT_TRUE (ProcessorSnapshot (target) == before);
    }

    target.setStateInformation (nullptr, 0);
    EXPECT_TRUE (ProcessorSnapshot (target) == before);
}

TEST_F (StateChunkTest, LengthBeyondTheBlockReadsOnlyTheBlock)
{
    MorvantaAudioProcessor source;
    scrambleProcessor (source);
    source.getPresets().setCurrentPresetName ("Whole");
    juce::MemoryBlock chunk;
    source.getStateInformation (chunk);

    // The length field claims far more than the host handed over.
    auto* bytes = static_cast<unsigned char*> (chunk.getData());
    // The length now reads as the largest positive 32-bit value. Restore must read only what the
    // block holds and still succeed.
    bytes[4] = bytes[5] = bytes[6] = 0xff;
    bytes[7] = 0x7f;

    MorvantaAudioProcessor target;
    target.setStateInformation (chunk.getData(), (int) chunk.getSize());
    EXPECT_TRUE (ProcessorSnapshot (target) == ProcessorSnapshot (source));
}

TEST_F (StateChunkTest, ModulesKeptOutOfRandomTravelWithTheStateAndAnOlderStateKeepsNone)
{
    const auto kept = ModuleSet().with (ModuleId::buffer1).with (ModuleId::output).with (ModuleId::lfo3);
    MorvantaAudioProcessor source;
    scrambleProcessor (source);

    juce::MemoryBlock withoutExclusions;
    source.getStateInformation (withoutExclusions);

    source.getExclusions().setModulesExcludedFromRandom (kept);
    juce::MemoryBlock chunk;
    source.getStateInformation (chunk);
    // Modules are written by display name, comma-separated, as the last attribute.
    EXPECT_TRUE (textOf (chunk).endsWith (" ExcludedFromRandom=\"Buffer 1,Output,LFO 3\"/>")) << textOf (chunk).getLastCharacters (80);

    // Nothing kept: the chunk is what it always was, byte for byte.
    source.getExclusions().setModulesExcludedFromRandom ({});
    juce::MemoryBlock clearedAgain;
    source.getStateInformation (clearedAgain);
    // With nothing kept, no attribute is written, so the bytes match a chunk that never had one.
    EXPECT_EQ (clearedAgain, withoutExclusions);
    EXPECT_FALSE (textOf (withoutExclusions).contains ("ExcludedFromRandom"));

    MorvantaAudioProcessor restored;
    // The restored instance starts with a different set, showing that restore replaces the set
    // rather than adding to it.
    restored.getExclusions().setModulesExcludedFromRandom (ModuleSet().with (ModuleId::mixer2));
    restored.setStateInformation (chunk.getData(), (int) chunk.getSize());
    EXPECT_EQ (restored.getExclusions().getModulesExcludedFromRandom(), kept);
    EXPECT_TRUE (ProcessorSnapshot (restored) == ProcessorSnapshot (source));

    // A state written before anything could be kept (or with nothing kept) keeps nothing.
    restored.setStateInformation (withoutExclusions.getData(), (int) withoutExclusions.getSize());
    // A chunk without the attribute clears whatever was kept before.
    EXPECT_TRUE (restored.getExclusions().getModulesExcludedFromRandom().isEmpty());
    EXPECT_TRUE (ProcessorSnapshot (restored) == ProcessorSnapshot (source));

    // Bytes that are no state leave them as they are.
    restored.getExclusions().setModulesExcludedFromRandom (kept);
    // Four bytes hold only the magic, so the chunk is rejected and the kept set stays.
    restored.setStateInformation ("VC2!", 4);
    EXPECT_EQ (restored.getExclusions().getModulesExcludedFromRandom(), kept);
}

TEST_F (StateChunkTest, AnOlderBuildReadsEveryValueOfAStateThatKeepsModules)
{
    MorvantaAudioProcessor source;
    scrambleProcessor (source);
    source.getPresets().setCurrentPresetName ("Kept");
    source.getExclusions().setModulesExcludedFromRandom (ModuleSet().with (ModuleId::filter2).with (ModuleId::multiplier2));
    juce::MemoryBlock chunk;
    source.getStateInformation (chunk);
    ASSERT_TRUE (textOf (chunk).contains ("ExcludedFromRandom"));

    // A build from before the exclusions reads the state in exactly these two steps (the
    // envelope, then the parameter attributes), and neither has changed since: whatever
    // it makes of this chunk, an older build makes of it.
    const auto root = ChunkEnvelope::unwrap (chunk.getData(), (int) chunk.getSize(), StateChunk::rootTag);
    ASSERT_NE (root, nullptr);
    ParameterState state;
    ParameterAttributes (*root).readInto (state);

    for (int i = 0; i < ParameterState::numParameters; ++i)
    {
        ASSERT_TRUE (state.hasValue[(size_t) i]) << i;
        EXPECT_EQ (state.values[(size_t) i], source.getParameter (i)) << i;
        EXPECT_EQ (state.controllers[(size_t) i], source.getParameterRecord (i).getCcNumber()) << i;
    }

    EXPECT_EQ (state.presetName, "Kept");
}

TEST_F (StateChunkTest, TheKeptModulesAreReadByNameInAnyCase)
{
    struct Case
    {
        const char* attributes;
        ModuleSet expected;
    };

    // Names are trimmed and read without case. Unknown names such as "Filter 9" or "Buffer1" are
    // skipped, as are empty entries. An empty value keeps nothing. Of two attributes differing
    // only in case, the first is read.
    const Case cases[] = {
        { " ExcludedFromRandom=\"Buffer 1\"", ModuleSet().with (ModuleId::buffer1) },
        { " excludedfromrandom=\" lfo 3 ,MIXER 2\"", ModuleSet().with (ModuleId::lfo3).with (ModuleId::mixer2) },
        { " ExcludedFromRandom=\"Filter 9,Filter 2,,Buffer1\"", ModuleSet().with (ModuleId::filter2) },
        { " ExcludedFromRandom=\"\"", {} },
        { " ExcludedFromRandom=\"Crusher 1\" EXCLUDEDFROMRANDOM=\"Crusher 2\"", ModuleSet().with (ModuleId::crusher1) },
    };

    MorvantaAudioProcessor source;
    scrambleProcessor (source);
    const auto text = chunkTextOf (source);
    ASSERT_TRUE (text.endsWith ("/>"));

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.attributes);
        // Drops the closing "/>" so the test attributes land inside the root tag.
        const auto chunk = envelope (text.dropLastCharacters (2) + c.attributes + "/>");
        MorvantaAudioProcessor restored;
        // Output is kept before each restore, so every case, the empty one included, must replace
        // it.
        restored.getExclusions().setModulesExcludedFromRandom (ModuleSet().with (ModuleId::output));
        restored.setStateInformation (chunk.getData(), (int) chunk.getSize());
        EXPECT_EQ (restored.getExclusions().getModulesExcludedFromRandom(), c.expected);
        EXPECT_TRUE (ProcessorSnapshot (restored) == ProcessorSnapshot (source));
    }
}

TEST_F (StateChunkTest, PresetsNeitherCarryNorChangeTheKeptModules)
{
    const auto kept = ModuleSet().with (ModuleId::filter2);
    MorvantaAudioProcessor p;
    p.getExclusions().setModulesExcludedFromRandom (kept);

    const auto file = home.presetFolder().getChildFile ("Keeper.mvp");
    ASSERT_TRUE (p.getPresets().savePresetToFile (file));
    // A preset file never carries the kept modules, and loading one leaves the target's set empty.
    EXPECT_FALSE (file.loadFileAsString().contains ("ExcludedFromRandom"));

    MorvantaAudioProcessor other;
    ASSERT_TRUE (other.getPresets().loadPresetFile (file));
    EXPECT_TRUE (other.getExclusions().getModulesExcludedFromRandom().isEmpty());

    // A preset from the host's own menu, a preset file, a preset chosen in the list.
    ParameterState preset;
    preset.presetName = "From the host";
    juce::MemoryBlock hostPreset;
    PresetChunk::write (preset, hostPreset);

    // A host preset chunk, a preset file and a list choice are each loaded in turn. None of them
    // may change p's kept set.
    p.setStateInformation (hostPreset.getData(), (int) hostPreset.getSize());
    ASSERT_EQ (p.getPresets().getCurrentPresetName(), "From the host");
    ASSERT_TRUE (p.getPresets().loadPresetFile (file));
    p.getPresets().requestPresetLoad (0);
    // The list load is only a request; serveRequests is called so it has been carried out before
    // the check.
    p.serveRequests();
    EXPECT_EQ (p.getExclusions().getModulesExcludedFromRandom(), kept);
}

TEST_F (StateChunkTest, BeatLockTravelsWithTheStateAndAnOlderStateRestoresItOff)
{
    MorvantaAudioProcessor source;
    scrambleProcessor (source);
    juce::MemoryBlock unlocked;
    source.getStateInformation (unlocked);
    EXPECT_FALSE (textOf (unlocked).containsIgnoreCase ("BeatLock"));

    source.getEditorLink().setBeatLocked (true);
    source.getExclusions().setModulesExcludedFromRandom (ModuleSet().with (ModuleId::lfo2));
    juce::MemoryBlock locked;
    source.getStateInformation (locked);
    // BeatLock follows ExcludedFromRandom as the last attribute.
    EXPECT_TRUE (textOf (locked).endsWith (" ExcludedFromRandom=\"LFO 2\" BeatLock=\"1\"/>")) << textOf (locked).getLastCharacters (80);

    // Off again: the chunk is what it always was, byte for byte.
    source.getEditorLink().setBeatLocked (false);
    source.getExclusions().setModulesExcludedFromRandom ({});
    juce::MemoryBlock offAgain;
    source.getStateInformation (offAgain);
    // Both options off gives exactly the original bytes.
    EXPECT_EQ (offAgain, unlocked);

    MorvantaAudioProcessor restored;
    restored.setStateInformation (locked.getData(), (int) locked.getSize());
    EXPECT_TRUE (restored.getEditorLink().isBeatLocked());
    EXPECT_TRUE (ProcessorSnapshot (restored) == ProcessorSnapshot (source));

    // An older state without the attribute restores beat lock off.
    restored.setStateInformation (unlocked.getData(), (int) unlocked.getSize());
    EXPECT_FALSE (restored.getEditorLink().isBeatLocked());
    EXPECT_TRUE (ProcessorSnapshot (restored) == ProcessorSnapshot (source));

    // Bytes that are no state leave it as it is.
    restored.getEditorLink().setBeatLocked (true);
    restored.setStateInformation ("VC2!", 4);
    EXPECT_TRUE (restored.getEditorLink().isBeatLocked());

    // Read in any case; only a yes means on.
    const std::pair<const char*, bool> cases[] = {
        { " beatlock=\" ON \"", true }, { " BeatLock=\"true\"", true }, { " BeatLock=\"0\"", false }, { " BeatLock=\"\"", false }, { " BeatLock=\"yes please\"", false }
    };
    const auto text = textOf (unlocked);

    for (const auto& [attribute, on] : cases)
    {
        const auto chunk = envelope (text.dropLastCharacters (2) + attribute + "/>");
        // Set to the opposite first, so each case has to change it.
        restored.getEditorLink().setBeatLocked (! on);
        restored.setStateInformation (chunk.getData(), (int) chunk.getSize());
        EXPECT_EQ (restored.getEditorLink().isBeatLocked(), on) << attribute;
    }
}

TEST_F (StateChunkTest, PresetsCarryBeatLockOnlyWhileOn)
{
    MorvantaAudioProcessor p;
    const auto plain = home.presetFolder().getChildFile ("Plain.mvp");
    const auto locked = home.presetFolder().getChildFile ("Locked.mvp");
    ASSERT_TRUE (p.getPresets().savePresetToFile (plain));
    p.getEditorLink().setBeatLocked (true);
    ASSERT_TRUE (p.getPresets().savePresetToFile (locked));

    EXPECT_FALSE (plain.loadFileAsString().containsIgnoreCase ("BeatLock"));
    // Only the locked preset carries the attribute, as " BeatLock="1"".
    EXPECT_TRUE (locked.loadFileAsString().contains (" BeatLock=\"1\""));

    // A preset is a patch: loading one takes its option, on or (when it has none) off.
    MorvantaAudioProcessor other;
    ASSERT_TRUE (other.getPresets().loadPresetFile (locked));
    EXPECT_TRUE (other.getEditorLink().isBeatLocked());
    ASSERT_TRUE (other.getPresets().loadPresetFile (plain));
    EXPECT_FALSE (other.getEditorLink().isBeatLocked());

    // The same from the host's own preset menu.
    ParameterState preset;
    preset.presetName = "From the host";
    // A preset from the host's menu sets beat lock on the same way a preset file does.
    preset.beatLock = true;
    juce::MemoryBlock hostPreset;
    PresetChunk::write (preset, hostPreset);
    other.setStateInformation (hostPreset.getData(), (int) hostPreset.getSize());
    EXPECT_TRUE (other.getEditorLink().isBeatLocked());
}
