#pragma once

#include "ChunkKernels.h"
#include "ModulationRoute.h"
#include "ModuleRunner.h"
#include <cmath>
#include <vector>

/** The Buffers: each records a slice of what it hears and plays it again and again.

    Here is all of a Buffer: the state of each channel (Loop, which the module bank keeps
    per Buffer and channel) with its per-sample step, the step of a whole Buffer in a
    feedback cycle (Run::step), and its runs over a chunk: both channels' heads moved as
    one while they move alike, and stretches of whole steps through the read kernels. The
    engine chooses which of them runs. */
class Buffer : public ModuleRunner
{
public:
    /** One channel of a Buffer, capture-and-repeat: records a slice of its input, then plays the slice again and again
        at a set speed and direction until a set number of slice lengths has passed, and then
        records afresh. The store always holds two seconds at the current sample rate. */
    class Loop
    {
    public:
        /** Two seconds at 44100 Hz. */
        static constexpr int initialCapacity = 88200;

        Loop();

        /** The per-block settings: whole Size in ms, whole Repeats, real Ratio. */
        void applyBlockSettings (int sizeMs, int repeats, float ratio) noexcept;
        void setLoopLengthMs (float ms) noexcept
        {
            // A modulated size mostly repeats; the same size at the same rate and capacity
            // gives the same length (0 and -0 both give 1 sample, NaN never matches).
            if (ms == lengthMs && sampleRate == lengthRate && capacity == lengthCapacity)
                loopLength = lengthSamples;
            else
                workOutLoopLength (ms);
        }

        /** Repeats of 0 or less keep the span. */
        void setRepeats (int repeats) noexcept
        {
            // A modulated Repeats mostly repeats; the same count over the same length gives
            // the same span.
            if (repeats > 0 && (repeats != spanRepeats || loopLength != spanLength))
                workOutSpan (repeats);
        }
        void setRatio (float newRatio) noexcept { ratio = newRatio; }

        float process (float x) noexcept
        {
            Head head { writePos, counter, captured, readPos };
            const float y = processWith (head, shape(), x);
            setHead (head);
            return y;
        }

        /** How the engine feeds a Buffer over a run of samples: in[i] * level + offset goes
            in, and finiteOrZero (y - offset) comes out, y being what process() gives. */
        struct Feed
        {
            float level, offset;
        };

        /** num samples in a row, fed as feed says; the same as calling process() for each. */
        void process (const float* in, float* out, Feed feed, int num) noexcept;

        /** The two channels of one Buffer over num samples: the same as left.process (inLeft,
            outLeft, feed, num) and right.process (inRight, outRight, feed, num). Unless
            modulations or a mono stretch parted them, both heads move alike, and then they
            move as one. */
        static void processPair (Loop& left, Loop& right, const float* inLeft, const float* inRight, float* outLeft, float* outRight, Feed feed, int num) noexcept;
        /** processPair() with settings that move the same way on both channels: before sample
            i, both take the size sizes[i] (ms), the repeats (int) repeats[i] and the ratio
            ratios[i], each where given (null: it stands still). The same as setting each buffer
            and calling process() sample by sample. */
        static void processPairMoving (Loop& left, Loop& right, const float* inLeft, const float* inRight, float* outLeft, float* outRight, const float* sizes, const float* repeats, const float* ratios, int num) noexcept;

        /** Beat lock: the span in progress began sinceSpanStart samples ago on the song's
            grid and lasts cycleLength samples (the grid's points fall on whole samples, so
            its spans may differ from Size x Repeats and from each other by a sample). Puts
            the heads where that span has them: the counter at that place, recording up to the
            slice's end and playing back after it, the read head where it has moved since the
            span began (ratio times the samples, within the slice); the span ends after
            cycleLength samples, and until the next applyBlockSettings() every span starts its
            read head at 0, in step with its recording. The store is left as it is. */
        void followSong (long long sinceSpanStart, int cycleLength) noexcept;

