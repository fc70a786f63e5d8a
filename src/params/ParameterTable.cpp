/*
 * Builds the parameter table once, row by row in index order, and answers lookups on it by name,
 * index and module. Each row passes through the add lambda, which gives it its caption,
 * randomising flag, routing number and module before storing it at the next index. The order of
 * the add calls therefore fixes every index: it must match ParamIndex, firstModulationSlot (56)
 * and firstRoutingSlot (118), and come to numParameters (132) rows.
 */
#include "ParameterTable.h"
#include "Source.h"

namespace
{
using K = ParameterKind;
using C = ParameterCurve;

// A 0 to 100 % continuous control on a straight curve.
ParameterSpec percent (std::string name, float def) { return { std::move (name), K::continuous, "%", 0.0f, 100.0f, def, C::proportional }; }
// A source selector spans 0 to 17, one step per entry of ParameterText's source names.
ParameterSpec selector (std::string name, int def) { return { std::move (name), K::sourceSelector, "", 0.0f, 17.0f, (float) def, C::proportional }; }

std::array<ParameterSpec, ParameterTable::numParameters> buildTable()
{
    std::array<ParameterSpec, ParameterTable::numParameters> t;
    int i = 0;
    ModuleId module = ModuleId::buffer1; // the module of the following rows

    // Randomising draws the module controls, the LFO waves and rates and the Mixer mixes;
    // it leaves the output gain, switches, source selectors, modulation and routing alone.
    auto add = [&] (ParameterSpec s, std::string caption, bool randomised)
    {
        s.caption = std::move (caption);
        s.isRandomised = randomised;
        // Looked up with i before it advances, so the routing number is the row's own; rows from
        // the modulation slots on get none.
        s.modulation = ParameterTable::routingOf (i);
        s.moduleId = module;
        s.module = ParameterTable::moduleName (module);
        t[(size_t) i++] = std::move (s);
    };

    for (int b = 1; b <= 2; ++b)
    {
        const auto n = "Buffer" + std::to_string (b);
        const auto c = "Buffer " + std::to_string (b);
        module = nthModule (ModuleId::buffer1, b - 1);
        add ({ n + "_Size", K::integer, "ms", 1.0f, 1000.0f, b == 1 ? 150.0f : 300.0f, C::proportional }, c + " Size", true);
        // Marks the Size row just added, at i - 1, as taking note lengths.
        t[(size_t) i - 1].takesNoteLength = true;
        add ({ n + "_Repeats", K::integer, " ", 1.0f, 128.0f, 3.0f, C::squared }, c + " Repeats", true);
        add ({ n + "_Ratio", K::continuous, "", -2.0f, 2.0f, 1.0f, C::proportional }, c + " Ratio", true);
    }

    for (int f = 1; f <= 2; ++f)
    {
        const auto n = "Filter" + std::to_string (f);
        const auto c = "Filter " + std::to_string (f);
        module = nthModule (ModuleId::filter1, f - 1);
        add (percent (n + "_Morph", 0.0f), c + " Morph", true);
        // Defaults to the top of its range, 11000 Hz.
        add ({ n + "_Cutoff", K::continuous, "Hz", 20.0f, 11000.0f, 11000.0f, C::squared }, c + " Cutoff", true);
        add (percent (n + "_Resonance", 0.0f), c + " Resonance", true);
    }

    for (int n = 1; n <= 2; ++n)
    {
        const auto name = "Crusher" + std::to_string (n);
        const auto c = "Crusher " + std::to_string (n);
        module = nthModule (ModuleId::crusher1, n - 1);
        add ({ name + "_Bits", K::integer, "", 1.0f, 16.0f, 16.0f, C::proportional }, c + " Bits", true);
        add ({ name + "_Rate", K::integer, "", 1.0f, 64.0f, 1.0f, C::proportional }, c + " Rate", true);
        add (percent (name + "_Mix", 0.0f), c + " Mix", true);
    }

    module = ModuleId::output;
    add (percent ("Dry_Wet", 50.0f), "Dry/Wet", true);
    // With no caption, the patch view does not list it. Its root curve puts the 0 dB default at
    // about 0.848 normalised: (0 + 70) / 76 ≈ 0.921, squared.
    add ({ "Global_Gain", K::continuous, "dB", -70.0f, 6.0f, 0.0f, C::root }, {}, false);

    for (int l = 1; l <= ParamIndex::numLfos; ++l)
    {
        const auto n = "LFO" + std::to_string (l);
        const auto c = "LFO " + std::to_string (l);
        module = nthModule (ModuleId::lfo1, l - 1);
        add ({ n + "_Wave", K::wave, "", 0.0f, 5.0f, 0.0f, C::proportional }, c + " Wave", true);
        add ({ n + "_Rate", K::continuous, "Hz", 0.0f, 40.0f, 1.0f, C::squared }, c + " Rate", true);
        add ({ n + "_Rate_Multiply", K::onOff, "", 0.0f, 1.0f, 0.0f, C::proportional }, {}, false);
        add ({ n + "_Sync", K::onOff, "", 0.0f, 1.0f, 0.0f, C::proportional }, {}, false);
        // Randomised even without a caption; its default 11 is the entry "1/16" in ParameterText's
        // synced rate names.
        add ({ n + "_SyncedRate", K::syncedRate, "", 0.0f, 17.0f, 11.0f, C::proportional }, {}, true);
    }

    for (int m = 1; m <= ParamIndex::numMixers; ++m)
    {
        const auto n = "Mixer" + std::to_string (m);
        module = nthModule (ModuleId::mixer1, m - 1);
        // Only Mixer 1 starts with sources, the two Crushers; the other Mixers start at Src_None.
        add (selector (n + "_SourceA", m == 1 ? Src_Crusher1 : Src_None), {}, false);
        add (selector (n + "_SourceB", m == 1 ? Src_Crusher2 : Src_None), {}, false);
        add (percent (n + "_Mix", m == 1 ? 50.0f : 0.0f), "Mixer " + std::to_string (m) + " Mix", true);
    }

    for (int m = 1; m <= 2; ++m)
    {
        const auto n = "Multiplier" + std::to_string (m);
        module = nthModule (ModuleId::multiplier1, m - 1);
        add (selector (n + "_SourceA", Src_None), {}, false);
        add (selector (n + "_SourceB", Src_None), {}, false);
    }

    // Adds one ModSrc and ModDepth pair per modulated row, in routing order, so routing k's pair
    // lands at 56 + 2k and 57 + 2k. For example, routing 0 (Buffer1_Size) gives Buffer1_SizeModSrc
    // at 56 and Buffer1_SizeModDepth at 57. Each pair takes its target's module.
    for (int target : ParameterTable::modulatedRows)
    {
        const auto n = t[(size_t) target].name;
        module = t[(size_t) target].moduleId;
        add (selector (n + "ModSrc", Src_None), {}, false);
        add (percent (n + "ModDepth", 0.0f), {}, false);
    }

    struct Input
    {
        const char* prefix;
        ModuleId module;
        const char* caption;
        int source;
    };

    // Listed in the order of ParamIndex's InputSrc rows from 118. The defaults chain the modules:
    // the input feeds both Buffers, each Buffer its Filter and each Filter its Crusher. Dry/Wet
    // takes Mixer 1, which by default mixes the two Crushers.
    const Input inputs[] = {
        { "Buffer1", ModuleId::buffer1, "Buffer 1", Src_Input },
        { "Buffer2", ModuleId::buffer2, "Buffer 2", Src_Input },
        { "Filter1", ModuleId::filter1, "Filter 1", Src_Buffer1 },
        { "Filter2", ModuleId::filter2, "Filter 2", Src_Buffer2 },
        { "Crusher1", ModuleId::crusher1, "Crusher 1", Src_Filter1 },
        { "Crusher2", ModuleId::crusher2, "Crusher 2", Src_Filter2 },
        { "Dry_Wet", ModuleId::output, "Dry/Wet", Src_Mixer1 }
    };

    for (const auto& input : inputs)
    {
        module = input.module;
        // Only the source selector gets a caption, such as "Buffer 1 Audio In"; its level row
        // follows at the next index.
        add (selector (std::string (input.prefix) + "_InputSrc", input.source), std::string (input.caption) + " Audio In", false);
        add (percent (std::string (input.prefix) + "_InputLevel", 100.0f), {}, false);
    }

    return t;
}
} // namespace

