/*
 * Tests ParameterTextReader::read, which turns typed text for a parameter index into a normalised
 * value or an error message. Good cases store the result in a freshly set-up record and format it
 * back, so each checks the whole path from typed text to shown text. Error cases compare the exact
 * message. The last test reads back every whole number and list item of every stepped row.
 */
#include "params/ParameterTextReader.h"
#include "params/ParameterTable.h"
#include "params/ParameterText.h"
#include "params/PluginParameter.h"
#include <gtest/gtest.h>

namespace
{
// These are the table indices the cases use; filter1Cutoff matches indexOf("Filter1_Cutoff") in
// the table tests.
constexpr int buffer1Size = 0, buffer1Repeats = 1, buffer1Ratio = 2, filter1Cutoff = 7, crusher1Bits = 12;
constexpr int dryWet = 18, globalGain = 19, lfo1Wave = 20, lfo1Sync = 23, lfo1SyncedRate = 24, mixer1SourceA = 40;

void setUp (PluginParameter& record, int index)
{
    const auto& s = ParameterTable::spec (index);
    record.setup (s);
}

/** The value text a parameter shows once the normalised value is stored. */
std::string textAfterStoring (int index, float normalised)
{
    PluginParameter record;
    setUp (record, index);
    record.setNormalised (normalised);
    // The text comes from the real value after storing, so it also checks the curve conversion of
    // the read result.
    return ParameterText::format (ParameterTable::spec (index), record.getRealValue());
}
} // namespace

