/*
 * Tests the text form of presets and the XML preset file made from it. PresetDescription::parse
 * reads a "name:" line and NAME = VALUE lines into one normalised float per parameter, toText
 * writes those floats back in units and value texts, and toPresetFile writes the XML that preset
 * files use. Error cases check that each refusal names the line that caused it. The round-trip
 * helpers set awkward or random normalised values and require the text to parse back to the very
 * same float bits, so a loss of even one ulp fails.
 */
#include "PresetDescription.h"
#include "ParameterValue.h"
#include "params/ParameterTable.h"
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <regex>

TEST (PresetDescription, WritesThePresetFileFormat)
{
    PresetDescription preset;
    std::string error;
    // The input mixes a comment line, a blank line and a CRLF line end to show that parse skips or
    // strips all three; the name holds & and quotes so the escaping can be checked in the XML.
    ASSERT_TRUE (PresetDescription::parse ("# a comment\nname: Cats & \"Dogs\"\n\nMixer1_SourceA = LFO 1\r\nDry_Wet = 100\n", preset, error)) << error;

    const auto text = preset.toPresetFile();
    // rfind with a start of 0 returns 0 only when the text begins with this prefix, which pins the
    // header, the escaped name and the first attributes in their order.
    EXPECT_EQ (text.rfind ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n \r\n<MORVANTA_PRESET PresetName=\"Cats &amp; &quot;Dogs&quot;\" Buffer1_Size=\"0.14914915\" Buffer1_Repeats=\"0.125491157\" Buffer1_Ratio=\"0.75\" ", 0), 0u) << text.substr (0, 300);
    EXPECT_NE (text.find (" Mixer1_SourceA=\"0.470588237\""), std::string::npos); // 8 / 17
    // Dry_Wet 100 is the top of its range, so its normalised value is 1 and it is written with no
    // fraction digits.
    EXPECT_NE (text.find (" Dry_Wet=\"1\""), std::string::npos);

    // One value attribute per parameter, on the root element's single line.
    const std::regex attribute (" [A-Za-z0-9_]+=\"[-0-9.e]+\"");
    // Starting at the root tag leaves out the declaration, whose version="1.0" would also match
    // the pattern; PresetName is never counted because its value is not numeric.
    const auto root = text.substr (text.find ("<MORVANTA_PRESET"));
    const auto count = std::distance (std::sregex_iterator (root.begin(), root.end(), attribute), std::sregex_iterator());
    // The count equals the number of parameters, so parameters left at their defaults are written
    // too, and none is written twice.
    EXPECT_EQ (count, ParameterTable::numParameters);
    // The prefix already holds three line ends, so a total of four leaves a single line end for
    // the whole root element with all its attributes.
    EXPECT_EQ (std::count (text.begin(), text.end(), '\n'), 4);
}

// As some editors save UTF-8: the mark is no part of the first line.
TEST (PresetDescription, ReadsADescriptionSavedWithAByteOrderMark)
{
    // The mark comes before the name line in one text, and before a comment line with CRLF endings
    // in the other.
    for (const char* text : { "\xEF\xBB\xBFname: Marked\nDry_Wet = 20\n", "\xEF\xBB\xBF# a comment first\r\nname: Marked\r\nDry_Wet = 20\r\n" })
    {
        PresetDescription preset, plain;
        std::string error;
        ASSERT_TRUE (PresetDescription::parse (text, preset, error)) << error;
        // The unmarked text gives the reference, so the marked parse must match it and not merely
        // succeed.
        ASSERT_TRUE (PresetDescription::parse ("name: Marked\nDry_Wet = 20\n", plain, error)) << error;
        EXPECT_EQ (preset.name, "Marked");
        EXPECT_EQ (preset.normalisedValues, plain.normalisedValues);
    }
}

