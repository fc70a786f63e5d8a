#pragma once

#include "ParameterKind.h"
#include <array>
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
        A modulation slot belongs to its target's module. */
    std::string module {};

    bool isStepped() const noexcept { return kind != ParameterKind::continuous; }
};

/** The fixed table of the plug-in's automatable parameters, in index order. */
namespace ParameterTable
{
constexpr int numParameters = 132;
constexpr int numModulationTargets = 31;
constexpr int firstModulationSlot = 56;
constexpr int firstRoutingSlot = 118;

const std::array<ParameterSpec, numParameters>& specs();
inline const ParameterSpec& spec (int index) { return specs()[(size_t) index]; }

/** Index of the parameter modulated by target k (0 to 30). */
int modulationTarget (int k);
/** Index of target k's source selector; its depth follows at + 1. */
constexpr int modulationSourceIndex (int k) { return firstModulationSlot + 2 * k; }
constexpr int modulationDepthIndex (int k) { return firstModulationSlot + 2 * k + 1; }

/** The index of the parameter with this name (exact match), or -1. */
int indexOf (const std::string& name);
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

constexpr int lfoStride = 5;
constexpr int mixerStride = 3;
constexpr int lfoWave (int lfo) { return LFO1_Wave + lfoStride * lfo; }
constexpr int lfoRate (int lfo) { return LFO1_Rate + lfoStride * lfo; }
constexpr int lfoRateMultiply (int lfo) { return LFO1_Rate_Multiply + lfoStride * lfo; }
constexpr int lfoSync (int lfo) { return LFO1_Sync + lfoStride * lfo; }
constexpr int lfoSyncedRate (int lfo) { return LFO1_SyncedRate + lfoStride * lfo; }
constexpr int mixerSourceA (int mixer) { return Mixer1_SourceA + mixerStride * mixer; }
constexpr int mixerSourceB (int mixer) { return Mixer1_SourceB + mixerStride * mixer; }
constexpr int mixerMix (int mixer) { return Mixer1_Mix + mixerStride * mixer; }
} // namespace ParamIndex
