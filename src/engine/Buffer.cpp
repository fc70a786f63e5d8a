/*
 * Runs Buffers over a chunk of samples and holds the read kernels their loops use. run() picks a
 * path by which of Size, Repeats and Ratio move in this stretch. runStill() handles none moving,
 * and runPairMoving() handles two channels that share every moving setting. Otherwise a
 * per-channel loop sets each buffer before every sample. sampleRun() gathers the same inputs for a
 * caller that steps sample by sample.
 */
#include "Buffer.h"
#include "ModuleBank.h"
#include "SimdLanes.h"

using namespace ParamIndex;
using ChunkKernels::finiteOrZero;

void Buffer::run (int b, int i0, int num) noexcept
{
    const float offset = modules.antiDenormal; // a local: stores to the lines cannot change it
    // Each input sample is scaled by this level and shifted by the offset before it enters a
    // buffer, and the offset is taken off the output again. With level 0.5, an input of 0.4 enters
    // as 0.2 + offset.
    const float level = modules.settings.normalised (bufferInputLevel (b));
    const int sizeK = ModulationMatrix::bufferSize (b);
    const int repeatsK = ModulationMatrix::bufferRepeats (b);
    const int ratioK = ModulationMatrix::bufferRatio (b);

    if (! stretch.isActive (sizeK) && ! stretch.isActive (repeatsK) && ! stretch.isActive (ratioK))
    {
        runStill (b, i0, num);
        return;
    }

    // Settings that follow the same line on both channels (an LFO's) move both channels'
    // buffers alike.
    const auto sameOnBoth = [this] (int k)
    { return ! stretch.isActive (k) || stretch.sameOnBothChannels (k); };

    // Moving the channels as one needs exactly two channels in use. One channel, or settings that
    // part the channels, take the per-channel loop below.
    if (lines.numUsed == 2 && sameOnBoth (sizeK) && sameOnBoth (repeatsK) && sameOnBoth (ratioK))
    {
        runPairMoving (b, i0, num);
        return;
    }

    for (int c = 0; c < lines.numUsed; ++c)
    {
        auto& buffer = modules.buffers[(size_t) b][(size_t) c];
        const float* src = stretch.input (StretchPlanner::bufferIn (b))[(size_t) c];
        float* out = lines.line (c, bufferSource (b));
        // These arrays hold chunkSize values, so num must not exceed chunkSize. A null result
        // leaves that setting as it stands.
        float sizeAhead[chunkSize], repeatsAhead[chunkSize], ratioAhead[chunkSize];
        const float* sizes = stretch.valuesAhead (sizeK, c, i0, num, sizeAhead);
        const float* repeats = stretch.valuesAhead (repeatsK, c, i0, num, repeatsAhead);
        const float* ratios = stretch.valuesAhead (ratioK, c, i0, num, ratioAhead);

        // The values ahead are indexed from i0, so sample i takes entry i - i0.
        for (int i = i0; i < i0 + num; ++i)
        {
            if (sizes != nullptr)
                buffer.setLoopLengthMs (sizes[i - i0]);
            if (repeats != nullptr)
                buffer.setRepeats ((int) repeats[i - i0]);
            if (ratios != nullptr)
                buffer.setRatio (ratios[i - i0]);

            out[i] = finiteOrZero (buffer.process (src[i] * level + offset) - offset);
        }
    }
}

// Reads the settings, routes and line pointers once, so that Run::step() needs none of them per
// sample. Every channel slot is filled, though step() visits only numUsed of them.
Buffer::Run Buffer::sampleRun (int b) noexcept
{
    Run run;
    run.numUsed = lines.numUsed;
    run.level = modules.settings.normalised (bufferInputLevel (b));
    run.offset = modules.antiDenormal;
    run.sizeMoves = stretch.isActive (ModulationMatrix::bufferSize (b));
    run.repeatsMoves = stretch.isActive (ModulationMatrix::bufferRepeats (b));
    run.ratioMoves = stretch.isActive (ModulationMatrix::bufferRatio (b));
    run.size = stretch.route (ModulationMatrix::bufferSize (b));
    run.repeats = stretch.route (ModulationMatrix::bufferRepeats (b));
    run.ratio = stretch.route (ModulationMatrix::bufferRatio (b));

    for (int c = 0; c < numChannels; ++c)
    {
        run.buffers[c] = &modules.buffers[(size_t) b][(size_t) c];
        run.src[c] = stretch.input (StretchPlanner::bufferIn (b))[(size_t) c];
        run.out[c] = lines.line (c, bufferSource (b));
    }

    return run;
}

