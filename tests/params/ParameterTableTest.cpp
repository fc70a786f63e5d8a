/*
 * Tests the parameter table and the code built on it: each index's kind and range, the modulation
 * source and depth pairs, module ownership, source numbering, defaults under each curve, value
 * text and typed-text reading. Parameters sets up one PluginParameter per table row, so record
 * behaviour can be checked against the specs. Most checks walk every row or every routing rather
 * than sampling, so a table edit that breaks a pairing or a range fails at once.
 */
#include "params/ParameterTable.h"
#include "params/ParameterText.h"
#include "params/ParameterTextReader.h"
#include "params/PluginParameter.h"
#include "params/Source.h"
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <set>
#include <type_traits>

namespace
{
/** Records set up from the table, as the processor does. */
struct Parameters
{
    // Sets up the records in index order from their own specs, so records[i] always matches
    // spec(i).
    Parameters()
    {
        for (int i = 0; i < ParameterTable::numParameters; ++i)
        {
            const auto& s = ParameterTable::spec (i);
            records[(size_t) i].setup (s);
        }
    }

    PluginParameter& operator[] (int i) { return records[(size_t) i]; }
    // Formats from the record's real value, so the text shows what the record holds after its
    // curve conversion.
    std::string text (int i) { return ParameterText::format (ParameterTable::spec (i), records[(size_t) i].getRealValue()); }

    std::array<PluginParameter, ParameterTable::numParameters> records;
};

// Collects, by a linear scan, every index whose spec has the given kind.
std::set<int> indicesOfKind (ParameterKind kind)
{
    std::set<int> result;
    for (int i = 0; i < ParameterTable::numParameters; ++i)
        if (ParameterTable::spec (i).kind == kind)
            result.insert (i);
    return result;
}
} // namespace

// Selectors are the mixer and multiplier source inputs: 40 to 55 without 42, 45, 48 and 51. They
// also include every even index from 56 to 130, which a later test names as the ModSrc half of
// each modulation pair.
TEST (ParameterTable, KindsCoverExactlyTheDocumentedIndices)
{
    std::set<int> selectors { 40, 41, 43, 44, 46, 47, 49, 50, 52, 53, 54, 55 };
    for (int i = 56; i <= 130; i += 2)
        selectors.insert (i);

    EXPECT_EQ (indicesOfKind (ParameterKind::integer), (std::set<int> { 0, 1, 3, 4, 12, 13, 15, 16 }));
    EXPECT_EQ (indicesOfKind (ParameterKind::onOff), (std::set<int> { 22, 23, 27, 28, 32, 33, 37, 38 }));
    EXPECT_EQ (indicesOfKind (ParameterKind::wave), (std::set<int> { 20, 25, 30, 35 }));
    EXPECT_EQ (indicesOfKind (ParameterKind::syncedRate), (std::set<int> { 24, 29, 34, 39 }));
    EXPECT_EQ (indicesOfKind (ParameterKind::sourceSelector), selectors);
    // 132 rows minus 24 integer, on/off, wave and synced-rate rows, minus 12 + 38 = 50 selectors,
    // leaves 58 continuous rows.
    EXPECT_EQ (indicesOfKind (ParameterKind::continuous).size(), 132u - 8 - 8 - 4 - 4 - selectors.size());

    // Every selector spans 0 to 17, one whole value per source number.
    for (int i : selectors)
    {
        EXPECT_EQ (ParameterTable::spec (i).minValue, 0.0f) << i;
        EXPECT_EQ (ParameterTable::spec (i).maxValue, 17.0f) << i;
    }
}

// A parameter index must never pass for a routing number.
static_assert (! std::is_convertible_v<int, ModRouting>);

// Each row's modulation field must equal routingOf for its index, and modulationTarget must lead
// back to that row. Indices outside the table have no routing.
TEST (ParameterTable, EveryModulationSlotPointsBackToItsRow)
{
    std::set<int> routings;

    for (int i = 0; i < ParameterTable::numParameters; ++i)
    {
        const auto& row = ParameterTable::spec (i);
        EXPECT_EQ (row.modulation, ParameterTable::routingOf (i)) << row.name;

        if (! row.modulation)
            continue;

        EXPECT_EQ (ParameterTable::modulationTarget (*row.modulation), i) << row.name;
        EXPECT_FALSE (row.caption.empty()) << row.name; // the patch view lists every routing
        routings.insert (*row.modulation);
    }

    // The count of distinct routings together with a smallest of 0 and a largest of N - 1 proves
    // they are exactly 0 to N - 1 with no gaps and no repeats.
    ASSERT_EQ (routings.size(), (size_t) ParameterTable::numModulationTargets);
    EXPECT_EQ (*routings.begin(), 0);
    EXPECT_EQ (*routings.rbegin(), ParameterTable::numModulationTargets - 1);

    for (int outside : { -1, ParameterTable::numParameters })
        EXPECT_FALSE (ParameterTable::routingOf (outside)) << outside;
}

