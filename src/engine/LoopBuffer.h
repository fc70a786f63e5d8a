#pragma once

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

    float process (float x) noexcept;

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
