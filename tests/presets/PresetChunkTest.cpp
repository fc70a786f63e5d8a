/*
 * Checks that a preset sent from the host's preset menu through setStateInformation loads the same
 * values and name as the preset bar's file load. The load must keep controller bindings, report
 * every parameter to listeners and clear the undo history. A preset chunk is a four-byte magic
 * number, a four-byte little-endian text length, the XML text and one zero byte. The state-chunk
 * reader and the preset-chunk reader each refuse the other's payload. Any other payload passed as
 * host state must leave the processor's snapshot and undo history as they were.
 */
#include "presets/PresetChunk.h"
#include "ProcessorSnapshot.h"
#include "TemporaryHome.h"
#include "presets/PresetFile.h"
#include "presets/StateChunk.h"
#include <gtest/gtest.h>
#include <map>

// A preset chosen in the host's own preset menu reaches the processor as a preset chunk
// through setStateInformation, and must load exactly as the preset bar loads it.

namespace
{
// Each test gets its own TemporaryHome, whose folder receives the preset files the test writes.
struct PresetChunkTest : ::testing::Test
{
    TemporaryHome home;
};

/** A preset away from the defaults nearly everywhere. */
ParameterState aPreset()
{
    ParameterState preset;
    // The name mixes XML-special characters with a two-byte UTF-8 sequence, so the chunk must
    // escape the one and keep the other byte for byte.
    preset.presetName = "Host Menu <&> \xc3\xa9";

    for (int i = 0; i < ParameterState::numParameters; ++i)
    {
        // Spreads values over [0, 126/127]: i = 1 gives 53/127, i = 2 gives 106/127, i = 3 gives
        // 159 % 127 = 32, so 32/127. Index 0, and any multiple of 127, gives 0.
        preset.values[(size_t) i] = (float) ((i * 53) % 127) / 127.0f;
        preset.hasValue[(size_t) i] = true;
    }

    return preset;
}

// Builds the bytes a host's preset menu passes to setStateInformation.
juce::MemoryBlock payloadOf (const ParameterState& preset)
{
    juce::MemoryBlock payload;
    PresetChunk::write (preset, payload);
    return payload;
}

// Registers with the processor on construction and removes itself on destruction, so it must not
// outlive the processor. told keeps the last value reported for each index, so repeated reports of
// one parameter count once.
struct ListenerLog : juce::AudioProcessorListener
{
    explicit ListenerLog (juce::AudioProcessor& p) : processor (p) { processor.addListener (this); }
    ~ListenerLog() override { processor.removeListener (this); }
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override { told[index] = value; }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    juce::AudioProcessor& processor;
    std::map<int, float> told;
};
} // namespace

TEST_F (PresetChunkTest, LoadsValuesAndNameAsThePresetBarAndKeepsTheBindings)
{
    const auto preset = aPreset();
    const auto file = home.getFolder().getChildFile ("Host Menu.mvp");
    ASSERT_TRUE (PresetFile::write (file, preset));

    // The same instance state twice: every parameter moved and bound to a controller.
    MorvantaAudioProcessor fromTheBar, fromTheHost;
    scrambleProcessor (fromTheBar);
    scrambleProcessor (fromTheHost);
    // Taken before the load, so the bindings can be compared afterwards.
    const ProcessorSnapshot before (fromTheHost);

    // The bar's file load gives the reference state the host load must match.
    ASSERT_TRUE (fromTheBar.getPresets().loadPresetFile (file));

    // Attached only after scrambling, so it records only what the host load reports.
    ListenerLog log (fromTheHost);
    const auto payload = payloadOf (preset);
    fromTheHost.setStateInformation (payload.getData(), (int) payload.getSize());

    const ProcessorSnapshot loaded (fromTheHost);
    EXPECT_TRUE (loaded == ProcessorSnapshot (fromTheBar));
    EXPECT_EQ (loaded.name, juce::String::fromUTF8 (preset.presetName.c_str()));
    EXPECT_EQ (loaded.controllers, before.controllers);
    // Exact equality: each value must come back unchanged through the chunk's text.
    for (int i = 0; i < MorvantaAudioProcessor::numParameters; ++i)
        EXPECT_EQ (loaded.values[(size_t) i], preset.values[(size_t) i]) << i;

    // The host hears every value, as after a state restore.
    EXPECT_EQ (log.told.size(), (size_t) MorvantaAudioProcessor::numParameters);
    for (const auto& [index, value] : log.told)
        EXPECT_EQ (value, fromTheHost.getParameter (index)) << index;
}

TEST_F (PresetChunkTest, EmptiesTheUndoHistoryAsAHostRestoreDoes)
{
    MorvantaAudioProcessor p;
    // One edit, so there is something the load has to clear.
    p.applyParameterEdit (ParamIndex::Filter1_Cutoff, 0.3f);
    ASSERT_TRUE (p.getEditHistory().canUndo());

    const auto payload = payloadOf (aPreset());
    p.setStateInformation (payload.getData(), (int) payload.getSize());
    EXPECT_FALSE (p.getEditHistory().canUndo());
}