// Names must be unique across all 132 rows. Routing k owns rows 56 + 2k and 57 + 2k, named after
// its target with ModSrc and ModDepth; for k = 0 the target is Buffer1_Size. indexOf matches names
// case-sensitively.
TEST (ParameterTable, NamesAreUniqueAndModulationPairsNamedAfterTheirTargets)
{
    std::set<std::string> names;
    for (const auto& s : ParameterTable::specs())
        names.insert (s.name);
    EXPECT_EQ (names.size(), 132u);

    for (int k = 0; k < ParameterTable::numModulationTargets; ++k)
    {
        const auto& target = ParameterTable::spec (ParameterTable::modulationTarget (ModRouting (k))).name;
        EXPECT_EQ (ParameterTable::spec (56 + 2 * k).name, target + "ModSrc");
        EXPECT_EQ (ParameterTable::spec (57 + 2 * k).name, target + "ModDepth");
        EXPECT_EQ (ParameterTable::spec (57 + 2 * k).unit, "%");
    }

    EXPECT_EQ (ParameterTable::spec (56).name, "Buffer1_SizeModSrc");
    EXPECT_EQ (ParameterTable::spec (57).name, "Buffer1_SizeModDepth");
    EXPECT_EQ (ParameterTable::spec (94).name, "LFO1_WaveModSrc");
    EXPECT_EQ (ParameterTable::spec (116).name, "Mixer4_MixModSrc");
    EXPECT_EQ (ParameterTable::spec (117).name, "Mixer4_MixModDepth");
    EXPECT_EQ (ParameterTable::spec (131).name, "Dry_Wet_InputLevel");
    EXPECT_EQ (ParameterTable::indexOf ("Filter1_Cutoff"), 7);
    EXPECT_EQ (ParameterTable::indexOf ("filter1_cutoff"), -1);
}

// Modulation slots report their target's module, and audio inputs such as 118 and 127 report the
// module they feed.
TEST (ParameterTable, EveryParameterBelongsToTheModuleOfItsPanel)
{
    struct Case
    {
        int index;
        ModuleId module;
        const char* name;
    };

    // Controls, switches, selectors, modulation slots (their target's module) and audio
    // inputs (the module they feed).
    const Case cases[] = {
        { 0, ModuleId::buffer1, "Buffer 1" },
        { 5, ModuleId::buffer2, "Buffer 2" },
        { 7, ModuleId::filter1, "Filter 1" },
        { 17, ModuleId::crusher2, "Crusher 2" },
        { 18, ModuleId::output, "Output" },
        { 19, ModuleId::output, "Output" },
        { 23, ModuleId::lfo1, "LFO 1" },
        { 39, ModuleId::lfo4, "LFO 4" },
        { 40, ModuleId::mixer1, "Mixer 1" },
        { 51, ModuleId::mixer4, "Mixer 4" },
        { 52, ModuleId::multiplier1, "Multiplier 1" },
        { 55, ModuleId::multiplier2, "Multiplier 2" },
        { 57, ModuleId::buffer1, "Buffer 1" },
        { 93, ModuleId::output, "Output" },
        { 101, ModuleId::lfo2, "LFO 2" },
        { 117, ModuleId::mixer4, "Mixer 4" },
        { 118, ModuleId::buffer1, "Buffer 1" },
        { 127, ModuleId::crusher1, "Crusher 1" },
        { 131, ModuleId::output, "Output" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.index);
        EXPECT_EQ (ParameterTable::moduleOf (c.index), c.module);
        EXPECT_EQ (ParameterTable::moduleName (c.module), c.name);
    }

    // The name is the group hosts show, so it is the row's module text; every module owns rows.
    std::set<int> modulesWithRows;

    // The set of moduleIds must reach numModules distinct values, which proves every module owns
    // at least one row.
    for (const auto& s : ParameterTable::specs())
    {
        EXPECT_EQ (s.module, ParameterTable::moduleName (s.moduleId)) << s.name;
        modulesWithRows.insert ((int) s.moduleId);
    }

    EXPECT_EQ (modulesWithRows.size(), (size_t) numModules);

    // Indices -1 and 132 fall outside the table and have no module, and an out-of-range ModuleId
    // has an empty name.
    EXPECT_EQ (ParameterTable::moduleOf (-1), std::nullopt);
    EXPECT_EQ (ParameterTable::moduleOf (132), std::nullopt);
    EXPECT_EQ (ParameterTable::moduleName (ModuleId (numModules)), "");
    EXPECT_EQ (ParameterTable::moduleName (ModuleId (-1)), "");
}

