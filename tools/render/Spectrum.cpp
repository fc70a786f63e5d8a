/*
 * Holds a Hann window, a complex work buffer and an output level array, all sized once. analyse
 * windows one frame, transforms it in place with a radix-2 FFT, and converts bins 0 to size / 2 to
 * dB, returning a reference to levels that the next call overwrites.
 */
#include "Spectrum.h"
#include <cmath>

Spectrum::Spectrum (int n) : size (n), window ((size_t) n), bins ((size_t) n), levels ((size_t) n / 2 + 1)
{
    for (int i = 0; i < n; ++i)
        window[(size_t) i] = (float) (0.5 - 0.5 * std::cos (6.283185307179586 * i / n));
}

const std::vector<float>& Spectrum::analyse (const float* samples, int length, int first)
{
    for (int i = 0; i < size; ++i)
    {
        const int at = first + i;
        bins[(size_t) i] = at >= 0 && at < length ? (double) (samples[at] * window[(size_t) i]) : 0.0;
    }

    transform();

    // A full-scale sine gives about 0 dB: the Hann window's gain is a half.
    const double scale = 4.0 / size;

    for (size_t k = 0; k < levels.size(); ++k)
        levels[k] = (float) (20.0 * std::log10 (std::abs (bins[k]) * scale + 1.0e-12));

    return levels;
}

void Spectrum::transform()
{
    const auto n = (size_t) size;

    // Bit-reversal reordering, so the butterflies below can work in place.
    for (size_t i = 1, j = 0; i < n; ++i)
    {
        size_t bit = n >> 1;

        for (; j & bit; bit >>= 1)
            j ^= bit;

        j ^= bit;

        if (i < j)
            std::swap (bins[i], bins[j]);
    }

    // Butterfly passes doubling in length, each turning the twiddle factor by one step per pair.
    for (size_t length = 2; length <= n; length <<= 1)
    {
        const double angle = -6.283185307179586 / (double) length;
        const std::complex<double> step (std::cos (angle), std::sin (angle));

        for (size_t i = 0; i < n; i += length)
        {
            std::complex<double> w (1.0, 0.0);

            for (size_t k = 0; k < length / 2; ++k)
            {
                const auto u = bins[i + k];
                const auto v = bins[i + k + length / 2] * w;
                bins[i + k] = u + v;
                bins[i + k + length / 2] = u - v;
                w *= step;
            }
        }
    }
}
