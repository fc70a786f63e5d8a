#include "Buffer.h"
#include <algorithm>
#include <cmath>
#include <cstring>
#include <tuple>

Buffer::Loop::Loop() : store ((size_t) initialCapacity, 0.0f) {}

void Buffer::Loop::applyBlockSettings (int sizeMs, int repeats, float newRatio) noexcept
{
    followingSong = false;
    setLoopLengthMs ((float) sizeMs);
    setRepeats (repeats);
    ratio = newRatio;
}

void Buffer::Loop::workOutLoopLength (float ms) noexcept
{
    lengthMs = ms;
    lengthRate = sampleRate;
    lengthCapacity = capacity;

    // Limited in double first: a truncation of an out-of-range double to int is undefined.
    const double samples = sampleRate * (double) ms * 0.001;
    loopLength = samples >= (double) capacity ? capacity : std::max (1, (int) std::max (samples, 0.0));
    lengthSamples = loopLength;
}

void Buffer::Loop::workOutSpan (int repeats) noexcept
{
    spanRepeats = repeats;
    spanLength = loopLength;
    repeatSpan = (float) ((long long) loopLength * repeats);

    // (float) n grows with n, so the counter reaches the span exactly when it reaches this
    // count. Spans are at most 128 times the store, far inside the int range.
    auto n = (int) repeatSpan;

    while ((float) n < repeatSpan)
        ++n;
    while ((float) (n - 1) >= repeatSpan)
        --n;

    spanCount = n;
}

bool Buffer::Loop::movesLike (const Loop& other) const noexcept
{
    // Bits, not values: a head at -0 reads a different sign of zero than one at 0.
    const auto sameBits = [] (float a, float b)
    { return std::memcmp (&a, &b, sizeof a) == 0; };

    return writePos == other.writePos && counter == other.counter && captured == other.captured && sameBits (readPos, other.readPos)
           && loopLength == other.loopLength && capacity == other.capacity && spanCount == other.spanCount && sameBits (ratio, other.ratio);
}

void Buffer::Loop::process (const float* in, float* out, Feed feed, int num) noexcept
{
    // The moving state is kept in locals, where stores to the slice or to out cannot
    // touch it.
    Head head { writePos, counter, captured, readPos };
    float* const slices[] = { store.data() };
    runLinked<1> (head, shape(), slices, &in, &out, feed, num);
    setHead (head);
}

void Buffer::Loop::processPair (Loop& left, Loop& right, const float* inLeft, const float* inRight, float* outLeft, float* outRight, Feed feed, int num) noexcept
{
    if (! left.movesLike (right))
    {
        left.process (inLeft, outLeft, feed, num);
        right.process (inRight, outRight, feed, num);
        return;
    }

    Head head { left.writePos, left.counter, left.captured, left.readPos };
    float* const slices[] = { left.store.data(), right.store.data() };
    const float* const in[] = { inLeft, inRight };
    float* const out[] = { outLeft, outRight };
    runLinked<2> (head, left.shape(), slices, in, out, feed, num);
    left.setHead (head);
    right.setHead (head);
}

int Buffer::Loop::wholeStepRun (const Head& head, const Shape& loop, int num) noexcept
{
    const float r = head.readPos;

    // A head at the loop's end (or outside it) wraps in its step.
    if (! (r >= 0.0f && r < loop.length))
        return 0;

    // Whole positions below 2^24 stay whole and exact one step on at a time; a head at -0
    // would read a fraction of -0.
    const int at = (int) r;

    if (loop.ratio != 1.0f || (float) at != r || std::signbit (r) || loop.capacity > (1 << 24))
        return -1;

    // Sample j reads at + j and at + j + 1 (never wrapping to 0 past the store's end),
    // records at writePos + j and counts counter + j + 1.
    int run = std::min (num, loop.loopLength - at);
    run = std::min (run, loop.capacity - 1 - at);
    run = std::min (run, loop.spanCount - head.counter - 1);

    if (! head.captured)
        run = std::min (run, loop.loopLength - head.writePos - 1);

    return std::max (run, 0);
}

