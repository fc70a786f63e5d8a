/*
 * Checks that each host-facing parameter takes its kind, ID, name, default, stored value and texts
 * from the parameter table and from the processor's parameter record. hostParameter reaches the
 * JUCE parameter object at a flat index. Each test builds its own processor.
 */
#include "plugin/MorvantaAudioProcessor.h"
#include <gtest/gtest.h>

namespace
{
// No bounds check is made, so callers must pass an index below the parameter count.
juce::AudioProcessorParameter& hostParameter (MorvantaAudioProcessor& p, int index) { return *p.getParameters()[index]; }
} // namespace

TEST (HostParameter, IdsNamesAndKindsComeFromTheTable)
{
    MorvantaAudioProcessor p;

    struct Case
    {
        int index;
        int steps;
        bool discrete, boolean;
    };

    // Index 7 is continuous and reports JUCE's default step count; index 23 has two steps and is
    // boolean; the others are discrete with their own step counts.
    const Case cases[] = {
        { 0, 1000, true, false },
        { 7, juce::AudioProcessor::getDefaultNumParameterSteps(), false, false },
        { 20, 6, true, false },
        { 23, 2, true, true },
        { 24, 18, true, false },
        { 40, 18, true, false },
        { 12, 16, true, false },
    };

    for (const auto& c : cases)
    {
        auto& param = hostParameter (p, c.index);
        EXPECT_EQ (param.getNumSteps(), c.steps) << c.index;
        EXPECT_EQ (param.isDiscrete(), c.discrete) << c.index;
        EXPECT_EQ (param.isBoolean(), c.boolean) << c.index;
        EXPECT_TRUE (param.isAutomatable());
        EXPECT_FALSE (param.isMetaParameter());
    }

    auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (&hostParameter (p, 7));
    ASSERT_NE (withId, nullptr);
    EXPECT_EQ (withId->getParameterID(), "Filter1_Cutoff");
    EXPECT_EQ (hostParameter (p, 7).getName (100), "Filter1_Cutoff");
    // A default of 1.0 means the cutoff starts at the top of its normalised range.
    EXPECT_EQ (hostParameter (p, 7).getDefaultValue(), 1.0f);
}

TEST (HostParameter, ValuesAndTextsGoThroughTheRecord)
{
    MorvantaAudioProcessor p;
    auto& cutoff = hostParameter (p, 7);

    cutoff.setValue (0.5f);
    EXPECT_EQ (p.getParameter (7), 0.5f);
    EXPECT_EQ (cutoff.getValue(), 0.5f);
    // 2.0 lies outside 0 to 1, so it is dropped and the earlier 0.5 stays, as the next line
    // checks.
    cutoff.setValue (2.0f);
    EXPECT_EQ (p.getParameter (7), 0.5f);

    // Normalised 0 gives the bottom of the cutoff's range, written with two decimals and its unit.
    EXPECT_EQ (cutoff.getText (0.0f, 100), "20.00 Hz");
    EXPECT_EQ (hostParameter (p, 40).getText (1.0f, 100), "Multiplier 2");
    EXPECT_EQ (hostParameter (p, 24).getCurrentValueAsText(), "1/16");
}

TEST (HostParameter, AcceptsTypedValues)
{
    MorvantaAudioProcessor p;

    struct Case
    {
        int index;
        const char* text;
        float expectedReal;
    };

    // Each case types text for a parameter and expects a real value: a number with or without its
    // unit, or a choice's name giving its index, such as "LFO 1" giving 8 and "1/4" giving 7.
    const Case cases[] = {
        { 7, "2765", 2765.0f },
        { 7, "2765 Hz", 2765.0f },
        { 40, "LFO 1", 8.0f },
        { 20, "Tri", 4.0f },
        { 24, "1/4", 7.0f },
        { 23, "On", 1.0f },
        { 0, "150", 150.0f },
        { 19, "-70", -70.0f },
    };

    for (const auto& c : cases)
    {
        auto& param = hostParameter (p, c.index);
        // getValueForText returns a normalised value; setValue stores it, and the record's real
        // value is compared within 0.01.
        param.setValue (param.getValueForText (c.text));
        EXPECT_NEAR (p.getParameterRecord (c.index).getRealValue(), c.expectedReal, 0.01f) << c.text;
    }

    // An unreadable text keeps the current value.
    auto& cutoff = hostParameter (p, 7);
    cutoff.setValue (0.25f);
    // Text that cannot be read returns the current normalised value, so the 0.25 set just above
    // comes back.
    EXPECT_EQ (cutoff.getValueForText ("loud"), 0.25f);
}
