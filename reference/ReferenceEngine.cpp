/*
 * Runs the reference engine sample by sample. beginBlock refreshes the shared module bank and then
 * the routings' block figures. process then takes each sample through runSample, which writes the
 * input slot, steps the LFOs in channel 0's pass, and runs the buffers, filters, crushers, mixers,
 * multipliers and output stage in that fixed order. Each module writes its result into the signal
 * slots that later modules read. beginBlock must come before process, so that the active flags,
 * depths and ranges match the block's settings.
 */
#include "ReferenceEngine.h"
#include "params/PluginParameter.h"
#include <cmath>

using namespace ParamIndex;

/** The per-sample steps are inlined into the sample loop, where their module numbers are
    constants and nothing is called. */
#define MORVANTA_SAMPLE_STEP __attribute__ ((always_inline)) inline

namespace
{
/** Non-finite samples never leave a module: they would feed back or reach the host. */
inline float finiteOrZero (float x) noexcept { return std::isfinite (x) ? x : 0.0f; }
} // namespace

ReferenceEngine::ReferenceEngine (const PluginParameter* parameters)
    : modules (parameters)
{
}

// The module bank's refresh comes first, because modulation.prepare reads the settings it has just
// updated.
void ReferenceEngine::beginBlock (float tempo) noexcept
{
    modules.beginBlock (tempo);
    modulation.prepare (modules.settings);
}

MORVANTA_SAMPLE_STEP float ReferenceEngine::readInput (int selectorIndex, int channel) const noexcept
{
    // The selector is read from the record, not from the block settings, so a change of source
    // takes effect on the very next sample.
    return modules.slots.read (modules.params[selectorIndex].getWholeValue(), channel);
}

MORVANTA_SAMPLE_STEP void ReferenceEngine::runLfos (bool anyModulation) noexcept
{
    // LFOs run in channel 0's pass, so their modulations read channel 0.
    for (int n = 0; n < numLfos; ++n)
    {
        auto& lfo = modules.lfos[(size_t) n];
        const int waveK = ModulationMatrix::lfoWave (n);
        const int rateK = ModulationMatrix::lfoRate (n);

        // Wave and rate are touched only while their routing acts; otherwise the LFO keeps the
        // values it already has.
        if (isActive (anyModulation, waveK))
            lfo.setWave ((int) modulation.modulate (waveK, 0));

        if (isActive (anyModulation, rateK))
        {
            if (modules.settings.flag (lfoSync (n)))
            {
                // A synced rate is modulated around the synced-rate parameter and cast to int, so
                // it always lands on a whole value.
                lfo.setSyncedRate (modules.tempo, (int) modulation.modulateAround (rateK, lfoSyncedRate (n), 0));
            }
            else
            {
                float hz = modulation.modulate (rateK, 0);

                // With the multiply flag on, the modulated rate is scaled by 100; for example, 2.5
                // becomes 250 Hz.
                if (modules.settings.flag (lfoRateMultiply (n)))
                    hz *= 100.0f;

                lfo.setFrequency (hz);
            }

            lfo.updateIncrement();
        }

        // The LFOs run before every other module in the sample, so every module reads this
        // sample's LFO values, on both channels.
        modules.slots.writeShared (lfoSource (n), lfo.step());
    }
}

MORVANTA_SAMPLE_STEP void ReferenceEngine::runBuffer (int b, int c, bool anyModulation) noexcept
{
    auto& buffer = modules.buffers[(size_t) b][(size_t) c];

    if (isActive (anyModulation, ModulationMatrix::bufferSize (b)))
        buffer.setLoopLengthMs (modulation.modulate (ModulationMatrix::bufferSize (b), c));
    if (isActive (anyModulation, ModulationMatrix::bufferRepeats (b)))
        buffer.setRepeats ((int) modulation.modulate (ModulationMatrix::bufferRepeats (b), c));
    if (isActive (anyModulation, ModulationMatrix::bufferRatio (b)))
        buffer.setRatio (modulation.modulate (ModulationMatrix::bufferRatio (b), c));

    // The anti-denormal offset is added on the way in and subtracted on the way out. The buffer's
    // state carries the offset, but its output does not, apart from rounding.
    const float in = readInput (bufferInputSrc (b), c) * modules.settings.normalised (bufferInputLevel (b)) + modules.antiDenormal;
    modules.slots.write (bufferSource (b), c, finiteOrZero (buffer.process (in) - modules.antiDenormal));
}