TEST_F (PresetChunkTest, IsAHostPresetElementInTheStateEnvelopeAndNoStateChunk)
{
    const auto payload = payloadOf (aPreset());
    const auto* bytes = static_cast<const char*> (payload.getData());
    // Nine bytes are the eight-byte header plus the trailing zero, so anything larger holds some
    // text.
    ASSERT_GT (payload.getSize(), 9u);
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes), StateChunk::magicNumber);
    // The length field counts only the text. A 100-byte text makes a 109-byte payload.
    EXPECT_EQ (payload.getSize(), (size_t) juce::ByteOrder::littleEndianInt (bytes + 4) + 9);
    EXPECT_EQ (bytes[payload.getSize() - 1], 0);

    // Reads only the text, between the header and the final zero.
    const auto text = juce::String::fromUTF8 (bytes + 8, (int) payload.getSize() - 9);
    EXPECT_TRUE (text.startsWith ("<MORVANTA_HOST_PRESET PresetName=\"Host Menu &lt;&amp;&gt; ")) << text.substring (0, 80);
    // No binding attributes travel in the chunk.
    EXPECT_FALSE (text.contains ("CC=\""));

    // Each reader takes only its own kind, so the state chunk keeps its meaning exactly.
    ParameterState state;
    ModuleSet excluded;
    // Refused even though the magic number matches, because the root element is not a state
    // element.
    EXPECT_FALSE (StateChunk::read (payload.getData(), (int) payload.getSize(), state, excluded));

    juce::MemoryBlock stateChunk;
    MorvantaAudioProcessor p;
    p.getStateInformation (stateChunk);
    // A real state chunk has the same envelope but is still refused by the preset reader.
    EXPECT_FALSE (PresetChunk::read (stateChunk.getData(), (int) stateChunk.getSize(), state));
    EXPECT_TRUE (PresetChunk::read (payload.getData(), (int) payload.getSize(), state));
    EXPECT_EQ (state.presetName, aPreset().presetName);
}

// Only the host's preset menu hands over a host preset; whatever else arrives as host
// state, a preset file's content above all, is refused.
TEST_F (PresetChunkTest, AnythingElseChangesNothing)
{
    const auto good = payloadOf (aPreset());
    const auto presetFile = home.getFolder().getChildFile ("Preset.mvp");
    ASSERT_TRUE (PresetFile::write (presetFile, aPreset()));
    juce::MemoryBlock presetFileBytes;
    ASSERT_TRUE (presetFile.loadFileAsData (presetFileBytes));
    // The good payload's XML text, used to build near-miss variants.
    const auto text = juce::String::fromUTF8 (static_cast<const char*> (good.getData()) + 8, (int) good.getSize() - 9);

    // Wraps any XML in the same envelope as a real chunk, so the cases differ only in content.
    // JUCE's writeInt writes little-endian, and the XML is written without a terminator before the
    // zero byte.
    auto enveloped = [] (const juce::String& xml)
    {
        juce::MemoryBlock block;
        juce::MemoryOutputStream out (block, false);
        out.writeInt ((int) StateChunk::magicNumber);
        out.writeInt ((int) xml.getNumBytesAsUTF8());
        out << xml;
        out.writeByte (0);
        return block;
    };

    struct Case
    {
        const char* what;
        juce::MemoryBlock bytes;
    };

    // The cases are: an envelope with no text, a renamed root, a preset file's root element, a
    // whole preset file inside or outside the envelope, a DOCTYPE declaring an entity, and the
    // bare text.
    const Case cases[] = {
        { "header only", juce::MemoryBlock (good.getData(), 8) },
        { "another root tag", enveloped (text.replace ("<MORVANTA_HOST_PRESET ", "<MORVANTA_HOST_PRESETS ")) },
        { "a preset file's element", enveloped (text.replace ("<MORVANTA_HOST_PRESET ", "<MORVANTA_PRESET ")) },
        { "a preset file's content in the envelope", enveloped (presetFile.loadFileAsString()) },
        { "a preset file's content as it is", presetFileBytes },
        { "a document type", enveloped ("<!DOCTYPE x [<!ENTITY e \"1\">]>" + text) },
        { "the preset file's text without the envelope", juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8()) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        MorvantaAudioProcessor p;
        scrambleProcessor (p);
        // A name and an undo step that a refused payload must both leave alone.
        p.getPresets().setCurrentPresetName ("Kept");
        p.applyParameterEdit (ParamIndex::Filter1_Cutoff, 0.3f);
        const ProcessorSnapshot before (p);

        p.setStateInformation (c.bytes.getData(), (int) c.bytes.getSize());
        EXPECT_TRUE (ProcessorSnapshot (p) == before);
        // Undo history survives because nothing was loaded.
        EXPECT_TRUE (p.getEditHistory().canUndo());
    }
}