template <int n>
void Buffer::Loop::runLinked (Head& head, const Shape& loop, float* const* slices, const float* const* in, float* const* out, Feed feed, int num) noexcept
{
    using ChunkKernels::finiteOrZero;
    // Locals: stores to the slices or to out cannot change them.
    const float level = feed.level, offset = feed.offset;

    const auto stepOne = [&] (int i)
    {
        float x[n], y[n];

        for (int k = 0; k < n; ++k)
            x[k] = in[k][i] * level + offset;

        stepLinked<n> (head, loop, slices, x, y);

        for (int k = 0; k < n; ++k)
            out[k][i] = finiteOrZero (y[k] - offset);
    };

    int i = 0;

    while (i < num)
    {
        const int run = wholeStepRun (head, loop, num - i);

        if (run < 0)
            break;

        if (run == 0)
        {
            stepOne (i++);
            continue;
        }

        // A run of whole steps: the head reads at, at + 1, ... and records at writePos,
        // writePos + 1, ... Sample j reads what samples up to j recorded, which the
        // kernel keeps in one pass (see recordAndReadWhole()).
        const int at = (int) head.readPos;
        const float frac = head.readPos - (float) at;

        for (int k = 0; k < n; ++k)
        {
            const float* x = in[k] + i;
            float* y = out[k] + i;

            if (head.captured)
                readWhole (slices[k] + at, frac, offset, y, run);
            else
                recordAndReadWhole (x, level, offset, slices[k] + head.writePos, slices[k] + at, frac, y, run);
        }

        if (! head.captured)
            head.writePos += run;

        head.counter += run;
        head.readPos = (float) (at + run);
        i += run;
    }

    for (; i < num; ++i)
        stepOne (i);
}

void Buffer::Loop::processPairMoving (Loop& left, Loop& right, const float* inLeft, const float* inRight, float* outLeft, float* outRight, const float* sizes, const float* repeats, const float* ratios, int num) noexcept
{
    const auto takeSettings = [&] (Loop& buffer, int i)
    {
        if (sizes != nullptr)
            buffer.setLoopLengthMs (sizes[i]);
        if (repeats != nullptr)
            buffer.setRepeats ((int) repeats[i]);
        if (ratios != nullptr)
            buffer.setRatio (ratios[i]);
    };

    if (! left.movesLike (right))
    {
        for (auto [buffer, in, out] : { std::tuple (&left, inLeft, outLeft), std::tuple (&right, inRight, outRight) })
        {
            for (int i = 0; i < num; ++i)
            {
                takeSettings (*buffer, i);
                out[i] = buffer->process (in[i]);
            }
        }

        return;
    }

    // Both take the same settings, so their heads keep moving alike: one head serves both.
    // Each still works its settings out itself, which keeps every member of the two
    // buffers what it would be on its own.
    Head head { left.writePos, left.counter, left.captured, left.readPos };
    float* const slices[] = { left.store.data(), right.store.data() };

    for (int i = 0; i < num; ++i)
    {
        takeSettings (left, i);
        takeSettings (right, i);
        const float x[] = { inLeft[i], inRight[i] };
        float y[2];
        stepLinked<2> (head, left.shape(), slices, x, y);
        outLeft[i] = y[0];
        outRight[i] = y[1];
    }

    left.setHead (head);
    right.setHead (head);
}

float Buffer::Loop::readHeadInStore (float readPos, int loopLength) noexcept
{
    const auto length = (float) loopLength;
    float p = std::fmod (readPos, length);

    if (p < 0.0f)
        p += length;

    // NaN, or a negative remainder so small that adding the length rounds up to it.
    if (! (p >= 0.0f && p < length))
        p = 0.0f;

    return p;
}

void Buffer::Loop::setSampleRate (double rate)
{
    if (rate == sampleRate || ! (rate > 0.0))
        return;

    const double scaled = rate / sampleRate * (double) capacity;

    if (! (scaled >= 1.0 && scaled < 2147483647.0))
        return;

    const int newCapacity = (int) scaled;

    if (newCapacity != capacity)
    {
        store.assign ((size_t) newCapacity, 0.0f);
        capacity = newCapacity;
        loopLength = std::min (loopLength, capacity);
        counter = 0;
        writePos = 0;
        readPos = 0.0f;
    }

    sampleRate = rate;
}

void Buffer::Loop::followSong (long long sinceSpanStart, int cycleLength) noexcept
{
    followingSong = true;
    spanCount = std::max (1, cycleLength);
    spanRepeats = 0; // the next setRepeats() works the span out again

    const auto span = (long long) spanCount;
    const auto t = (int) (sinceSpanStart >= 0 && sinceSpanStart < span ? sinceSpanStart : ((sinceSpanStart % span) + span) % span);

    counter = t;
    captured = t >= loopLength;
    writePos = captured ? 0 : t;

    // In double: ratio times t, and the remainder below, are exact for the ratios a
    // stutter uses (1, 2, -1, 0.5). The remainder without a library call: this runs
    // every block.
    const double moved = (double) ratio * (double) t;
    const auto length = (double) loopLength;
    double within = std::isfinite (moved) ? moved - (double) (long long) (moved / length) * length : 0.0;

    if (within < 0.0)
        within += length;
    else if (within >= length)
        within -= length;

    readPos = within >= 0.0 && within < length ? (float) within : 0.0f;

    if (! (readPos < (float) loopLength))
        readPos = 0.0f; // a hair below the length, rounded up to it in single precision
}

void Buffer::Loop::clear() noexcept
{
    std::fill (store.begin(), store.end(), 0.0f);
    counter = 0;
    writePos = 0;
    readPos = 0.0f;
}
