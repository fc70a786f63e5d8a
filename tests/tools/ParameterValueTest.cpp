/*
 * Tests ParameterValue::resolve, which turns a parameter name and typed text into a parameter
 * index and a normalised value. Each result is fed back through a PluginParameter set up from the
 * parameter table, and the whole or real value it reads is checked. Bad input must fail with an
 * error naming what is wrong.
 */
#include "ParameterValue.h"
#include "params/ParameterTable.h"
#include "params/PluginParameter.h"
#include <gtest/gtest.h>

namespace
{
/** The whole-number value a normalised value gives, as the engine reads it. */
int wholeValueOf (int index, float normalised)
{
    // A fresh record set up from the table's spec, so the value read depends only on the spec and
    // the normalised value given.
    const auto& spec = ParameterTable::spec (index);
    PluginParameter record;
    record.setup (spec);
    record.setNormalised (normalised);
    return record.getWholeValue();
}

// Same as wholeValueOf, but reads the value in the parameter's units, such as Hz or dB.
float realValueOf (int index, float normalised)
{
    const auto& spec = ParameterTable::spec (index);
    PluginParameter record;
    record.setup (spec);
    record.setNormalised (normalised);
    return record.getRealValue();
}
} // namespace

TEST (ParameterValue, ReadsUnitsAndValueTexts)
{
    struct Case
    {
        const char* name;
        const char* text;
        int wholeValue;
    };

    // Mixes value names ("LFO 1" is 8), note lengths, on/off texts, plain numbers, and a number
    // with a unit ("Ms" is accepted alongside the plain 250).
    const Case cases[] = {
        { "Mixer1_SourceA", "LFO 1", 8 },
        { "Mixer1_SourceA", "multiplier 2", 17 },
        { "LFO1_SyncedRate", "1/8D", 8 },
        { "LFO2_Wave", "S&H", 5 },
        { "LFO1_Sync", "On", 1 },
        { "Buffer1_Size", "250", 250 },
        { "Buffer1_Size", "250 Ms", 250 },
        { "Crusher1_Bits", "4", 4 },
    };

    for (const auto& c : cases)
    {
        const auto value = ParameterValue::resolve (c.name, c.text);
        ASSERT_TRUE (value.ok()) << c.name << "=" << c.text << ": " << value.error;
        EXPECT_EQ (wholeValueOf (value.index, value.normalised), c.wholeValue) << c.name << "=" << c.text;
    }

    const auto cutoff = ParameterValue::resolve ("Filter1_Cutoff", "800");
    ASSERT_TRUE (cutoff.ok());
    // The tolerance allows for float rounding through the cutoff's curve.
    EXPECT_NEAR (realValueOf (cutoff.index, cutoff.normalised), 800.0f, 0.01f);

    const auto gain = ParameterValue::resolve ("Global_Gain", "-6 dB");
    ASSERT_TRUE (gain.ok());
    EXPECT_NEAR (realValueOf (gain.index, gain.normalised), -6.0f, 0.001f);
}

// The squared and root curves do not invert exactly in single precision: every whole
// number typed must still be the whole number the engine reads.
TEST (ParameterValue, EveryWholeNumberOfASteppedParameterSurvivesItsCurve)
{
    for (int index = 0; index < ParameterTable::numParameters; ++index)
    {
        const auto& spec = ParameterTable::spec (index);

        if (! spec.isStepped())
            continue;

        // Every integer from the minimum to the maximum inclusive, typed as plain decimal text.
        for (int k = (int) spec.minValue; k <= (int) spec.maxValue; ++k)
        {
            const auto value = ParameterValue::resolve (spec.name, std::to_string (k));
            ASSERT_TRUE (value.ok()) << spec.name << " " << k;
            EXPECT_EQ (wholeValueOf (index, value.normalised), k) << spec.name;
        }
    }
}

TEST (ParameterValue, NamesWhatIsWrong)
{
    struct Case
    {
        const char* name;
        const char* text;
        const char* expectedInError;
    };

    // Parameter names are case-sensitive; an empty text and "nan" count as not a number; a unit of
    // another kind names the units accepted. The error is only checked to contain each fragment.
    // 17 was accepted for Mixer1_SourceA above, and 18 is refused as outside.
    const Case cases[] = {
        { "Filter9_Cutoff", "800", "unknown parameter" },
        { "filter1_cutoff", "800", "unknown parameter" },
        { "Filter1_Cutoff", "20000", "outside 20 to 11000 Hz" },
        { "Filter1_Cutoff", "-5", "outside" },
        { "Filter1_Cutoff", "eight", "not a number" },
        { "Filter1_Cutoff", "8 dB", "is not a number in its units: use Hz or kHz" },
        { "Filter1_Cutoff", "", "not a number" },
        { "Filter1_Cutoff", "nan", "not a number" },
        { "Buffer1_Repeats", "129", "outside 1 to 128" },
        { "Mixer1_SourceA", "LFO 9", "not one of its values" },
        { "Mixer1_SourceA", "18", "outside" },
    };

    for (const auto& c : cases)
    {
        const auto value = ParameterValue::resolve (c.name, c.text);
        EXPECT_FALSE (value.ok()) << c.name << "=" << c.text;
        EXPECT_NE (value.error.find (c.expectedInError), std::string::npos) << c.name << "=" << c.text << " gave: " << value.error;
    }
}
