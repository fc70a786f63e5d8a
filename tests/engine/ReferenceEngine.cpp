/*
 * Runs the whole patch one sample at a time, so its output can be compared bit for bit with the
 * planned engine. prepare sets the sample rate and clears module state. beginBlock refreshes the
 * block's settings and applies them to every module. process then calls runSample for each sample,
 * channel 0 before channel 1. runSample steps the LFOs (in channel 0's pass only), both Buffers,
 * both Filters, both Crushers, the Mixers, the Multipliers and the output in that fixed order.
 * Each step writes into the shared slots that later steps read, so a read of a slot written later
 * in the order sees that slot's previous value, which is how feedback cycles behave.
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

// Each Buffer, Filter and Crusher owns three consecutive parameters, e.g. bufferParam (1, 2) is
// Buffer1_Size + 5.
constexpr int bufferParam (int b, int offset) { return Buffer1_Size + 3 * b + offset; }
constexpr int filterParam (int f, int offset) { return Filter1_Morph + 3 * f + offset; }
constexpr int crusherParam (int n, int offset) { return Crusher1_Bits + 3 * n + offset; }
// Source and level selectors alternate, two apart per module, e.g. inputSource (3) is
// Buffer1_InputSrc + 6, Filter 2's selector.
constexpr int inputSource (int module) { return Buffer1_InputSrc + 2 * module; } // Buffers 0-1, Filters 2-3, Crushers 4-5
constexpr int inputLevel (int module) { return Buffer1_InputLevel + 2 * module; }

// Each table maps a module's number to the slot its output is written to.
constexpr Source bufferSource[] = { Src_Buffer1, Src_Buffer2 };
constexpr Source filterSource[] = { Src_Filter1, Src_Filter2 };
constexpr Source crusherSource[] = { Src_Crusher1, Src_Crusher2 };
constexpr Source lfoSource[] = { Src_Lfo1, Src_Lfo2, Src_Lfo3, Src_Lfo4 };
constexpr Source mixerSource[] = { Src_Mixer1, Src_Mixer2, Src_Mixer3, Src_Mixer4 };
constexpr Source multiplierSource[] = { Src_Multiplier1, Src_Multiplier2 };
} // namespace

ReferenceEngine::ReferenceEngine (const PluginParameter* parameters)
    : params (parameters)
{
}

void ReferenceEngine::prepare (double newSampleRate)
{
    // A rate the host cannot mean (0, negative, NaN) keeps the current one.
    if (newSampleRate > 0.0 && newSampleRate != engineSampleRate)
    {
        // The rate is only pushed to the modules when it changes; the clearing below happens on
        // every call.
        engineSampleRate = newSampleRate;

        for (int c = 0; c < numChannels; ++c)
        {
            for (auto& b : buffers)
                b[(size_t) c].setSampleRate (newSampleRate);
            for (auto& f : filters)
                f[(size_t) c].setSampleRate (newSampleRate);
        }

        for (auto& lfo : lfos)
            lfo.setSampleRate (newSampleRate);
    }

    for (int c = 0; c < numChannels; ++c)
    {
        for (auto& b : buffers)
            b[(size_t) c].clear();
        for (auto& f : filters)
            f[(size_t) c].clear();
        for (auto& h : holds)
            h[(size_t) c].reset();
    }
}

void ReferenceEngine::beginBlock (float newTempo) noexcept
{
    tempo = newTempo;
    // Refreshed first, since every setting read below and in the per-sample steps comes from this
    // snapshot.
    settings.refresh (params);

    for (size_t c = 0; c < (size_t) numChannels; ++c)
    {
        for (int b = 0; b < 2; ++b)
            buffers[(size_t) b][c].applyBlockSettings (settings.whole (bufferParam (b, 0)), settings.whole (bufferParam (b, 1)), settings.real (bufferParam (b, 2)));
        for (int f = 0; f < 2; ++f)
            filters[(size_t) f][c].applyBlockSettings (settings.real (filterParam (f, 1)), settings.normalised (filterParam (f, 2)));
        for (int n = 0; n < 2; ++n)
            quantisers[(size_t) n][c].setLevels (settings.whole (crusherParam (n, 0)));
        for (int n = 0; n < 2; ++n)
            holds[(size_t) n][c].setRate (settings.whole (crusherParam (n, 1)));
    }

    for (int n = 0; n < numLfos; ++n)
    {
        auto& lfo = lfos[(size_t) n];
        // These are the block's base values; an active routing overwrites them per sample in
        // runLfos.
        lfo.setWave (settings.whole (lfoWave (n)));

        if (settings.flag (lfoSync (n)))
        {
            lfo.setSyncedRate (tempo, settings.whole (lfoSyncedRate (n)));
        }
        else
        {
            float hz = settings.real (lfoRate (n));

            // The multiply switch scales the free rate, e.g. 0.4 Hz becomes 40 Hz.
            if (settings.flag (lfoRateMultiply (n)))
                hz *= 100.0f;

            lfo.setFrequency (hz);
        }

        // Called after wave and rate are set, so the step uses both.
        lfo.updateIncrement();
    }

    output.setGainDb (settings.real (Global_Gain));
}

MORVANTA_SAMPLE_STEP float ReferenceEngine::readInput (int selectorIndex, int channel) const noexcept
{
    // The selector is read from the live parameter, not the block snapshot, so a source changed
    // between two process calls takes effect at once.
    return slots.read (params[selectorIndex].getWholeValue(), channel);
}

MORVANTA_SAMPLE_STEP void ReferenceEngine::runLfos (bool anyModulation) noexcept
{
    // LFOs run in channel 0's pass, so their modulations read channel 0.
    for (int n = 0; n < numLfos; ++n)
    {
        auto& lfo = lfos[(size_t) n];
        const int waveK = ModulationMatrix::lfoWave (n);
        const int rateK = ModulationMatrix::lfoRate (n);

        if (isActive (anyModulation, waveK))
            lfo.setWave ((int) modulation.modulate (waveK, 0));

        if (isActive (anyModulation, rateK))
        {
            if (settings.flag (lfoSync (n)))
            {
                // The routing's target is the free rate, so the synced rate is modulated around
                // the synced-rate parameter's own value and range instead.
                lfo.setSyncedRate (tempo, (int) modulation.modulateAround (rateK, lfoSyncedRate (n), 0));
            }
            else
            {
                float hz = modulation.modulate (rateK, 0);

                if (settings.flag (lfoRateMultiply (n)))
                    hz *= 100.0f;

                lfo.setFrequency (hz);
            }

            // Only redone when the rate moved; otherwise the increment from beginBlock stands.
            lfo.updateIncrement();
        }

        // One value is written for both channels, since the LFOs only run once per sample.
        slots.writeShared (lfoSource[n], lfo.step());
    }
}

MORVANTA_SAMPLE_STEP void ReferenceEngine::runBuffer (int b, int c, bool anyModulation) noexcept
{
    auto& buffer = buffers[(size_t) b][(size_t) c];

    if (isActive (anyModulation, ModulationMatrix::bufferSize (b)))
        buffer.setLoopLengthMs (modulation.modulate (ModulationMatrix::bufferSize (b), c));
    if (isActive (anyModulation, ModulationMatrix::bufferRepeats (b)))
        buffer.setRepeats ((int) modulation.modulate (ModulationMatrix::bufferRepeats (b), c));
    if (isActive (anyModulation, ModulationMatrix::bufferRatio (b)))
        buffer.setRatio (modulation.modulate (ModulationMatrix::bufferRatio (b), c));

    const int module = b;
    // The anti-denormal offset is added before processing and subtracted after, so tiny values do
    // not decay into denormals inside the module.
    const float in = readInput (inputSource (module), c) * settings.normalised (inputLevel (module)) + antiDenormal;
    slots.write (bufferSource[b], c, finiteOrZero (buffer.process (in) - antiDenormal));
}

MORVANTA_SAMPLE_STEP void ReferenceEngine::runFilter (int f, int c, bool anyModulation) noexcept
{
    auto& filter = filters[(size_t) f][(size_t) c];
    float morph = settings.normalised (filterParam (f, 0));

    if (isActive (anyModulation, ModulationMatrix::filterMorph (f)))
        morph = modulation.modulate (ModulationMatrix::filterMorph (f), c) * 0.01f;

    const bool cutoffActive = isActive (anyModulation, ModulationMatrix::filterCutoff (f));
    const bool resonanceActive = isActive (anyModulation, ModulationMatrix::filterResonance (f));

    if (cutoffActive)
        filter.setCutoff (modulation.modulate (ModulationMatrix::filterCutoff (f), c));
    if (resonanceActive)
        filter.setResonancePercent (modulation.modulate (ModulationMatrix::filterResonance (f), c));
    // A single coefficient update covers a change to cutoff, resonance or both.
    if (cutoffActive || resonanceActive)
        filter.updateCoefficients();

    const int module = 2 + f;

    // With no source the filter stands still and keeps its state.
    if (settings.whole (inputSource (module)) == Src_None)
    {
        slots.write (filterSource[f], c, 0.0f);
        return;
    }

    const float in = readInput (inputSource (module), c) * settings.normalised (inputLevel (module)) + antiDenormal;
    filter.process (in);
    slots.write (filterSource[f], c, finiteOrZero (filter.morphOutput (morph) - antiDenormal));
}

MORVANTA_SAMPLE_STEP void ReferenceEngine::runCrusher (int n, int c, bool anyModulation) noexcept
{
    auto& quantiser = quantisers[(size_t) n][(size_t) c];
    auto& hold = holds[(size_t) n][(size_t) c];
    float amount = settings.normalised (crusherParam (n, 2));

    if (isActive (anyModulation, ModulationMatrix::crusherBits (n)))
        quantiser.setLevels ((int) modulation.modulate (ModulationMatrix::crusherBits (n), c));
    if (isActive (anyModulation, ModulationMatrix::crusherRate (n)))
        hold.setRate ((int) modulation.modulate (ModulationMatrix::crusherRate (n), c));
    if (isActive (anyModulation, ModulationMatrix::crusherMix (n)))
        amount = modulation.modulate (ModulationMatrix::crusherMix (n), c) * 0.01f;

    const int module = 4 + n;

    // With no source neither stage advances.
    if (settings.whole (inputSource (module)) == Src_None)
    {
        slots.write (crusherSource[n], c, 0.0f);
        return;
    }

    const float in = readInput (inputSource (module), c) * settings.normalised (inputLevel (module));

    // The offset is carried through both stages and removed after the hold.
    float y = quantiser.process (in) + antiDenormal;
    y = hold.process (y) - antiDenormal;

    // Quantising maps silence to a quarter step below zero; silence stays silence.
    if (in == 0.0f)
        y = 0.0f;

    // Crossfade between dry and crushed, e.g. amount 0.25 gives 0.75 of the input and 0.25 of y.
    slots.write (crusherSource[n], c, finiteOrZero ((1.0f - amount) * in + amount * y));
}

MORVANTA_SAMPLE_STEP void ReferenceEngine::runMixers (int c, bool anyModulation) noexcept
{
    for (int m = 0; m < 4; ++m)
    {
        float amount = settings.normalised (mixerMix (m));

        if (isActive (anyModulation, ModulationMatrix::mixerMix (m)))
            amount = modulation.modulate (ModulationMatrix::mixerMix (m), c) * 0.01f;

        const float a = readInput (mixerSourceA (m), c);
        const float b = readInput (mixerSourceB (m), c);
        // A plain crossfade from A to B, e.g. amount 0.3 gives 0.7 a + 0.3 b.
        slots.write (mixerSource[m], c, finiteOrZero ((1.0f - amount) * a + amount * b));
    }
}

MORVANTA_SAMPLE_STEP void ReferenceEngine::runMultipliers (int c) noexcept
{
    for (int m = 0; m < 2; ++m)
    {
        const float a = readInput (multiplierSourceA (m), c);
        const float b = readInput (multiplierSourceB (m), c);
        slots.write (multiplierSource[m], c, finiteOrZero (b * a));
    }
}

MORVANTA_SAMPLE_STEP float ReferenceEngine::runOutput (int c, bool anyModulation) noexcept
{
    float dryWet = settings.normalised (Dry_Wet);

    if (isActive (anyModulation, ModulationMatrix::dryWet))
        dryWet = modulation.modulate (ModulationMatrix::dryWet, c) * 0.01f;

    const float wet = readInput (Dry_Wet_InputSrc, c) * settings.normalised (Dry_Wet_InputLevel);
    // Passed only because output.process takes it by reference; its value is not used here.
    float mixed = 0.0f;
    return finiteOrZero (output.process (slots.read (Src_Input, c), wet, dryWet, mixed));
}

MORVANTA_SAMPLE_STEP bool ReferenceEngine::isActive (bool anyModulation, int k) const noexcept
{
    // In processSamples<false> anyModulation is a constant false, so every routing check folds
    // away.
    return anyModulation && modulation.isActive (k);
}

MORVANTA_SAMPLE_STEP void ReferenceEngine::runSample (float* const* channels, int s, int c, bool anyModulation) noexcept
{
    // A non-finite input sample counts as silence.
    slots.write (Src_Input, c, finiteOrZero (channels[c][s]));

    // Channel 0 runs first for each sample, so channel 1 sees the same LFO values.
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
        // Channels are interleaved per sample rather than run one after the other, so a sample's
        // LFO step and the shared slots stay in step across channels.
        runSample (channels, s, 0, anyModulation);

        if (numUsed > 1)
            runSample (channels, s, 1, anyModulation);
    }
}

void ReferenceEngine::process (float* const* channels, int numHostChannels, int start, int num) noexcept
{
    // Host channels beyond the engine's own are left untouched, and zero or negative counts do
    // nothing.
    const int n = numHostChannels < numChannels ? numHostChannels : numChannels;

    if (n <= 0)
        return;

    // Without a single active routing the per-sample routing checks drop out entirely.
    if (modulation.anyActive())
        processSamples<true> (channels, n, start, num);
    else
        processSamples<false> (channels, n, start, num);
}

void ReferenceEngine::handleNote (int lfoIndex, int noteNumber, int velocity, bool isNoteOn) noexcept
{
    if (lfoIndex < 0 || lfoIndex >= numLfos)
        return;

    auto& held = heldNotes[(size_t) lfoIndex];

    if (isNoteOn && velocity > 0)
    {
        // Only a different note restarts the LFO; repeating the held note does not, e.g. on 40, on
        // 40 restarts once, and on 41 restarts again.
        if (noteNumber != held)
        {
            lfos[(size_t) lfoIndex].restart();
            held = noteNumber;
        }
    }
    else
    {
        // A note-off, or a note-on with velocity 0, clears the held note whatever its number, so
        // the next note-on always restarts.
        held = -1;
    }
}

void ReferenceEngine::seedRandomTables (int64_t seed) noexcept
{
    // Each LFO gets a different seed, one to four above the given one; the same seed in two
    // engines gives them the same tables.
    for (int n = 0; n < numLfos; ++n)
        lfos[(size_t) n].fillRandomTable (seed + n + 1);
}