TEST (PresetDescription, RefusesBadDescriptionsWithTheLine)
{
    struct Case
    {
        const char* text;
        const char* expectedInError;
    };

    const Case cases[] = {
        { "name: X\nDry_Wet 100\n", "line 2: expected NAME = VALUE" },
        { "name: X\n\nDry_Wett = 100\n", "line 3: unknown parameter" },
        { "name: X\nDry_Wet = 101\n", "line 2: Dry_Wet: 101 is outside" },
        { "Dry_Wet = 50\n", "no 'name:' line" },
        { "name: a/b\n", "file name" },
        { "name: X\nDry_Wet = 10\n# again\nDry_Wet = 10\n", "line 4: Dry_Wet is already set on line 2" },
        { "name: X\nLFO1_Wave = 2\nMixer1_SourceA = LFO 1\nLFO1_Wave = SawU\n", "line 4: LFO1_Wave is already set on line 2" },
        { "name: X\n\xEF\xBB\xBF# a mark not at the start\n", "line 2: expected NAME = VALUE" },
    };

    for (const auto& c : cases)
    {
        PresetDescription preset;
        std::string error;
        EXPECT_FALSE (PresetDescription::parse (c.text, preset, error)) << c.text;
        // Only a substring of the message is required, so wording around it may change.
        EXPECT_NE (error.find (c.expectedInError), std::string::npos) << c.text << " gave: " << error;
    }
}

namespace
{
// Comparing bits, unlike ==, tells -0 from 0 and treats a one-ulp change as different.
bool sameBits (float a, float b) { return std::memcmp (&a, &b, sizeof (float)) == 0; }

/** Values that stress the text in units: the ends, the smallest steps away from them,
    tiny values near a minimum that is not zero, and the neighbours of the values an
    editor control sets for whole numbers. */
std::vector<float> awkwardValuesOf (int index)
{
    // Used for every parameter: numeric_limits<float>::min() is the smallest normal float, and the
    // nextafter calls give the floats one step inside 0 and 1.
    std::vector<float> values { 0.0f, 1.0f, std::nextafter (0.0f, 1.0f), std::nextafter (1.0f, 0.0f), std::numeric_limits<float>::min(), 1.0e-30f, 1.0e-10f, 3.0e-5f, 0.5f };
    const auto& spec = ParameterTable::spec (index);

    if (spec.isStepped())
    {
        // Walks the whole-number range in about 20 steps, with step max(1, range / 20): a range of
        // 0 to 100 goes by 5, and a range of 0 to 3 goes by 1.
        for (int k = (int) spec.minValue; k <= (int) spec.maxValue; k += std::max (1, (int) (spec.maxValue - spec.minValue) / 20))
        {
            // resolve turns the whole number, as text, into the normalised value that a control
            // sets for it.
            const float knob = ParameterValue::resolve (spec.name, std::to_string (k)).normalised;
            // Each knob value and its float neighbours on either side are added; the upper
            // neighbour is clamped so that no value goes above 1.
            values.insert (values.end(), { knob, std::nextafter (knob, 0.0f), std::min (1.0f, std::nextafter (knob, 2.0f)) });
        }
    }

    return values;
}

void expectRoundTrip (const PresetDescription& preset)
{
    const auto text = preset.toText();
    PresetDescription back;
    std::string error;
    // On failure the text is printed, so the line that lost precision can be seen.
    ASSERT_TRUE (PresetDescription::parse (text, back, error)) << error << "\n"
                                                               << text;
    EXPECT_EQ (back.name, preset.name);

    // Every parameter is compared, not just the one that was set, so a stray change to another
    // parameter also fails.
    for (int i = 0; i < ParameterTable::numParameters; ++i)
        EXPECT_TRUE (sameBits (back.normalisedValues[(size_t) i], preset.normalisedValues[(size_t) i]))
            << ParameterTable::spec (i).name << ": " << preset.normalisedValues[(size_t) i] << " came back as " << back.normalisedValues[(size_t) i] << "\n"
            << text;
}
} // namespace

TEST (PresetDescription, AtItsDefaultsIsOnlyItsName)
{
    EXPECT_EQ (PresetDescription().toText(), "name: Init\n");
}

