// One table of typed values, read through every place a person can type one: a host's
// text field, the editor's value field, a preset description and the renderer's --set.
// Each must accept and refuse the same texts, with the same values, so a place that reads
// differently fails here by its name.

#include "../support/TempoPlayHead.h"
#include "ParameterAssignment.h"
#include "PresetDescription.h"
#include "RenderError.h"
#include "editor/ValueEntryField.h"
#include "params/ParameterModel.h"
#include "params/ParameterTable.h"
#include "params/ParameterTextReader.h"
#include "plugin/MorvantaAudioProcessor.h"
#include <gtest/gtest.h>

namespace
{
using Refusal = ParameterTextReader::Refusal;

struct Accepted
{
    const char* parameter;
    const char* typed;
    const char* shows; // the value text once stored
};

struct Refused
{
    const char* parameter;
    const char* typed;
    Refusal refusal;
    const char* reason; // as the editor's field shows it
};

// At the tempo every place starts from: 120 beats per minute.
const Accepted accepted[] = {
    { "Filter1_Cutoff", "2000", "2000.00 Hz" },
    { "Filter1_Cutoff", "2000 Hz", "2000.00 Hz" },
    { "Filter1_Cutoff", "2000hz", "2000.00 Hz" },
    { "Filter1_Cutoff", "2 kHz", "2000.00 Hz" },
    { "Filter1_Cutoff", "2k", "2000.00 Hz" },
    { "Filter1_Cutoff", "2.5 K", "2500.00 Hz" },
    { "Filter1_Cutoff", "1.2 kHz", "1200.00 Hz" },
    { "Filter1_Cutoff", "20", "20.00 Hz" },
    { "Filter1_Cutoff", "11 kHz", "11000.00 Hz" },
    { "Global_Gain", "-6 dB", "-6.00 dB" },
    { "Global_Gain", "+6db", "6.00 dB" },
    { "Dry_Wet", "50%", "50.00 %" },
    { "Dry_Wet", "12.5 %", "12.50 %" },
    { "Buffer1_Ratio", "-1.5", "-1.50 " },
    { "Buffer1_Size", "150", "150 ms" },
    { "Buffer1_Size", "150 Ms", "150 ms" },
    { "Buffer1_Size", "0.25 s", "250 ms" },
    { "Buffer1_Size", "1/8", "250 ms" },
    { "Buffer1_Size", "1/4D", "750 ms" },
    { "Buffer1_Size", "1/16", "125 ms" },
    { "Buffer2_Size", "1 bar", "1000 ms" }, // two seconds, halved to fit as the tempo menu does
    { "Buffer1_Repeats", "3", "3  " },
    { "Crusher1_Bits", "8", "8 " },
    { "Mixer1_SourceA", "lfo 4", "LFO 4" },
    { "Mixer1_SourceA", "5", "Filter 2" },
    { "LFO1_Wave", "s&h", "S&H" },
    { "LFO1_Wave", "2.5", "SawU" }, // taken exactly: the engine truncates
    { "LFO1_SyncedRate", "1/4d", "1/4D" },
    { "LFO1_Sync", "ON", "On" },
};

const Refused refused[] = {
    { "Filter1_Cutoff", "loud", Refusal::notANumber, "Not a number" },
    { "Filter1_Cutoff", "", Refusal::empty, "Type a value" },
    { "Filter1_Cutoff", "2000 dB", Refusal::wrongUnit, "Use Hz or kHz" },
    { "Filter1_Cutoff", "1/8", Refusal::wrongUnit, "Use Hz or kHz" },
    { "Filter1_Cutoff", "12 kHz", Refusal::outOfRange, "Out of range: 20 to 11000 Hz" },
    { "Filter1_Cutoff", "10", Refusal::outOfRange, "Out of range: 20 to 11000 Hz" },
    { "Global_Gain", "7 dB", Refusal::outOfRange, "Out of range: -70 to 6 dB" },
    { "Buffer1_Size", "2 s", Refusal::outOfRange, "Out of range: 1 to 1000 ms" },
    { "Buffer1_Size", "150 Hz", Refusal::wrongUnit, "Use ms or s" },
    { "Buffer1_Repeats", "129", Refusal::outOfRange, "Out of range: 1 to 128" },
    { "Buffer1_Ratio", "1 %", Refusal::wrongUnit, "Takes no unit" },
    { "Mixer1_SourceA", "LFO 5", Refusal::notAnItem, "Not one of its values" },
    { "Mixer1_SourceA", "18", Refusal::outOfRange, "Out of range: 0 to 17" },
    { "LFO1_SyncedRate", "1/3", Refusal::notAnItem, "Not one of its values" },
};

int indexOf (const char* name) { return ParameterTable::indexOf (name); }

/** The words the tools use for each reason. */
const char* toolWordsFor (Refusal refusal)
{
    switch (refusal)
    {
        case Refusal::outOfRange:
            return "is outside";
        case Refusal::wrongUnit:
            return "is not a number in its units";
        case Refusal::notAnItem:
            return "is not one of its values";
        case Refusal::noTempo:
            return "needs a tempo";
        case Refusal::empty:
        case Refusal::notANumber:
        case Refusal::noSuchParameter:
        case Refusal::none:
            break;
    }

    return "is not a number";
}

/** One place a value can be typed: what it makes of a text. */
struct Reading
{
    bool ok = false;
    float normalised = 0.0f;
    std::string message;
};

class TypedValueSurfaces : public ::testing::Test
{
protected:
    Reading throughHostField (int index, const std::string& text)
    {
        // A host's field has no refusal: a text it cannot read gives the value it has.
        return { true, processor.getParameters()[index]->getValueForText (juce::String::fromUTF8 (text.c_str())), {} };
    }