// Source number and module must convert both ways and agree in name. None and Input have no
// module, and Output maps back to Src_None.
TEST (ParameterTable, EverySourceIsWrittenByTheModuleOfTheSameName)
{
    // A source selector's value text names a module; the module behind the number must
    // be that one, and the module's source must be that number again.
    for (int s = 0; s < numSources; ++s)
    {
        SCOPED_TRACE (ParameterText::sourceName (s));
        const auto module = moduleOfSource (s);

        if (s == Src_None || s == Src_Input)
        {
            EXPECT_EQ (module, std::nullopt);
            continue;
        }

        ASSERT_TRUE (module.has_value());
        EXPECT_EQ (ParameterTable::moduleName (*module), ParameterText::sourceName (s));
        EXPECT_EQ (sourceOf (*module), s);
    }

    EXPECT_EQ (sourceOf (ModuleId::output), Src_None); // the Output writes no source
    EXPECT_EQ (moduleOfSource (-1), std::nullopt);
    EXPECT_EQ (moduleOfSource (numSources), std::nullopt);
}

// A routing whose target is an LFO's Rate reports that LFO. With sync on, it moves that LFO's
// synced-rate row and names its LFOn_Sync switch, both in the Rate's module. Every other routing
// has no switch (-1) and moves its target either way.
TEST (ParameterTable, ASyncedLfoRateIsModulatedOnItsSyncedRate)
{
    for (int k = 0; k < ParameterTable::numModulationTargets; ++k)
    {
        const ModRouting routing (k);
        const int target = ParameterTable::modulationTarget (routing);
        SCOPED_TRACE (ParameterTable::spec (target).name);
        EXPECT_EQ (ParameterTable::modulatedParameter (routing, false), target);

        int lfoOfTarget = -1;

        for (int n = 0; n < ParamIndex::numLfos; ++n)
            if (target == ParamIndex::lfoRate (n))
                lfoOfTarget = n;

        EXPECT_EQ (ParameterTable::lfoOfRateRouting (routing), lfoOfTarget);

        if (lfoOfTarget < 0)
        {
            EXPECT_EQ (ParameterTable::modulationSyncSwitch (routing), -1);
            EXPECT_EQ (ParameterTable::modulatedParameter (routing, true), target);
            continue;
        }

        // The switch and the synced rate are those of the same LFO as the Rate.
        const int moved = ParameterTable::modulatedParameter (routing, true);
        const int sync = ParameterTable::modulationSyncSwitch (routing);
        EXPECT_EQ (ParameterTable::spec (moved).kind, ParameterKind::syncedRate);
        EXPECT_EQ (ParameterTable::spec (sync).name, "LFO" + std::to_string (lfoOfTarget + 1) + "_Sync");
        EXPECT_EQ (ParameterTable::moduleOf (moved), ParameterTable::moduleOf (target));
        EXPECT_EQ (ParameterTable::moduleOf (sync), ParameterTable::moduleOf (target));
    }
}