TEST (PresetDescription, DescribesValuesInUnitsAndValueTexts)
{
    struct Case
    {
        const char* written;
        const char* described;
    };

    // The left side is parsed and the right side is what toText writes. Units are appended, value
    // texts are brought to their own case ("lfo 1" becomes "LFO 1"), a unit in the input is
    // accepted, and a value between control steps is written exactly, with its value text after
    // "#".
    const Case cases[] = {
        { "Filter1_Cutoff = 800", "Filter1_Cutoff = 800 Hz" },
        { "Global_Gain = -4", "Global_Gain = -4 dB" },
        { "Buffer1_Ratio = -0.5", "Buffer1_Ratio = -0.5" },
        { "Buffer1_Size = 250", "Buffer1_Size = 250 ms" },
        { "Buffer1_Repeats = 6", "Buffer1_Repeats = 6" },
        { "LFO1_Rate = 0.25 Hz", "LFO1_Rate = 0.25 Hz" },
        { "Mixer1_SourceA = lfo 1", "Mixer1_SourceA = LFO 1" },
        { "LFO2_Wave = S&H", "LFO2_Wave = S&H" },
        { "LFO1_SyncedRate = 1/8D", "LFO1_SyncedRate = 1/8D" },
        { "LFO1_Sync = On", "LFO1_Sync = On" },
        // Between the values a control sets (as RANDOM leaves them): exact, value text beside.
        { "LFO1_Wave = 2.5", "LFO1_Wave = 2.5  # SawU" },
        { "Buffer1_Size = 437.25", "Buffer1_Size = 437.25 ms" },
        // Exactly 5 is an ulp below the knob's 5: the engine reads 4, and so does the text.
        { "Buffer1_Repeats = 5.0", "Buffer1_Repeats = 4.9999997" },
    };

    for (const auto& c : cases)
    {
        PresetDescription preset;
        std::string error;
        ASSERT_TRUE (PresetDescription::parse (std::string ("name: P\n") + c.written + "\n", preset, error)) << error;
        EXPECT_EQ (preset.toText(), std::string ("name: P\n") + c.described + "\n") << c.written;
        // Each described form must also parse back to the same bits.
        expectRoundTrip (preset);
    }
}

TEST (PresetDescription, RoundTripsAwkwardValuesOfEveryParameterBitForBit)
{
    for (int i = 0; i < ParameterTable::numParameters; ++i)
    {
        for (const float value : awkwardValuesOf (i))
        {
            PresetDescription preset;
            preset.normalisedValues[(size_t) i] = value;
            expectRoundTrip (preset);

            // Stops at the first failing value, because one loss of precision would otherwise
            // repeat for many values.
            if (::testing::Test::HasFailure())
                return;
        }
    }
}

TEST (PresetDescription, RoundTripsRandomisedPresetsBitForBit)
{
    // A fixed seed gives the same 300 presets on every run, so a failure can be reproduced.
    std::mt19937 random (20261213);

    for (int round = 0; round < 300 && ! ::testing::Test::HasFailure(); ++round)
    {
        PresetDescription preset;
        preset.name = "Random " + std::to_string (round);

        for (int i = 0; i < ParameterTable::numParameters; ++i)
        {
            const auto awkward = awkwardValuesOf (i);

            // About one parameter in four keeps its default, one in four takes an awkward value,
            // and half take an arbitrary float.
            switch (random() % 4)
            {
                case 0:
                    break; // default
                case 1:
                    preset.normalisedValues[(size_t) i] = awkward[random() % awkward.size()];
                    break;
                // A 24-bit mantissa below 2^24 times 2^(-24-k) always stays below 1: a mantissa of
                // 0x800000 gives 0.5 when k is 0, and 2^-40 when k is 39.
                default:
                    // Any float in 0 to 1, down to the smallest, by its bits.
                    preset.normalisedValues[(size_t) i] = std::ldexp ((float) (random() & 0xffffff), -24 - (int) (random() % 40));
            }
        }

        expectRoundTrip (preset);
    }
}