    Reading throughEditorField (int index, const std::string& text)
    {
        ValueEntryField field (processor);
        field.openOver (control, index);
        field.setText (juce::String::fromUTF8 (text.c_str()), false);
        field.commit();

        if (field.isOpen())
            return { false, processor.getParameter (index), field.getText().toStdString() };

        return { true, processor.getParameter (index), {} };
    }

    static Reading throughPresetDescription (int index, const std::string& text)
    {
        PresetDescription preset;
        std::string error;
        const auto name = ParameterTable::spec (index).name;

        if (! PresetDescription::parse ("name: Typed\n" + name + " = " + text + "\n", preset, error))
            return { false, 0.0f, error };

        return { true, preset.normalisedValues[(size_t) index], {} };
    }

    static Reading throughRenderSetting (int index, const std::string& text)
    {
        try
        {
            const auto assignment = ParameterAssignment::parse (ParameterTable::spec (index).name + "=" + text, ParameterTextReader::defaultTempo);
            return { assignment.index == index, assignment.normalised, {} };
        }
        catch (const RenderError& e)
        {
            return { false, 0.0f, e.what() };
        }
    }

    static ParameterTextReader::Result readerSays (int index, const std::string& text)
    {
        return ParameterTextReader::read (index, text, ParameterTextReader::defaultTempo);
    }

    /** Puts the parameter away from its default, so that a changed value shows. */
    void moveAwayFromDefault (int index)
    {
        const float v = processor.getParameterRecord (index).getDefaultNormalised() < 0.5f ? 0.75f : 0.25f;
        processor.setParameter (index, v);
    }

    const juce::ScopedJuceInitialiser_GUI juce;
    MorvantaAudioProcessor processor;
    juce::Component holder, control;

    void SetUp() override
    {
        holder.setSize (600, 400);
        holder.addAndMakeVisible (control);
        control.setBounds (100, 100, 80, 80);
    }
};
} // namespace

TEST_F (TypedValueSurfaces, EveryPlaceAcceptsTheSameTextsWithTheSameValues)
{
    for (const auto& c : accepted)
    {
        const int index = indexOf (c.parameter);
        ASSERT_GE (index, 0) << c.parameter;
        SCOPED_TRACE (std::string (c.parameter) + " '" + c.typed + "'");

        const auto read = readerSays (index, c.typed);
        ASSERT_TRUE (read.ok()) << read.error;
        EXPECT_EQ (ParameterModel::text (index, read.normalised), c.shows);

        moveAwayFromDefault (index);
        const std::pair<const char*, Reading> places[] = {
            { "host's text field", throughHostField (index, c.typed) },
            { "editor's value field", throughEditorField (index, c.typed) },
            { "preset description", throughPresetDescription (index, c.typed) },
            { "renderer's --set", throughRenderSetting (index, c.typed) },
        };

        for (const auto& [place, reading] : places)
        {
            EXPECT_TRUE (reading.ok) << place << " refused it: " << reading.message;
            EXPECT_EQ (reading.normalised, read.normalised) << place << " read " << ParameterModel::text (index, reading.normalised);
        }
    }
}

