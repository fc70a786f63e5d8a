#include "ParameterTable.h"
#include "Source.h"

namespace
{
using K = ParameterKind;
using C = ParameterCurve;

// The parameters that carry a modulation slot, in slot order.
constexpr int modulationTargets[ParameterTable::numModulationTargets] = {
    0,
    1,
    2,
    3,
    4,
    5,
    6,
    7,
    8,
    9,
    10,
    11,
    12,
    13,
    14,
    15,
    16,
    17,
    18, // modules and Dry_Wet
    20,
    21,
    25,
    26,
    30,
    31,
    35,
    36, // LFO waves and rates
    42,
    45,
    48,
    51 // Mixer mixes
};

ParameterSpec percent (std::string name, float def) { return { std::move (name), K::continuous, "%", 0.0f, 100.0f, def, C::proportional }; }
ParameterSpec selector (std::string name, int def) { return { std::move (name), K::sourceSelector, "", 0.0f, 17.0f, (float) def, C::proportional }; }

std::array<ParameterSpec, ParameterTable::numParameters> buildTable()
{
    std::array<ParameterSpec, ParameterTable::numParameters> t;
    int i = 0;
    std::string module;
    auto add = [&] (ParameterSpec s)
    {
        s.module = module;
        t[(size_t) i++] = std::move (s);
    };

    for (int b = 1; b <= 2; ++b)
    {
        const auto n = "Buffer" + std::to_string (b);
        module = "Buffer " + std::to_string (b);
        add ({ n + "_Size", K::integer, "Ms", 1.0f, 1000.0f, b == 1 ? 150.0f : 300.0f, C::proportional });
        add ({ n + "_Repeats", K::integer, " ", 1.0f, 128.0f, 3.0f, C::squared });
        add ({ n + "_Ratio", K::continuous, "", -2.0f, 2.0f, 1.0f, C::proportional });
    }

    for (int f = 1; f <= 2; ++f)
    {
        const auto n = "Filter" + std::to_string (f);
        module = "Filter " + std::to_string (f);
        add (percent (n + "_Morph", 0.0f));
        add ({ n + "_Cutoff", K::continuous, "Hz", 20.0f, 11000.0f, 11000.0f, C::squared });
        add (percent (n + "_Resonance", 0.0f));
    }

    for (int c = 1; c <= 2; ++c)
    {
        const auto n = "Crusher" + std::to_string (c);
        module = "Crusher " + std::to_string (c);
        add ({ n + "_Bits", K::integer, "", 1.0f, 16.0f, 16.0f, C::proportional });
        add ({ n + "_Rate", K::integer, "", 1.0f, 64.0f, 1.0f, C::proportional });
        add (percent (n + "_Mix", 0.0f));
    }

    module = "Output";
    add (percent ("Dry_Wet", 50.0f));
    add ({ "Global_Gain", K::continuous, "dB", -70.0f, 6.0f, 0.0f, C::root });

    for (int l = 1; l <= 4; ++l)
    {
        const auto n = "LFO" + std::to_string (l);
        module = "LFO " + std::to_string (l);
        add ({ n + "_Wave", K::wave, "", 0.0f, 5.0f, 0.0f, C::proportional });
        add ({ n + "_Rate", K::continuous, "Hz", 0.0f, 40.0f, 1.0f, C::squared });
        add ({ n + "_Rate_Multiply", K::onOff, "", 0.0f, 1.0f, 0.0f, C::proportional });
        add ({ n + "_Sync", K::onOff, "", 0.0f, 1.0f, 0.0f, C::proportional });
        add ({ n + "_SyncedRate", K::syncedRate, "", 0.0f, 17.0f, 11.0f, C::proportional });
    }

    for (int m = 1; m <= 4; ++m)
    {
        const auto n = "Mixer" + std::to_string (m);
        module = "Mixer " + std::to_string (m);
        add (selector (n + "_SourceA", m == 1 ? Src_Crusher1 : Src_None));
        add (selector (n + "_SourceB", m == 1 ? Src_Crusher2 : Src_None));
        add (percent (n + "_Mix", m == 1 ? 50.0f : 0.0f));
    }

    for (int m = 1; m <= 2; ++m)
    {
        const auto n = "Multiplier" + std::to_string (m);
        module = "Multiplier " + std::to_string (m);
        add (selector (n + "_SourceA", Src_None));
        add (selector (n + "_SourceB", Src_None));
    }

    for (int target : modulationTargets)
    {
        const auto n = t[(size_t) target].name;
        module = t[(size_t) target].module;
        add (selector (n + "ModSrc", Src_None));
        add (percent (n + "ModDepth", 0.0f));
    }

    struct Input
    {
        const char* prefix;
        const char* module;
        int source;
    };

    const Input routing[] = {
        { "Buffer1", "Buffer 1", Src_Input },
        { "Buffer2", "Buffer 2", Src_Input },
        { "Filter1", "Filter 1", Src_Buffer1 },
        { "Filter2", "Filter 2", Src_Buffer2 },
        { "Crusher1", "Crusher 1", Src_Filter1 },
        { "Crusher2", "Crusher 2", Src_Filter2 },
        { "Dry_Wet", "Output", Src_Mixer1 },
    };

    for (const auto& input : routing)
    {
        module = input.module;
        add (selector (std::string (input.prefix) + "_InputSrc", input.source));
        add (percent (std::string (input.prefix) + "_InputLevel", 100.0f));
    }

    return t;
}
} // namespace

const std::array<ParameterSpec, ParameterTable::numParameters>& ParameterTable::specs()
{
    static const auto table = buildTable();
    return table;
}

int ParameterTable::modulationTarget (int k)
{
    return modulationTargets[k];
}

int ParameterTable::indexOf (const std::string& name)
{
    for (int i = 0; i < numParameters; ++i)
        if (specs()[(size_t) i].name == name)
            return i;

    return -1;
}