        /** Resizes the store to two seconds at the new rate (allocates). */
        void setSampleRate (double rate);
        void clear() noexcept;

        int getCapacity() const noexcept { return capacity; }
        int getLoopLength() const noexcept { return loopLength; }
        float getRepeatSpan() const noexcept { return repeatSpan; }
        float getReadPosition() const noexcept { return readPos; }
        bool isCaptured() const noexcept { return captured; }
        int getCounter() const noexcept { return counter; }
        int getWritePosition() const noexcept { return writePos; }

    private:
        struct Head
        {
            int writePos, counter;
            bool captured;
            float readPos;
        };

        /** The settings and the store, as a run of samples sees them. */
        struct Shape
        {
            float* slice;
            int loopLength, capacity;
            int spanCount;
            float length, ratio, storeEnd;
            bool headRestartsWithSpan;
        };

        Shape shape() noexcept
        {
            return { store.data(), loopLength, capacity, spanCount, (float) loopLength, ratio, (float) capacity, followingSong };
        }

        static float processWith (Head& head, const Shape& loop, float x) noexcept
        {
            float y;
            stepLinked<1> (head, loop, &loop.slice, &x, &y);
            return y;
        }

        /** One sample of n stores that share one head and one shape (but for the store):
            slices[k] takes x[k] and gives y[k], as processWith() would for each on its own. */
        template <int n>
        static void stepLinked (Head& head, const Shape& loop, float* const* slices, const float* x, float* y) noexcept
        {
            if (! head.captured)
            {
                // A non-finite sample would stay in the slice for as long as it repeats.
                for (int k = 0; k < n; ++k)
                    slices[k][head.writePos] = std::isfinite (x[k]) ? x[k] : 0.0f;

                if (++head.writePos >= loop.loopLength)
                {
                    head.writePos = 0;
                    head.captured = true;
                }
            }

            bool spanEnded = false;

            if (++head.counter >= loop.spanCount)
            {
                head.counter = 0;
                head.captured = false;
                spanEnded = loop.headRestartsWithSpan;
            }

            // One loop length per sample: a head left far behind by a shortened loop walks back
            // through older store contents rather than jumping.
            if (head.readPos < 0.0f)
                head.readPos += loop.length;
            else if (head.readPos >= loop.length)
                head.readPos -= loop.length;

            // Loops shorter than the largest step (2) can leave the head outside the store after
            // that single wrap.
            if (! (head.readPos >= 0.0f && head.readPos < loop.storeEnd))
                head.readPos = readHeadInStore (head.readPos, loop.loopLength);

            const int i = (int) head.readPos;
            const float frac = head.readPos - (float) i;
            const int after = i + 1 == loop.capacity ? 0 : i + 1;

            for (int k = 0; k < n; ++k)
            {
                const float current = slices[k][i];
                const float next = slices[k][after];
                y[k] = current + (next - current) * frac;
            }

            head.readPos += loop.ratio;

            // The next span's first sample reads what it records.
            if (spanEnded)
                head.readPos = 0.0f;
        }

        /** num samples of n stores that share one head, as stepLinked() sample by sample:
            stretches of whole steps (see wholeStepRun()) go through chunk kernels. */
        template <int n>
        static void runLinked (Head& head, const Shape& loop, float* const* slices, const float* const* in, float* const* out, Feed feed, int num) noexcept;

        /** How many of the next num samples the head can take in whole steps with nothing
            happening (no wrap of the read or record position, no end of the span): 0 when
            the next sample must step on its own, -1 when the head does not stand on a whole
            position at ratio 1 and every sample must. */
        static int wholeStepRun (const Head& head, const Shape& loop, int num) noexcept;

        /** True when this buffer's head and settings are those of other, bit for bit. */
        bool movesLike (const Loop& other) const noexcept;