TEST_F (TypedValueSurfaces, EveryPlaceRefusesTheSameTextsAndSaysWhy)
{
    for (const auto& c : refused)
    {
        const int index = indexOf (c.parameter);
        ASSERT_GE (index, 0) << c.parameter;
        SCOPED_TRACE (std::string (c.parameter) + " '" + c.typed + "'");

        const auto read = readerSays (index, c.typed);
        EXPECT_EQ (read.refusal, c.refusal);
        EXPECT_EQ (read.error, c.reason);

        // The host's field and the editor's leave the value as it was.
        moveAwayFromDefault (index);
        const float before = processor.getParameter (index);

        EXPECT_EQ (processor.getParameters()[index]->getValueForText (c.typed), before) << "host's text field";

        const auto editor = throughEditorField (index, c.typed);
        EXPECT_FALSE (editor.ok) << "editor's value field";
        EXPECT_EQ (editor.message, c.reason) << "editor's value field";
        EXPECT_EQ (processor.getParameter (index), before) << "editor's value field";

        // The tools name the line or option, the parameter and the reason.
        const auto preset = throughPresetDescription (index, c.typed);
        EXPECT_FALSE (preset.ok) << "preset description";
        EXPECT_EQ (preset.message.rfind ("line 2: " + std::string (c.parameter) + ": ", 0), 0u) << "preset description: " << preset.message;
        EXPECT_NE (preset.message.find (toolWordsFor (c.refusal)), std::string::npos) << "preset description: " << preset.message;

        const auto render = throughRenderSetting (index, c.typed);
        EXPECT_FALSE (render.ok) << "renderer's --set";
        EXPECT_EQ (render.message.rfind ("--set " + std::string (c.parameter) + ": ", 0), 0u) << "renderer's --set: " << render.message;
        EXPECT_NE (render.message.find (toolWordsFor (c.refusal)), std::string::npos) << "renderer's --set: " << render.message;

        if (c.refusal == Refusal::outOfRange)
        {
            EXPECT_NE (render.message.find (ParameterTextReader::rangeText (index)), std::string::npos) << render.message;
        }
    }
}

// A note length is read at the tempo of the place it is typed: the host's in the host's
// field and the editor's, the one given to the tools (--tempo) in theirs.
TEST_F (TypedValueSurfaces, ANoteLengthIsReadAtTheTempoWhereItIsTyped)
{
    const int size = indexOf ("Buffer1_Size");
    TempoPlayHead::runOneBlockAt (processor, 90.0);
    ASSERT_EQ (processor.getHostTempo(), 90.0f);

    // An eighth at 90 beats per minute lasts a third of a second.
    const auto expected = ParameterTextReader::read (size, "1/8", 90.0f);
    ASSERT_TRUE (expected.ok());
    EXPECT_EQ (ParameterModel::text (size, expected.normalised), "333 ms");

    EXPECT_EQ (processor.getParameters()[size]->getValueForText ("1/8"), expected.normalised) << "host's text field";
    EXPECT_EQ (throughEditorField (size, "1/8").normalised, expected.normalised) << "editor's value field";

    PresetDescription preset;
    std::string error;
    ASSERT_TRUE (PresetDescription::parse ("name: Typed\nBuffer1_Size = 1/8\n", preset, error, 90.0f)) << error;
    EXPECT_EQ (preset.normalisedValues[(size_t) size], expected.normalised) << "preset description";
    EXPECT_EQ (ParameterAssignment::parse ("Buffer1_Size=1/8", 90.0f).normalised, expected.normalised) << "renderer's --set";

    // A host that reports no tempo leaves a note length nothing to be read at.
    const auto noTempo = ParameterTextReader::read (size, "1/8", 0.0f);
    EXPECT_EQ (noTempo.refusal, Refusal::noTempo);
    EXPECT_EQ (noTempo.error, "No tempo for a note");
}
