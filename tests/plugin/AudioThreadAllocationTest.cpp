// Counts every allocation of this program, to show that the audio thread makes none.
#include "plugin/MorvantaAudioProcessor.h"
#include "plugin/ParameterTable.h"
#include <atomic>
#include <cstdlib>
#include <gtest/gtest.h>
#include <new>
#include <random>

namespace
{
std::atomic<long> allocations { 0 };
}

void* operator new (std::size_t size)
{
    allocations.fetch_add (1, std::memory_order_relaxed);

    if (void* p = std::malloc (size == 0 ? 1 : size))
        return p;

    throw std::bad_alloc();
}

void* operator new[] (std::size_t size) { return operator new (size); }
void operator delete (void* p) noexcept { std::free (p); }
void operator delete[] (void* p) noexcept { std::free (p); }
void operator delete (void* p, std::size_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t) noexcept { std::free (p); }

using namespace ParamIndex;

TEST (AudioThread, ProcessBlockAllocatesNothing)
{
    const long atStart = allocations.load();
    MorvantaAudioProcessor p;
    ASSERT_GT (allocations.load(), atStart); // the counter sees this program's allocations

    // Every module fed, every Mixer and Multiplier in use, all modulations active.
    auto source = [&p] (int index, int s)
    { p.setParameter (index, (float) s / 17.0f); };

    for (int k = 0; k < ParameterTable::numModulationTargets; ++k)
    {
        source (ParameterTable::modulationSourceIndex (k), Src_Lfo1 + k % 4);
        p.setParameter (ParameterTable::modulationDepthIndex (k), 0.5f);
    }

    for (int m = 0; m < 4; ++m)
    {
        source (mixerSourceA (m), Src_Buffer1 + m);
        source (mixerSourceB (m), Src_Crusher1 + m % 2);
    }

    source (Multiplier1_SourceA, Src_Mixer2);
    source (Multiplier1_SourceB, Src_Lfo1);
    source (Multiplier2_SourceA, Src_Mixer3);
    source (Multiplier2_SourceB, Src_Input);
    p.setParameter (LFO1_Wave, 1.0f);
    p.setParameter (lfoSync (2), 1.0f);
    p.setParameter (Crusher1_Bits, 0.3f);

    p.prepareToPlay (44100.0, 4096);
    juce::AudioBuffer<float> audio (2, 4096);
    juce::MidiBuffer midi;
    midi.ensureSize (64);
    std::mt19937 gen (3);
    std::uniform_int_distribution<int> mixed (1, 4096);

    for (int size : { 1, 7, 64, 512, 4096, -1 })
    {
        for (int block = 0; block < 20; ++block)
        {
            const int n = size > 0 ? size : mixed (gen);
            audio.setSize (2, n, false, false, true);

            for (int s = 0; s < n; ++s)
                audio.setSample (0, s, std::sin ((float) s * 0.01f));

            midi.clear();
            midi.addEvent (juce::MidiMessage::noteOn (1, 60 + block % 2, (juce::uint8) 100), 0);

            const long before = allocations.load();
            p.processBlock (audio, midi);
            EXPECT_EQ (allocations.load() - before, 0) << "block size " << n;
        }
    }
}
