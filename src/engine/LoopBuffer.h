#pragma once

#include <cmath>

#include <vector>

/** Capture-and-repeat: records a slice of its input, then plays the slice again and again
    at a set speed and direction until a set number of slice lengths has passed, and then
    records afresh. The store always holds two seconds at the current sample rate. */
class LoopBuffer
{
public:
    /** Two seconds at 44100 Hz. */
    static constexpr int initialCapacity = 88200;

    LoopBuffer();

    /** The per-block settings: whole Size in ms, whole Repeats, real Ratio. */
    void applyBlockSettings (int sizeMs, int repeats, float ratio) noexcept;
    void setLoopLengthMs (float ms) noexcept;
    /** Repeats of 0 or less keep the span. */
    void setRepeats (int repeats) noexcept;
    void setRatio (float newRatio) noexcept { ratio = newRatio; }

    float process (float x) noexcept
    {
        if (! captured)
        {
            // A non-finite sample would stay in the slice for as long as it repeats.
            store[(size_t) writePos] = std::isfinite (x) ? x : 0.0f;

            if (++writePos >= loopLength)
            {
                writePos = 0;
                captured = true;
            }
        }

        if ((float) ++counter >= repeatSpan)
        {
            counter = 0;
            captured = false;
        }

        // One loop length per sample: a head left far behind by a shortened loop walks back
        // through older store contents rather than jumping.
        if (readPos < 0.0f)
            readPos += (float) loopLength;
        else if (readPos >= (float) loopLength)
            readPos -= (float) loopLength;

        // Loops shorter than the largest step (2) can leave the head outside the store after
        // that single wrap.
        if (! (readPos >= 0.0f && readPos < (float) capacity))
            bringReadHeadIntoStore();

        const int i = (int) readPos;
        const float frac = readPos - (float) i;
        const float current = store[(size_t) i];
        const float next = i + 1 == capacity ? store[0] : store[(size_t) i + 1];

        readPos += ratio;
        return current + (next - current) * frac;
    }

    /** Resizes the store to two seconds at the new rate (allocates). */
    void setSampleRate (double rate);
    void clear() noexcept;

    int getCapacity() const noexcept { return capacity; }
    int getLoopLength() const noexcept { return loopLength; }
    float getRepeatSpan() const noexcept { return repeatSpan; }
    float getReadPosition() const noexcept { return readPos; }
    bool isCaptured() const noexcept { return captured; }

private:
    void bringReadHeadIntoStore() noexcept;

    std::vector<float> store;
    double sampleRate = 44100.0;
    int capacity = initialCapacity;
    int loopLength = 1;
    float repeatSpan = 44100.0f;
    int counter = 0;
    bool captured = false;
    float ratio = 1.0f;
    int writePos = 0;
    float readPos = 0.0f;
};