        void setHead (const Head& head) noexcept
        {
            writePos = head.writePos;
            counter = head.counter;
            captured = head.captured;
            readPos = head.readPos;
        }

        static float readHeadInStore (float readPos, int loopLength) noexcept;
        void workOutLoopLength (float ms) noexcept;
        void workOutSpan (int repeats) noexcept;

        std::vector<float> store;
        double sampleRate = 44100.0;
        int capacity = initialCapacity;
        int loopLength = 1;
        float repeatSpan = 44100.0f;
        // The least count n with (float) n >= repeatSpan: the span's end as a whole number, so
        // that the per-sample test needs no conversion (which would lengthen the counter's
        // dependency chain).
        int spanCount = 44100;
        // What the span and the length were last worked out from, and that length.
        int spanRepeats = 0, spanLength = 0;
        float lengthMs = -1.0f;
        double lengthRate = 0.0;
        int lengthCapacity = 0, lengthSamples = 1;
        int counter = 0;
        bool captured = false;
        float ratio = 1.0f;
        int writePos = 0;
        float readPos = 0.0f;
        bool followingSong = false; // beat lock: set by followSong(), cleared by applyBlockSettings()
    };

    /** A Buffer on every channel of a cycle, stepped sample by sample. sampleRun() fills it
        in once per run, so that a step does not look its settings and lines up again. */
    struct Run
    {
        Loop* buffers[numChannels] {};
        const float* src[numChannels] {};
        float* out[numChannels] {};
        int numUsed = 0;
        float level = 0.0f, offset = 0.0f;
        ModulationRoute size, repeats, ratio;
        bool sizeMoves = false, repeatsMoves = false, ratioMoves = false;

        /** Sample i: the modulated settings, then one step of each channel. Inline: the
            engine's loops call it for every sample. */
        void step (int i) noexcept
        {
            for (int c = 0; c < numUsed; ++c)
            {
                auto& buffer = *buffers[c];

                if (sizeMoves)
                    buffer.setLoopLengthMs (size.at (c, i));
                if (repeatsMoves)
                    buffer.setRepeats ((int) repeats.at (c, i));
                if (ratioMoves)
                    buffer.setRatio (ratio.at (c, i));

                out[c][i] = ChunkKernels::finiteOrZero (buffer.process (src[c][i] * level + offset) - offset);
            }
        }
    };

    using ModuleRunner::ModuleRunner;

    /** Buffer b over samples i0 to i0 + num. */
    void run (int b, int i0, int num) noexcept;
    /** Buffer b with its settings of this stretch, for a loop that steps it sample by
        sample. */
    Run sampleRun (int b) noexcept;

private:
    /** A Buffer none of whose settings is modulated in this stretch. */
    void runStill (int b, int i0, int num) noexcept;
    /** Two channels whose modulated settings follow the same lines on both. */
    void runPairMoving (int b, int i0, int num) noexcept;

    /** A read head on whole positions, one on per sample, and what the Buffer gives:
        out[i] = finiteOrZero ((current + (next - current) * frac) - offset) with current =
        slice[i] and next = slice[i + 1] (frac, the head's fraction, is 0 but keeps its sign
        and what it does to infinities). */
    static void readWhole (const float* slice, float frac, float offset, float* out, int num) noexcept;
    /** Recording what it hears and reading one whole step a sample, in one pass:
        record[i] = finiteOrZero (in[i] * level + offset), then readWhole() from read, each
        read seeing what the samples up to its own recorded. With the read head behind the
        record head (read < record) a sample is recorded first; on it (read == record) the
        current sample is the one just recorded and the next the store's, not yet recorded
        over; ahead of it the read comes first. Both runs stay inside one slice of the store. */
    static void recordAndReadWhole (const float* in, float level, float offset, float* record, const float* read, float frac, float* out, int num) noexcept;
};

/** One channel of a Buffer under its own name, as the per-sample reference model and the
    tests name it. */
using LoopBuffer = Buffer::Loop;