const std::array<ParameterSpec, ParameterTable::numParameters>& ParameterTable::specs()
{
    // Built on the first call; later calls return the same table.
    static const auto table = buildTable();
    return table;
}

int ParameterTable::indexOf (const std::string& name)
{
    // A linear scan that returns the first row whose name matches exactly.
    for (int i = 0; i < numParameters; ++i)
        if (specs()[(size_t) i].name == name)
            return i;

    return -1;
}

std::optional<ModuleId> ParameterTable::moduleOf (int index)
{
    if (index < 0 || index >= numParameters)
        return std::nullopt;

    return specs()[(size_t) index].moduleId;
}

const std::string& ParameterTable::moduleName (ModuleId module)
{
    // Built on first use: the table itself is built from these names.
    static const std::array<std::string, numModules> names = {
        "Buffer 1", "Buffer 2", "Filter 1", "Filter 2", "Crusher 1", "Crusher 2", "Output", "LFO 1", "LFO 2", "LFO 3", "LFO 4", "Mixer 1", "Mixer 2", "Mixer 3", "Mixer 4", "Multiplier 1", "Multiplier 2"
    };
    // Static, so the reference returned for an unknown module stays valid.
    static const std::string none;

    // names is indexed by the module's numeric value, so its order must follow ModuleId's.
    return isValidModule (module) ? names[(size_t) module] : none;
}