// Units are matched in any case: Hz, kHz or k, dB with a sign, % with or without a space, and ms
// or s, so 0.25 s reads as 250 ms. Lists accept a name in any case, or a bare whole number that
// selects that item, so 5 gives Filter 2.
TEST (ParameterTextReader, ReadsNumbersInTheParametersUnitsAndListItemsByName)
{
    struct Case
    {
        int index;
        const char* typed;
        const char* shows; // the value text once stored
    };

    const Case cases[] = {
        { filter1Cutoff, "2000", "2000.00 Hz" },
        { filter1Cutoff, "2000 Hz", "2000.00 Hz" },
        { filter1Cutoff, " 2000hz ", "2000.00 Hz" },
        { filter1Cutoff, "2 kHz", "2000.00 Hz" },
        { filter1Cutoff, "2.5 KHZ", "2500.00 Hz" },
        { filter1Cutoff, "2k", "2000.00 Hz" },
        { filter1Cutoff, "20", "20.00 Hz" }, // both ends of the range
        { filter1Cutoff, "11 kHz", "11000.00 Hz" },
        { globalGain, "-6 dB", "-6.00 dB" },
        { globalGain, "-6", "-6.00 dB" },
        { globalGain, "+6db", "6.00 dB" },
        { globalGain, "-70", "-70.00 dB" },
        { dryWet, "50 %", "50.00 %" },
        { dryWet, "50%", "50.00 %" },
        { dryWet, "12.5", "12.50 %" },
        { buffer1Ratio, "-1.5", "-1.50 " },
        { buffer1Size, "150", "150 ms" },
        { buffer1Size, "150 ms", "150 ms" },
        { buffer1Size, "150 ms", "150 ms" },
        { buffer1Size, "0.25 s", "250 ms" },
        { buffer1Size, "1 s", "1000 ms" },
        { buffer1Size, "150.6", "150 ms" }, // taken exactly; the engine truncates, as everywhere
        { buffer1Repeats, "3", "3  " },
        { crusher1Bits, "8", "8 " },
        { mixer1SourceA, "Crusher 1", "Crusher 1" },
        { mixer1SourceA, "lfo 4", "LFO 4" },
        { mixer1SourceA, "Multiplier 2", "Multiplier 2" },
        { mixer1SourceA, "None", "None" },
        { mixer1SourceA, "5", "Filter 2" }, // a list's whole number, as the tools write it
        { lfo1Wave, "Sin", "Sin" },
        { lfo1Wave, "s&h", "S&H" },
        { lfo1SyncedRate, "1/16", "1/16" },
        { lfo1SyncedRate, "1/4d", "1/4D" },
        { lfo1SyncedRate, "8 BARS", "8 bars" },
        { lfo1Sync, "on", "On" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (ParameterTable::spec (c.index).name + " '" + c.typed + "'");
        const auto result = ParameterTextReader::read (c.index, c.typed, ParameterTextReader::defaultTempo);
        ASSERT_TRUE (result.ok()) << result.error;
        // The check compares shown text, not raw values, so rounding in storage and formatting is
        // part of it.
        EXPECT_EQ (textAfterStoring (c.index, result.normalised), c.shows);
    }
}

// Empty or blank text asks for a value. "nan", "inf" and "1e999" all count as not a number. "2,5"
// is refused with the unit message, so the comma is not read as a decimal point. Range messages
// use the parameter's own unit, and Repeats shows no unit. Indices -1 and numParameters give "No
// such parameter".
TEST (ParameterTextReader, SaysWhyATextGivesNoValue)
{
    struct Case
    {
        int index;
        const char* typed;
        const char* error;
    };

    const Case cases[] = {
        { filter1Cutoff, "", "Type a value" },
        { filter1Cutoff, "   ", "Type a value" },
        { filter1Cutoff, "abc", "Not a number" },
        { filter1Cutoff, "nan", "Not a number" },
        { filter1Cutoff, "inf", "Not a number" },
        { filter1Cutoff, "1e999", "Not a number" },
        { filter1Cutoff, "2,5", "Use Hz or kHz" },
        { filter1Cutoff, "2000 dB", "Use Hz or kHz" },
        { filter1Cutoff, "10", "Out of range: 20 to 11000 Hz" },
        { filter1Cutoff, "12 kHz", "Out of range: 20 to 11000 Hz" },
        { globalGain, "7 dB", "Out of range: -70 to 6 dB" },
        { globalGain, "-6 Hz", "Use dB" },
        { dryWet, "101", "Out of range: 0 to 100 %" },
        { buffer1Size, "2 s", "Out of range: 1 to 1000 ms" },
        { buffer1Size, "0.5", "Out of range: 1 to 1000 ms" },
        { buffer1Size, "150 Hz", "Use ms or s" },
        { buffer1Ratio, "1 %", "Takes no unit" },
        { buffer1Repeats, "129", "Out of range: 1 to 128" },
        { mixer1SourceA, "LFO 5", "Not one of its values" },
        { mixer1SourceA, "18", "Out of range: 0 to 17" },
        { lfo1SyncedRate, "1/3", "Not one of its values" },
        { -1, "1", "No such parameter" },
        { ParameterTable::numParameters, "1", "No such parameter" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::to_string (c.index) + " '" + c.typed + "'");
        EXPECT_EQ (ParameterTextReader::read (c.index, c.typed, ParameterTextReader::defaultTempo).error, c.error);
    }
}

TEST (ParameterTextReader, EveryWholeNumberAndItemReadsBackAsItself)
{
    // The squared curve of Repeats lands some whole numbers a hair below themselves.
    for (int i = 0; i < ParameterTable::numParameters; ++i)
    {
        const auto& spec = ParameterTable::spec (i);

        if (! spec.isStepped())
            continue;

        for (int k = (int) spec.minValue; k <= (int) spec.maxValue; ++k)
        {
            // Integer rows are typed as plain digits, and list rows as their formatted item name.
            const auto text = spec.kind == ParameterKind::integer ? std::to_string (k) : ParameterText::format (spec, (float) k);
            const auto result = ParameterTextReader::read (i, text, ParameterTextReader::defaultTempo);
            ASSERT_TRUE (result.ok()) << spec.name << " '" << text << "': " << result.error;

            PluginParameter record;
            setUp (record, i);
            record.setNormalised (result.normalised);
            // Reading, storing and truncating must give exactly k back.
            EXPECT_EQ (record.getWholeValue(), k) << spec.name << " '" << text << "'";
        }
    }
}