// Worked defaults: a proportional row with range 1 to 1000 and default 150 sits at 149/999.
// Squared Repeats, range 1 to 128 and default 3, sits at sqrt(2/127) ≈ 0.125491. Root gain, range
// -70 to 6 and default 0, sits at (70/76)² ≈ 0.848338. A selector defaulting to 6 sits at 6/17.
TEST (ParameterTable, DefaultsFollowTheCurves)
{
    Parameters p;

    struct Case
    {
        int index;
        float normalised;
        float real;
    };

    const Case cases[] = {
        { 0, 149.0f / 999.0f, 150.0f }, // proportional
        { 1, std::sqrt (2.0f / 127.0f), 3.0f }, // squared
        { 2, 0.75f, 1.0f },
        { 7, 1.0f, 11000.0f },
        { 19, (70.0f / 76.0f) * (70.0f / 76.0f), 0.0f }, // root
        { 21, std::sqrt (1.0f / 40.0f), 1.0f },
        { 24, 11.0f / 17.0f, 11.0f },
        { 40, 6.0f / 17.0f, 6.0f },
        { 41, 7.0f / 17.0f, 7.0f },
        { 42, 0.5f, 50.0f },
        { 118, 1.0f / 17.0f, 1.0f },
        { 122, 2.0f / 17.0f, 2.0f },
        { 128, 5.0f / 17.0f, 5.0f },
        { 130, 12.0f / 17.0f, 12.0f },
        { 131, 1.0f, 100.0f },
    };

    for (const auto& c : cases)
    {
        EXPECT_FLOAT_EQ (p[c.index].getHostValue(), c.normalised) << c.index;
        EXPECT_NEAR (p[c.index].getRealValue(), c.real, 1.0e-3f) << c.index;
    }

    // These pin the curve results to 1e-6 as absolute numbers, not only as the same float
    // expression.
    EXPECT_NEAR (p[1].getHostValue(), 0.125491, 1.0e-6);
    EXPECT_NEAR (p[19].getHostValue(), 0.848338, 1.0e-6);
    EXPECT_NEAR (p[21].getHostValue(), 0.158114, 1.0e-6);
    EXPECT_EQ (p[1].getWholeValue(), 3);
    EXPECT_EQ (p[0].getWholeValue(), 150);
}

// A record never set up reads name "Parameter", controller -1, not armed and host value 0. A
// default of 20 outside the range 0 to 10 still leaves the normalised default at 0.5 and the real
// value at 5.
TEST (PluginParameter, NewRecordIsNeutralAndSetupKeepsDefaultWhenOutOfRange)
{
    PluginParameter p;
    EXPECT_EQ (p.getName(), "Parameter");
    EXPECT_EQ (p.getCcNumber(), -1);
    EXPECT_FALSE (p.isLearnArmed());
    EXPECT_EQ (p.getHostValue(), 0.0f);

    p.setup (0.0f, 10.0f, 5.0f, false, "A", "", false, false);
    EXPECT_FLOAT_EQ (p.getDefaultNormalised(), 0.5f);
    p.setup (0.0f, 10.0f, 20.0f, false, "A", "", false, false);
    EXPECT_FLOAT_EQ (p.getDefaultNormalised(), 0.5f);
    EXPECT_FLOAT_EQ (p.getRealValue(), 5.0f);
}

// Values outside [0, 1], NaN and infinity leave the host value untouched. Cutoff ranges 20 to
// 11000 Hz, and 0.5 gives 20 + 0.25 × 10980 = 2765 Hz, so the cutoff curve squares the normalised
// value.
TEST (PluginParameter, SetNormalisedRejectsOutOfRangeAndNaN)
{
    Parameters p;
    const float before = p[7].getHostValue();

    for (float bad : { 1.5f, -0.01f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity() })
    {
        p[7].setNormalised (bad);
        EXPECT_EQ (p[7].getHostValue(), before);
    }

    p[7].setNormalised (0.0f);
    EXPECT_EQ (p[7].getRealValue(), 20.0f);
    EXPECT_EQ (p.text (7), "20.00 Hz");

    p[7].setNormalised (0.5f);
    EXPECT_EQ (p[7].getRealValue(), 2765.0f);
    EXPECT_EQ (p.text (7), "2765.00 Hz");
}

// The normalised value stored must read back bit for bit on proportional, squared, root and
// selector rows, not recomputed from the real value.
TEST (PluginParameter, HostValueReadsBackExactly)
{
    Parameters p;

    for (int i : { 0, 1, 7, 19, 40 })
        for (float v : { 0.0f, 1.0e-7f, 0.1f, 0.333333343f, 0.5f, 0.999999f, 1.0f })
        {
            p[i].setNormalised (v);
            EXPECT_EQ (p[i].getHostValue(), v);
        }
}