void Buffer::runPairMoving (int b, int i0, int num) noexcept
{
    const float offset = modules.antiDenormal; // a local: stores to the lines cannot change it
    const float level = modules.settings.normalised (bufferInputLevel (b));
    // Local scaled input is needed because processPairMoving takes no Feed. The level and offset
    // are applied here, and the offset is removed after the call.
    float scaled[numChannels][chunkSize];
    float* out[numChannels] {};

    for (int c = 0; c < numChannels; ++c)
    {
        const float* src = stretch.input (StretchPlanner::bufferIn (b))[(size_t) c] + i0;
        out[c] = lines.line (c, bufferSource (b)) + i0;

        for (int i = 0; i < num; ++i)
            scaled[c][i] = src[i] * level + offset;
    }

    float sizeAhead[chunkSize], repeatsAhead[chunkSize], ratioAhead[chunkSize];
    // Channel 0's values serve both channels, since run() only comes here when each moving setting
    // is the same on both.
    const float* sizes = stretch.valuesAhead (ModulationMatrix::bufferSize (b), 0, i0, num, sizeAhead);
    const float* repeats = stretch.valuesAhead (ModulationMatrix::bufferRepeats (b), 0, i0, num, repeatsAhead);
    const float* ratios = stretch.valuesAhead (ModulationMatrix::bufferRatio (b), 0, i0, num, ratioAhead);
    Loop::processPairMoving (modules.buffers[(size_t) b][0], modules.buffers[(size_t) b][1], scaled[0], scaled[1], out[0], out[1], sizes, repeats, ratios, num);

    for (int c = 0; c < numChannels; ++c)
        for (int i = 0; i < num; ++i)
            out[c][i] = finiteOrZero (out[c][i] - offset);
}

void Buffer::runStill (int b, int i0, int num) noexcept
{
    const Loop::Feed feed { modules.settings.normalised (bufferInputLevel (b)), modules.antiDenormal };
    const auto& src = stretch.input (StretchPlanner::bufferIn (b));
    float* const out[] = { lines.line (0, bufferSource (b)) + i0, lines.line (1, bufferSource (b)) + i0 };

    // With two channels in use, both run together through processPair; otherwise only channel 0
    // runs.
    if (lines.numUsed == 2)
        Loop::processPair (modules.buffers[(size_t) b][0], modules.buffers[(size_t) b][1], src[0] + i0, src[1] + i0, out[0], out[1], feed, num);
    else
        modules.buffers[(size_t) b][0].process (src[0] + i0, out[0], feed, num);
}

#if MORVANTA_SIMD_LANES
using namespace Simd;
#endif

// Interpolates linearly between slice[i] and slice[i + 1], so slice must hold num + 1 values. The
// SIMD loop takes four samples at a time and the scalar loop the rest: with num 10, the lanes
// cover 0 to 7 and the scalar loop covers 8 and 9.
void Buffer::readWhole (const float* slice, float frac, float offset, float* out, int num) noexcept
{
    int i = 0;
#if MORVANTA_SIMD_LANES
    const Float4 frac4 = splat (frac), offset4 = splat (offset);

    for (; i + 4 <= num; i += 4)
    {
        const Float4 current = load (slice + i);
        store (out + i, finiteOrZero ((current + (load (slice + i + 1) - current) * frac4) - offset4));
    }
#endif
    for (; i < num; ++i)
        out[i] = finiteOrZero ((slice[i] + (slice[i + 1] - slice[i]) * frac) - offset);
}

namespace
{
enum class HeadPlace
{
    behind,
    on,
    ahead
};

/** recordAndReadWhole() for one place of the read head, which sets the order within a
        sample: behind the record head the sample is recorded before the read (which may
        reach it), ahead of it after, and on it the read takes the recorded value as the
        current sample and the store's next one, not yet recorded over. */
template <HeadPlace place>
void recordAndRead (const float* in, float level, float offset, float* record, const float* read, float frac, float* out, int num) noexcept
{
    int i = 0;
#if MORVANTA_SIMD_LANES
    const Float4 level4 = splat (level), offset4 = splat (offset), frac4 = splat (frac);

    // Storing the four recorded values before the loads (behind) or after them (on, ahead) gives
    // each read what the scalar loop below would give it, at any distance between the heads.
    for (; i + 4 <= num; i += 4)
    {
        const Float4 recorded = finiteOrZero (load (in + i) * level4 + offset4);

        if constexpr (place == HeadPlace::behind)
            store (record + i, recorded);

        const Float4 current = place == HeadPlace::on ? recorded : load (read + i);
        const Float4 next = load (read + i + 1);

        if constexpr (place != HeadPlace::behind)
            store (record + i, recorded);

        store (out + i, finiteOrZero ((current + (next - current) * frac4) - offset4));
    }
#endif
    for (; i < num; ++i)
    {
        const float recorded = finiteOrZero (in[i] * level + offset);

        if constexpr (place == HeadPlace::behind)
            record[i] = recorded;

        const float current = place == HeadPlace::on ? recorded : read[i];
        const float next = read[i + 1];

        if constexpr (place != HeadPlace::behind)
            record[i] = recorded;

        out[i] = finiteOrZero ((current + (next - current) * frac) - offset);
    }
}
} // namespace

void Buffer::recordAndReadWhole (const float* in, float level, float offset, float* record, const float* read, float frac, float* out, int num) noexcept
{
    // The order of the pointers sets the head's place. A read pointer one sample below the record
    // pointer takes the behind version, which records first, so read[i + 1] sees the value just
    // stored at record[i].
    if (read < record)
        recordAndRead<HeadPlace::behind> (in, level, offset, record, read, frac, out, num);
    else if (read == record)
        recordAndRead<HeadPlace::on> (in, level, offset, record, read, frac, out, num);
    else
        recordAndRead<HeadPlace::ahead> (in, level, offset, record, read, frac, out, num);
}
