#pragma once

#include "ModRouting.h"
#include "ModuleId.h"
#include "ParameterKind.h"
#include <array>
#include <optional>
#include <string>

/** One row of the parameter table: everything that defines a parameter. */
struct ParameterSpec
{
    std::string name;
    ParameterKind kind;
    std::string unit;
    float minValue;
    float maxValue;
    float defaultValue; // in the parameter's own units
    ParameterCurve curve;
    /** The module the row belongs to, as hosts group it: "Buffer 1", "LFO 4", "Output".
        A modulation slot belongs to its target's module, an audio input to the module it
        feeds. */
    std::string module {};
    /** The same module by its identity; module is its name. */
    ModuleId moduleId = ModuleId::buffer1;

    /** The words the patch view shows for the parameter's row; empty for the parameters
        it does not list. */
    std::string caption {};
    /** The routing that modulates this parameter, when it has a modulation slot. */
    std::optional<ModRouting> modulation {};
    /** Whether randomising draws a new value for this parameter. */
    bool isRandomised = false;
    /** Whether a note length ("1/8", "1/4D", "1 bar") may be typed for it, in milliseconds
        at the tempo where it is typed: the Buffer sizes. */
    bool takesNoteLength = false;

    bool isStepped() const noexcept { return kind != ParameterKind::continuous; }
};

/** The fixed table of the plug-in's automatable parameters, in index order. */
namespace ParameterTable
{
constexpr int numParameters = 132;
constexpr int numModulationTargets = 31;
constexpr int firstModulationSlot = 56;
constexpr int firstRoutingSlot = 118; // the audio inputs: each module's InputSrc, then its InputLevel

const std::array<ParameterSpec, numParameters>& specs();
inline const ParameterSpec& spec (int index) { return specs()[(size_t) index]; }

/** The index of the parameter with this name (exact match), or -1. */
int indexOf (const std::string& name);

/** The module parameter `index` belongs to; none for an index outside the table. */
std::optional<ModuleId> moduleOf (int index);
/** The module's name as its panel and the hosts' groups show it ("Buffer 1", "Output",
    "LFO 3"); empty for a module outside the list. */
const std::string& moduleName (ModuleId module);
} // namespace ParameterTable