// Selector 40 at 0.999 gives 16.98 and shows "Multiplier 1", not "Multiplier 2", so list items
// truncate rather than round. Continuous rows with no unit keep a trailing space, and Repeats
// shows two.
TEST (ParameterText, ExamplesOfEveryKind)
{
    Parameters p;

    struct Case
    {
        int index;
        float normalised; // negative: leave at default
        const char* text;
    };

    const Case cases[] = {
        { 7, -1.0f, "11000.00 Hz" },
        { 19, -1.0f, "0.00 dB" },
        { 19, 0.0f, "-70.00 dB" },
        { 19, 1.0f, "6.00 dB" },
        { 2, -1.0f, "1.00 " },
        { 2, 0.0f, "-2.00 " },
        { 0, -1.0f, "150 ms" },
        { 1, -1.0f, "3  " },
        { 1, 1.0f, "128  " },
        { 12, -1.0f, "16 " },
        { 40, 11.0f / 17.0f, "LFO 4" },
        { 40, 0.999f, "Multiplier 1" },
        { 40, 1.0f, "Multiplier 2" },
        { 40, 0.0f, "None" },
        { 24, -1.0f, "1/16" },
        { 24, 0.0f, "8 bars" },
        { 24, 1.0f, "1/128" },
        { 23, 0.0f, "Off" },
        { 23, 1.0f, "On" },
        { 20, -1.0f, "Sin" },
        { 20, 1.0f, "S&H" },
        { 57, 0.5f, "50.00 %" },
    };

    for (const auto& c : cases)
    {
        // A fresh set for every case keeps one case's edit from leaking into the next.
        Parameters fresh;
        if (c.normalised >= 0.0f)
            fresh[c.index].setNormalised (c.normalised);
        EXPECT_EQ (fresh.text (c.index), c.text) << c.index << " at " << c.normalised;
    }
}

// 0.125 and -0.125 both show 0.13 in magnitude, and -0.001 keeps its minus sign as "-0.00".
TEST (ParameterText, TwoDecimalsRoundHalfUpAndKeepTheMinusSign)
{
    ParameterSpec ratio = ParameterTable::spec (2);
    EXPECT_EQ (ParameterText::format (ratio, -0.001f), "-0.00 ");
    EXPECT_EQ (ParameterText::format (ratio, 0.125f), "0.13 ");
    EXPECT_EQ (ParameterText::format (ratio, -0.125f), "-0.13 ");
    EXPECT_EQ (ParameterText::format (ratio, 0.0f), "0.00 ");

    // Whole numbers outside a list give the empty string.
    EXPECT_EQ (ParameterText::format (ParameterTable::spec (20), 6.0f), "");
    EXPECT_EQ (ParameterText::format (ParameterTable::spec (40), 18.0f), "");
    EXPECT_EQ (ParameterText::format (ParameterTable::spec (24), -1.0f), "");
}

// The reader matches list names in any case, as in "multiplier 2". Out-of-range numbers, wrong
// units, text and "nan" give no value.
TEST (ParameterText, ParsesNumbersUnitsAndNames)
{
    struct Case
    {
        int index;
        const char* text;
        std::optional<float> real;
    };

    const Case cases[] = {
        { 7, "800", 800.0f },
        { 7, "800 Hz", 800.0f },
        { 7, " 2765.5Hz ", 2765.5f },
        { 7, "10", std::nullopt }, // below the range
        { 7, "abc", std::nullopt },
        { 7, "800 dB", std::nullopt },
        { 7, "nan", std::nullopt },
        { 40, "LFO 1", (float) Src_Lfo1 },
        { 40, "multiplier 2", (float) Src_Multiplier2 },
        { 40, "5", 5.0f },
        { 20, "S&H", 5.0f },
        { 24, "1/4D", 6.0f },
        { 23, "On", 1.0f },
        { 0, "150", 150.0f },
    };

    // Typed values are read by the one reader; the value in units it read is compared.
    for (const auto& c : cases)
    {
        const auto read = ParameterTextReader::read (c.index, c.text, ParameterTextReader::defaultTempo);
        EXPECT_EQ (read.ok() ? std::optional<float> ((float) read.real) : std::nullopt, c.real) << c.index << " '" << c.text << "'";
    }
}

TEST (ParameterTable, EveryWholeValueSurvivesTheEditorsConversion)
{
    // Editor controls write whole number k as (k - min) / (max - min); truncating the
    // resulting real value must give k back. Repeats is edited with a float knob on its
    // squared curve, so it is not converted this way.
    Parameters p;

    for (int i = 0; i < ParameterTable::numParameters; ++i)
    {
        const auto& s = ParameterTable::spec (i);
        // Skips continuous rows and the squared Repeats row; only proportional stepped rows are
        // written by the editor as a linear fraction.
        if (! s.isStepped() || s.curve != ParameterCurve::proportional)
            continue;

        for (int k = (int) s.minValue; k <= (int) s.maxValue; ++k)
        {
            // For example, selector value 5 is written as 5/17.
            p[i].setNormalised (((float) k - s.minValue) / (s.maxValue - s.minValue));
            ASSERT_EQ (p[i].getWholeValue(), k) << s.name;
        }
    }
}
