#pragma once

#include <complex>
#include <vector>

/** Magnitude spectra of short windowed frames, for the spectrogram of the plot. */
class Spectrum
{
public:
    /** size: a power of two. */
    explicit Spectrum (int size);

    int getSize() const { return size; }

    /** Level in dBFS of bins 0 to size / 2 of the Hann-windowed frame that starts at
        first (samples outside [0, length) count as silence). */
    const std::vector<float>& analyse (const float* samples, int length, int first);

private:
    void transform();

    int size;
    std::vector<float> window;
    std::vector<std::complex<double>> bins;
    std::vector<float> levels;
};