/** Indices of the parameters the engine and the editor address by role. */
namespace ParamIndex
{
enum : int
{
    Buffer1_Size = 0,
    Buffer1_Repeats,
    Buffer1_Ratio,
    Buffer2_Size,
    Buffer2_Repeats,
    Buffer2_Ratio,
    Filter1_Morph,
    Filter1_Cutoff,
    Filter1_Resonance,
    Filter2_Morph,
    Filter2_Cutoff,
    Filter2_Resonance,
    Crusher1_Bits,
    Crusher1_Rate,
    Crusher1_Mix,
    Crusher2_Bits,
    Crusher2_Rate,
    Crusher2_Mix,
    Dry_Wet,
    Global_Gain,
    LFO1_Wave, // each LFO has five parameters: Wave, Rate, Rate_Multiply, Sync, SyncedRate
    LFO1_Rate,
    LFO1_Rate_Multiply,
    LFO1_Sync,
    LFO1_SyncedRate,
    Mixer1_SourceA = 40, // each Mixer has three: SourceA, SourceB, Mix
    Mixer1_SourceB,
    Mixer1_Mix,
    Multiplier1_SourceA = 52,
    Multiplier1_SourceB,
    Multiplier2_SourceA,
    Multiplier2_SourceB,
    Buffer1_InputSrc = 118, // each processing module has InputSrc then InputLevel
    Buffer1_InputLevel,
    Buffer2_InputSrc,
    Buffer2_InputLevel,
    Filter1_InputSrc,
    Filter1_InputLevel,
    Filter2_InputSrc,
    Filter2_InputLevel,
    Crusher1_InputSrc,
    Crusher1_InputLevel,
    Crusher2_InputSrc,
    Crusher2_InputLevel,
    Dry_Wet_InputSrc,
    Dry_Wet_InputLevel
};

constexpr int numLfos = 4;
constexpr int numMixers = 4;
constexpr int moduleStride = 3; // Buffers, Filters and Crushers: three controls each
constexpr int lfoStride = 5;
constexpr int mixerStride = 3;
constexpr int bufferSize (int buffer) { return Buffer1_Size + moduleStride * buffer; }
constexpr int bufferRepeats (int buffer) { return Buffer1_Repeats + moduleStride * buffer; }
constexpr int bufferRatio (int buffer) { return Buffer1_Ratio + moduleStride * buffer; }
constexpr int filterMorph (int filter) { return Filter1_Morph + moduleStride * filter; }
constexpr int filterCutoff (int filter) { return Filter1_Cutoff + moduleStride * filter; }
constexpr int filterResonance (int filter) { return Filter1_Resonance + moduleStride * filter; }
constexpr int crusherBits (int crusher) { return Crusher1_Bits + moduleStride * crusher; }
constexpr int crusherRate (int crusher) { return Crusher1_Rate + moduleStride * crusher; }
constexpr int crusherMix (int crusher) { return Crusher1_Mix + moduleStride * crusher; }
constexpr int lfoWave (int lfo) { return LFO1_Wave + lfoStride * lfo; }
constexpr int lfoRate (int lfo) { return LFO1_Rate + lfoStride * lfo; }
constexpr int lfoRateMultiply (int lfo) { return LFO1_Rate_Multiply + lfoStride * lfo; }
constexpr int lfoSync (int lfo) { return LFO1_Sync + lfoStride * lfo; }
constexpr int lfoSyncedRate (int lfo) { return LFO1_SyncedRate + lfoStride * lfo; }
constexpr int mixerSourceA (int mixer) { return Mixer1_SourceA + mixerStride * mixer; }
constexpr int mixerSourceB (int mixer) { return Mixer1_SourceB + mixerStride * mixer; }
constexpr int mixerMix (int mixer) { return Mixer1_Mix + mixerStride * mixer; }
constexpr int multiplierStride = 2;
constexpr int multiplierSourceA (int multiplier) { return Multiplier1_SourceA + multiplierStride * multiplier; }
constexpr int multiplierSourceB (int multiplier) { return Multiplier1_SourceB + multiplierStride * multiplier; }
constexpr int inputStride = 2; // InputSrc, then InputLevel
constexpr int bufferInputSrc (int buffer) { return Buffer1_InputSrc + inputStride * buffer; }
constexpr int bufferInputLevel (int buffer) { return Buffer1_InputLevel + inputStride * buffer; }
constexpr int filterInputSrc (int filter) { return Filter1_InputSrc + inputStride * filter; }
constexpr int filterInputLevel (int filter) { return Filter1_InputLevel + inputStride * filter; }
constexpr int crusherInputSrc (int crusher) { return Crusher1_InputSrc + inputStride * crusher; }
constexpr int crusherInputLevel (int crusher) { return Crusher1_InputLevel + inputStride * crusher; }
} // namespace ParamIndex

/** The modulation slots of the table: which parameters carry one, and under which routing
    number. Kept as compile-time values, so the engine's per-sample lookups cost nothing. */
namespace ParameterTable
{
namespace detail
{
    constexpr std::array<int, numModulationTargets> listModulatedRows()
    {
        std::array<int, numModulationTargets> rows {};
        size_t k = 0;

        for (int i = ParamIndex::Buffer1_Size; i <= ParamIndex::Dry_Wet; ++i)
            rows[k++] = i;

        for (int lfo = 0; lfo < ParamIndex::numLfos; ++lfo)
        {
            rows[k++] = ParamIndex::lfoWave (lfo);
            rows[k++] = ParamIndex::lfoRate (lfo);
        }

        for (int mixer = 0; mixer < ParamIndex::numMixers; ++mixer)
            rows[k++] = ParamIndex::mixerMix (mixer);

        return rows;
    }