MORVANTA_SAMPLE_STEP void ReferenceEngine::runFilter (int f, int c, bool anyModulation) noexcept
{
    auto& filter = modules.filters[(size_t) f][(size_t) c];
    float morph = modules.settings.normalised (filterMorph (f));

    if (isActive (anyModulation, ModulationMatrix::filterMorph (f)))
        morph = modulation.modulate (ModulationMatrix::filterMorph (f), c) * 0.01f;

    // Recorded for getAmountUsed whether or not modulation changed the value; only channel 0's
    // pass keeps it.
    noteAmountUsed (filterMorph (f), c, morph);

    const bool cutoffActive = isActive (anyModulation, ModulationMatrix::filterCutoff (f));
    const bool resonanceActive = isActive (anyModulation, ModulationMatrix::filterResonance (f));

    if (cutoffActive)
        filter.setCutoff (modulation.modulate (ModulationMatrix::filterCutoff (f), c));
    if (resonanceActive)
        filter.setResonancePercent (modulation.modulate (ModulationMatrix::filterResonance (f), c));
    // The coefficients are recomputed once if cutoff, resonance or both changed, and not at all
    // when neither routing acts.
    if (cutoffActive || resonanceActive)
        filter.updateCoefficients();

    // With no source the filter stands still and keeps its state.
    if (modules.settings.whole (filterInputSrc (f)) == Src_None)
    {
        // Writing 0 means that modules reading this filter's slot get silence, not the last value
        // it produced.
        modules.slots.write (filterSource (f), c, 0.0f);
        return;
    }

    const float in = readInput (filterInputSrc (f), c) * modules.settings.normalised (filterInputLevel (f)) + modules.antiDenormal;
    filter.process (in);
    modules.slots.write (filterSource (f), c, finiteOrZero (filter.morphOutput (morph) - modules.antiDenormal));
}

MORVANTA_SAMPLE_STEP void ReferenceEngine::runCrusher (int n, int c, bool anyModulation) noexcept
{
    auto& quantiser = modules.quantisers[(size_t) n][(size_t) c];
    auto& hold = modules.holds[(size_t) n][(size_t) c];
    float amount = modules.settings.normalised (crusherMix (n));

    if (isActive (anyModulation, ModulationMatrix::crusherBits (n)))
        quantiser.setLevels ((int) modulation.modulate (ModulationMatrix::crusherBits (n), c));
    if (isActive (anyModulation, ModulationMatrix::crusherRate (n)))
        hold.setRate ((int) modulation.modulate (ModulationMatrix::crusherRate (n), c));
    if (isActive (anyModulation, ModulationMatrix::crusherMix (n)))
        amount = modulation.modulate (ModulationMatrix::crusherMix (n), c) * 0.01f;

    noteAmountUsed (crusherMix (n), c, amount);

    // With no source neither stage advances.
    if (modules.settings.whole (crusherInputSrc (n)) == Src_None)
    {
        modules.slots.write (crusherSource (n), c, 0.0f);
        return;
    }

    const float in = readInput (crusherInputSrc (n), c) * modules.settings.normalised (crusherInputLevel (n));

    // Only the hold stage is wrapped in the anti-denormal offset; the quantiser gets the plain
    // scaled input.
    float y = quantiser.process (in) + modules.antiDenormal;
    y = hold.process (y) - modules.antiDenormal;

    // Quantising maps silence to a quarter step below zero; silence stays silence.
    if (in == 0.0f)
        y = 0.0f;

    // Blends the dry input with the crushed signal; for example, an amount of 0.25 gives 0.75 * in
    // + 0.25 * y.
    modules.slots.write (crusherSource (n), c, finiteOrZero ((1.0f - amount) * in + amount * y));
}

