/*
 * Synthesises the demo loop into one cleared stereo buffer. Each bar gets a chord from a
 * four-chord progression plus kicks, snares and eighth-note hats, added at sample positions
 * derived from the tempo. One Noise instance is shared by the snares and hats in a fixed call
 * order, so the audio is identical every run. The mix is then scaled so its peak is 0.5.
 */
#include "DemoSignal.h"
#include <array>
#include <cmath>
#include <cstdint>

namespace
{
constexpr double twoPi = 6.283185307179586;

/** A small fixed-seed noise source, so the demo never changes between runs. */
class Noise
{
public:
    float next()
    {
        // The 64-bit state wraps modulo 2^64; the top 24 bits divided by 2^24 give [0, 1), which
        // is mapped to [-1, 1).
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return (float) ((double) (state >> 40) / (double) (1ull << 24)) * 2.0f - 1.0f;
    }

private:
    std::uint64_t state = 0x2545F4914F6CDD1Dull;
};

// Note 69 gives 440 Hz and note 57 gives 220 Hz.
double midiToHz (int note) { return 440.0 * std::pow (2.0, (note - 69) / 12.0); }

void addKick (juce::AudioBuffer<float>& out, int start, double sr)
{
    // Each hit is cut short at the buffer's end, so a hit starting near the end is truncated
    // rather than written past it.
    const int length = std::min ((int) (0.35 * sr), out.getNumSamples() - start);
    double phase = 0.0;

    for (int i = 0; i < length; ++i)
    {
        const double t = i / sr;
        // The pitch sweeps from 155 Hz at the start down toward 45 Hz.
        const double frequency = 45.0 + 110.0 * std::exp (-t * 30.0);
        phase += twoPi * frequency / sr;
        const float v = (float) (std::sin (phase) * std::exp (-t * 9.0) * 0.9);
        out.addSample (0, start + i, v);
        out.addSample (1, start + i, v);
    }
}

void addSnare (juce::AudioBuffer<float>& out, int start, double sr, Noise& noise)
{
    const int length = std::min ((int) (0.25 * sr), out.getNumSamples() - start);
    float low = 0.0f;

    for (int i = 0; i < length; ++i)
    {
        const double t = i / sr;
        const float n = noise.next();
        // A one-pole low-pass of the noise; subtracting it leaves the brighter part as the rattle.
        low += 0.35f * (n - low);
        const float body = (float) (std::sin (twoPi * 190.0 * t) * std::exp (-t * 25.0) * 0.35);
        const float rattle = (n - low) * (float) std::exp (-t * 14.0) * 0.45f;
        out.addSample (0, start + i, body + rattle);
        out.addSample (1, start + i, body + rattle * 0.8f);
    }
}

void addHat (juce::AudioBuffer<float>& out, int start, double sr, Noise& noise, float level)
{
    const int length = std::min ((int) (0.06 * sr), out.getNumSamples() - start);
    float previous = 0.0f;

    for (int i = 0; i < length; ++i)
    {
        const float n = noise.next();
        const float high = n - previous; // a crude high-pass keeps only the sizzle
        previous = n;
        const float v = high * level * (float) std::exp (-(i / sr) * 60.0);
        out.addSample (0, start + i, v * 0.7f);
        out.addSample (1, start + i, v);
    }
}

/** A soft detuned-saw chord, low-passed, with a slow attack and release. */
void addChord (juce::AudioBuffer<float>& out, int start, int length, double sr, const std::array<int, 4>& notes)
{
    length = std::min (length, out.getNumSamples() - start);
    std::array<double, 8> phases {};
    float lowL = 0.0f, lowR = 0.0f;
    // The one-pole low-pass coefficient for a cutoff near 1400 Hz at this sample rate.
    const float smoothing = (float) (1.0 - std::exp (-twoPi * 1400.0 / sr));

    for (int i = 0; i < length; ++i)
    {
        const double t = i / sr;
        // A 50 ms linear fade-in times a 0.2 s linear fade-out ending at the chord's last sample.
        const double envelope = std::min (1.0, t / 0.05) * std::min (1.0, (length - i) / (0.2 * sr));
        float left = 0.0f, right = 0.0f;

        for (size_t v = 0; v < notes.size(); ++v)
        {
            for (size_t d = 0; d < 2; ++d)
            {
                auto& phase = phases[v * 2 + d];
                // Phase counts cycles from 0 to 1. Each note has two saws detuned by 0.3% either
                // way, the lower one going left and the higher one right.
                phase += midiToHz (notes[v]) * (d == 0 ? 0.997 : 1.003) / sr;
                phase -= std::floor (phase);
                const auto saw = (float) (2.0 * phase - 1.0);
                (d == 0 ? left : right) += saw;
            }
        }

        lowL += smoothing * (left - lowL);
        lowR += smoothing * (right - lowR);
        out.addSample (0, start + i, lowL * (float) envelope * 0.07f);
        out.addSample (1, start + i, lowR * (float) envelope * 0.07f);
    }
}
} // namespace

StereoAudio DemoSignal::create (double sampleRate)
{
    // A beat in samples: at 120 BPM and 44100 Hz this is 22050, so 4 bars of 4 beats is 352800
    // samples.
    const double beat = 60.0 / tempo * sampleRate;
    const int beatsPerBar = 4;

    StereoAudio demo;
    demo.sampleRate = sampleRate;
    demo.samples.setSize (2, (int) std::lround (beat * beatsPerBar * bars));
    demo.samples.clear();

    Noise noise;
    const std::array<std::array<int, 4>, 4> progression { { { 57, 60, 64, 69 }, { 53, 57, 60, 65 }, { 48, 55, 60, 64 }, { 55, 59, 62, 67 } } };

    auto at = [beat] (double beats)
    { return (int) std::lround (beats * beat); };

    for (int bar = 0; bar < bars; ++bar)
    {
        const double barStart = bar * beatsPerBar;
        // The progression is indexed by bar, so bars must not exceed its four chords.
        addChord (demo.samples, at (barStart), at (beatsPerBar), sampleRate, progression[(size_t) bar]);

        for (double kick : { 0.0, 1.5, 2.0 })
            addKick (demo.samples, at (barStart + kick), sampleRate);

        for (double snare : { 1.0, 3.0 })
            addSnare (demo.samples, at (barStart + snare), sampleRate, noise);

        for (int eighth = 0; eighth < 8; ++eighth)
            addHat (demo.samples, at (barStart + eighth * 0.5), sampleRate, noise, eighth % 2 == 0 ? 0.5f : 0.3f);
    }

    // Leave headroom for the effect.
    const float peak = demo.samples.getMagnitude (0, demo.getNumSamples());

    // The check guards against dividing by zero on a silent buffer.
    if (peak > 0.0f)
        demo.samples.applyGain (0.5f / peak);

    return demo;
}