    constexpr std::array<int, numParameters> numberRows (const std::array<int, numModulationTargets>& modulatedRows)
    {
        std::array<int, numParameters> routing {};

        for (auto& r : routing)
            r = -1;

        for (int k = 0; k < numModulationTargets; ++k)
            routing[(size_t) modulatedRows[(size_t) k]] = k;

        return routing;
    }
} // namespace detail

/** The parameters that carry a modulation slot, in routing order: every module control
    from Buffer1_Size to Dry_Wet, then each LFO's Wave and Rate, then each Mixer's Mix.
    Their ModSrc and ModDepth parameters follow in this order from firstModulationSlot, so
    the order is part of the stored format. */
inline constexpr auto modulatedRows = detail::listModulatedRows();

/** Each parameter's routing number, -1 for a parameter without a modulation slot. */
inline constexpr auto routingNumbers = detail::numberRows (modulatedRows);

/** The routing that modulates this parameter, or none when it has no modulation slot. */
constexpr std::optional<ModRouting> routingOf (int parameter)
{
    if (parameter < 0 || parameter >= numParameters || routingNumbers[(size_t) parameter] < 0)
        return std::nullopt;

    return ModRouting (routingNumbers[(size_t) parameter]);
}

/** Index of the parameter that routing k modulates. */
constexpr int modulationTarget (ModRouting k) { return modulatedRows[(size_t) (int) k]; }

/** Index of routing k's source selector; its depth follows at + 1. */
constexpr int modulationSourceIndex (ModRouting k) { return firstModulationSlot + 2 * k; }
constexpr int modulationDepthIndex (ModRouting k) { return firstModulationSlot + 2 * k + 1; }

namespace detail
{
    constexpr std::array<int, numModulationTargets> listRateRoutingLfos()
    {
        std::array<int, numModulationTargets> lfos {};

        for (auto& lfo : lfos)
            lfo = -1;

        for (int lfo = 0; lfo < ParamIndex::numLfos; ++lfo)
            lfos[(size_t) routingNumbers[(size_t) ParamIndex::lfoRate (lfo)]] = lfo;

        return lfos;
    }

    inline constexpr auto rateRoutingLfos = listRateRoutingLfos();
} // namespace detail

/** The LFO whose Rate routing k modulates, or -1 for a routing of any other parameter.

    While that LFO is synced its Rate does not count: the modulation moves the synced rate
    instead, around that parameter's value and in its range, and is shown on its knob. */
constexpr int lfoOfRateRouting (ModRouting k) { return detail::rateRoutingLfos[(size_t) (int) k]; }

/** The switch that decides whether routing k moves another parameter than its target (an
    LFO's Sync, for its Rate's routing), or -1 when it always moves its target. */
constexpr int modulationSyncSwitch (ModRouting k)
{
    const int lfo = lfoOfRateRouting (k);
    return lfo >= 0 ? ParamIndex::lfoSync (lfo) : -1;
}

/** The parameter routing k moves, given whether its sync switch is on: the target, or a
    synced LFO's synced rate. Its value is the base of the sweep, its range limits it. */
constexpr int modulatedParameter (ModRouting k, bool syncOn)
{
    const int lfo = lfoOfRateRouting (k);
    return syncOn && lfo >= 0 ? ParamIndex::lfoSyncedRate (lfo) : modulationTarget (k);
}

/** The parameter that sets how much of a slot's source is taken: the depth of a
    modulation slot's source selector (a ModSrc), the level of an audio input's (an
    InputSrc); -1 for any other parameter. */
constexpr int slotAmountIndex (int slotSource)
{
    // The audio inputs continue the modulation slots' pairs of source and amount.
    static_assert ((firstRoutingSlot - firstModulationSlot) % 2 == 0);

    const bool isSlotSource = slotSource >= firstModulationSlot && slotSource < numParameters && (slotSource - firstModulationSlot) % 2 == 0;
    return isSlotSource ? slotSource + 1 : -1;
}
} // namespace ParameterTable
