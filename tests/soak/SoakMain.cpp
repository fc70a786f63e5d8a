// Long-running stress of the processor as a host drives it: random patches with
// feedback cycles, random modulations, random automation, random MIDI and random block
// sizes. Every output sample must be finite, the audio thread must not allocate in any
// block (those that serve a preset load included) and memory must stay flat.
//
//   morvanta-soak [--seconds N] [--seed N]     N seconds of 44.1 kHz stereo audio (default 3600)

#include "AllocationCounter.h"
#include "params/ParameterTable.h"
#include "plugin/MorvantaAudioProcessor.h"
#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>

namespace
{
long residentKilobytes()
{
    std::ifstream status ("/proc/self/status");
    std::string line;

    while (std::getline (status, line))
        if (line.rfind ("VmRSS:", 0) == 0)
            return std::atol (line.c_str() + 6);

    return 0;
}

/** A new random patch: every source selector, every modulation and every input. */
void randomPatch (MorvantaAudioProcessor& p, std::mt19937& rng)
{
    auto unit = [&]
    { return (float) (rng() % 10001) / 10000.0f; };

    for (int i = 0; i < ParameterTable::numParameters; ++i)
    {
        const auto kind = ParameterTable::spec (i).kind;

        if (kind == ParameterKind::sourceSelector)
            p.setParameter (i, (float) (rng() % 18) / 17.0f);
        else if (i > 19 || rng() % 2 == 0) // modules keep some of their settings
            p.setParameter (i, unit());
    }

    p.setParameter (ParamIndex::Global_Gain, 0.5f + 0.3f * unit());
}

void addRandomMidi (juce::MidiBuffer& midi, int numSamples, std::mt19937& rng)
{
    const int events = (int) (rng() % 4);

    for (int e = 0; e < events; ++e)
    {
        const int pos = (int) (rng() % (unsigned) numSamples);
        const int roll = (int) (rng() % 100);

        if (roll < 2)
            midi.addEvent (juce::MidiMessage::programChange (1 + (int) (rng() % 16), (int) (rng() % 128)), pos);
        else if (roll < 40)
            midi.addEvent (juce::MidiMessage::controllerEvent (1 + (int) (rng() % 16), (int) (rng() % 128), (int) (rng() % 128)), pos);
        else if (roll < 75)
            midi.addEvent (juce::MidiMessage::noteOn (1 + (int) (rng() % 4), (int) (rng() % 128), (juce::uint8) (rng() % 128)), pos);
        else
            midi.addEvent (juce::MidiMessage::noteOff (1 + (int) (rng() % 4), (int) (rng() % 128)), pos);
    }
}
} // namespace

int main (int argc, char** argv)
{
    double seconds = 3600.0;
    unsigned seed = 1;

    for (int i = 1; i + 1 < argc; i += 2)
    {
        const std::string flag = argv[i];
        if (flag == "--seconds")
            seconds = std::atof (argv[i + 1]);
        else if (flag == "--seed")
            seed = (unsigned) std::atol (argv[i + 1]);
    }

    constexpr double sampleRate = 44100.0;
    constexpr int maxBlock = 4096;
    const auto totalSamples = (long long) (seconds * sampleRate);

    std::mt19937 rng (seed);
    MorvantaAudioProcessor processor;
    processor.prepareToPlay (sampleRate, maxBlock);

    // A few presets, so that program changes load real ones (their own random stream, so
    // the run itself stays the same for a seed).
    {
        std::mt19937 presetRng (seed + 1);

        for (auto name : { "Soak A", "Soak B", "Soak C" })
        {
            randomPatch (processor, presetRng);
            processor.getPresets().savePresetToFile (processor.getPresets().getPresetFolder().getChildFile (name));
        }
    }

    // Some MIDI controllers bound, so controller messages move parameters.
    for (int i = 0; i < ParameterTable::numParameters; i += 7)
        processor.getParameterRecord (i).setCcNumber ((int) (rng() % 128));

    juce::AudioBuffer<float> buffer (2, maxBlock);
    juce::MidiBuffer midi;
    midi.ensureSize (4096);

    long long done = 0, nextPatch = 0, blocks = 0, nonFinite = 0, allocations = 0;
    long rssAfterWarmUp = 0;
    double phase = 0.0;
    const auto start = std::chrono::steady_clock::now();

    while (done < totalSamples)
    {
        if (done >= nextPatch)
        {
            randomPatch (processor, rng);
            nextPatch = done + (long long) (sampleRate * (1 + rng() % 20));
        }

        const int n = (int) std::min<long long> (1 + (long long) (rng() % maxBlock), totalSamples - done);
        buffer.setSize (2, n, false, false, true);

        for (int i = 0; i < n; ++i)
        {
            const float x = 0.5f * (float) std::sin (phase) + 0.05f * ((float) (rng() % 2001) / 1000.0f - 1.0f);
            phase += 2.0 * 3.14159265358979 * 220.0 / sampleRate;
            buffer.setSample (0, i, x);
            buffer.setSample (1, i, -x);
        }

        midi.clear();
        addRandomMidi (midi, n, rng);

        for (int a = 0; a < 3; ++a) // host automation
            processor.setParameter ((int) (rng() % 132), (float) (rng() % 1001) / 1000.0f);

        if (rng() % 500 == 0)
            processor.getPresets().requestRandomise();

        const auto before = AllocationCounter::count();
        processor.processBlock (buffer, midi);
        allocations += (long long) (AllocationCounter::count() - before);

        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < n; ++i)
                if (! std::isfinite (buffer.getSample (c, i)))
                    ++nonFinite;

        done += n;
        ++blocks;

        if (rssAfterWarmUp == 0 && done >= totalSamples / 10)
            rssAfterWarmUp = residentKilobytes();
    }

    const double wall = std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
    const long rssEnd = residentKilobytes();
    const long growth = rssEnd - (rssAfterWarmUp > 0 ? rssAfterWarmUp : rssEnd);

    std::printf ("soak: %.0f s of audio in %.1f s (%.0fx real time), %lld blocks, %lld non-finite samples, "
                 "%lld allocations in %lld audio blocks, memory %ld kB -> %ld kB\n",
                 (double) done / sampleRate,
                 wall,
                 (double) done / sampleRate / wall,
                 blocks,
                 nonFinite,
                 allocations,
                 blocks,
                 rssAfterWarmUp,
                 rssEnd);

    const bool ok = nonFinite == 0 && allocations == 0 && growth < 8 * 1024;
    std::printf ("%s\n", ok ? "soak passed" : "soak FAILED");
    return ok ? 0 : 1;
}
