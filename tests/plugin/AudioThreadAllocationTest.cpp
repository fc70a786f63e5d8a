// Counts the allocations of the thread that processes, to show that it makes none.
#include "params/ParameterTable.h"
#include "plugin/MorvantaAudioProcessor.h"
#include "support/AllocationCounter.h"
#include <gtest/gtest.h>
#include <random>

using namespace ParamIndex;

TEST (AudioThread, ProcessBlockAllocatesNothing)
{
    const auto atStart = AllocationCounter::count();
    MorvantaAudioProcessor p;
    ASSERT_GT (AllocationCounter::count(), atStart); // the counter sees this thread's allocations

    // Every module fed, every Mixer and Multiplier in use, all modulations active.
    auto source = [&p] (int index, int s)
    { p.setParameter (index, (float) s / 17.0f); };

    for (int k = 0; k < ParameterTable::numModulationTargets; ++k)
    {
        source (ParameterTable::modulationSourceIndex (ModRouting (k)), Src_Lfo1 + k % 4);
        p.setParameter (ParameterTable::modulationDepthIndex (ModRouting (k)), 0.5f);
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

            const auto before = AllocationCounter::count();
            p.processBlock (audio, midi);
            EXPECT_EQ (AllocationCounter::count() - before, 0u) << "block size " << n;
        }
    }
}