MORVANTA_SAMPLE_STEP void ReferenceEngine::runMixers (int c, bool anyModulation) noexcept
{
    for (int m = 0; m < 4; ++m)
    {
        float amount = modules.settings.normalised (mixerMix (m));

        if (isActive (anyModulation, ModulationMatrix::mixerMix (m)))
            amount = modulation.modulate (ModulationMatrix::mixerMix (m), c) * 0.01f;

        noteAmountUsed (mixerMix (m), c, amount);

        // Sources are read at this point in the order. A mixer reading a later mixer gets that
        // mixer's previous sample; one reading an earlier mixer gets this sample's value.
        const float a = readInput (mixerSourceA (m), c);
        const float b = readInput (mixerSourceB (m), c);
        modules.slots.write (mixerSource (m), c, finiteOrZero ((1.0f - amount) * a + amount * b));
    }
}

MORVANTA_SAMPLE_STEP void ReferenceEngine::runMultipliers (int c) noexcept
{
    for (int m = 0; m < 2; ++m)
    {
        const float a = readInput (multiplierSourceA (m), c);
        const float b = readInput (multiplierSourceB (m), c);
        // The product is passed through finiteOrZero as well, because two large finite inputs can
        // multiply to infinity.
        modules.slots.write (multiplierSource (m), c, finiteOrZero (b * a));
    }
}

MORVANTA_SAMPLE_STEP float ReferenceEngine::runOutput (int c, bool anyModulation) noexcept
{
    float dryWet = modules.settings.normalised (Dry_Wet);

    if (isActive (anyModulation, ModulationMatrix::dryWet))
        dryWet = modulation.modulate (ModulationMatrix::dryWet, c) * 0.01f;

    noteAmountUsed (Dry_Wet, c, dryWet);

    // The wet signal is the selected source scaled by the input level. The dry signal is the
    // Src_Input slot that runSample wrote at the start of this sample.
    const float wet = readInput (Dry_Wet_InputSrc, c) * modules.settings.normalised (Dry_Wet_InputLevel);
    // mixed is passed to output.process, which can write it; its value is not read here.
    float mixed = 0.0f;
    return finiteOrZero (modules.output.process (modules.slots.read (Src_Input, c), wet, dryWet, mixed));
}

MORVANTA_SAMPLE_STEP bool ReferenceEngine::isActive (bool anyModulation, int k) const noexcept
{
    // When anyModulation is false, as it always is in processSamples<false>, every check is false
    // without reading the flags.
    return anyModulation && modulation.isActive (k);
}

MORVANTA_SAMPLE_STEP void ReferenceEngine::runSample (float* const* channels, int s, int c, bool anyModulation) noexcept
{
    // A non-finite input sample counts as silence.
    modules.slots.write (Src_Input, c, finiteOrZero (channels[c][s]));

    if (c == 0)
        runLfos (anyModulation);

    runBuffer (0, c, anyModulation);
    runBuffer (1, c, anyModulation);
    runFilter (0, c, anyModulation);
    runFilter (1, c, anyModulation);
    runCrusher (0, c, anyModulation);
    runCrusher (1, c, anyModulation);
    runMixers (c, anyModulation);
    runMultipliers (c);
    channels[c][s] = runOutput (c, anyModulation);
}

template <bool anyModulation>
void ReferenceEngine::processSamples (float* const* channels, int numUsed, int start, int num) noexcept
{
    // Channel numbers are spelled out so that every step sees them as constants.
    for (int s = start; s < start + num; ++s)
    {
        // Both channels finish sample s before s + 1 starts. Channel 1's pass reads the LFO values
        // that channel 0's pass has just written.
        runSample (channels, s, 0, anyModulation);

        if (numUsed > 1)
            runSample (channels, s, 1, anyModulation);
    }
}

void ReferenceEngine::process (float* const* channels, int numHostChannels, int start, int num) noexcept
{
    // Host channels beyond two are left untouched; for example, 6 host channels gives n = 2, and 1
    // gives channel 0 alone.
    const int n = numHostChannels < numChannels ? numHostChannels : numChannels;

    if (n <= 0)
        return;

    // Without a single active routing the per-sample routing checks drop out entirely.
    if (modulation.anyActive())
        processSamples<true> (channels, n, start, num);
    else
        processSamples<false> (channels, n, start, num);
}
