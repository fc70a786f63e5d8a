// Cost of the signal engine per stereo sample at 44.1 kHz: the planned engine against the
// per-sample reference loop, and against the floors set by the double-precision filter
// recurrences alone. Every figure that matters is a ratio from the same run.
#include "BenchSupport.h"
#include "engine/Engine.h"
#include "engine/Filter.h"
#include "engine/ModulationSnapshot.h"
#include "params/ParameterTable.h"
#include "params/PluginParameter.h"
#include "reference/ReferenceEngine.h"
#include <array>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

using namespace ParamIndex;

namespace
{
using bench::Parameters;
using bench::sampleRate;

/** Every module fed, every Mixer and Multiplier in use, all 31 modulations from the LFOs. */
void makeFullPatch (Parameters& p)
{
    // The four LFOs get wave settings of 0, 0.2, 0.4 and 0.6 normalised, so they do not all share
    // one shape.
    for (int n = 0; n < 4; ++n)
        p.normalised (lfoWave (n), 0.2f * (float) n);

    p.normalised (Crusher1_Bits, 0.3f);
    p.normalised (Crusher2_Rate, 0.05f);
    // Both crushers sit at half mix, so in the reference engine's blend their output is half dry
    // input and half crushed signal.
    p.normalised (Crusher1_Mix, 0.5f);
    p.normalised (Crusher2_Mix, 0.5f);
    p.normalised (Filter1_Morph, 0.4f);
    p.normalised (Filter2_Morph, 0.7f);
    p.normalised (Filter1_Cutoff, 0.5f);
    p.normalised (Filter2_Cutoff, 0.6f);

    // Mixer m reads source Src_Buffer1 + m on side A and alternates between Src_Crusher1 and the
    // next source number on side B. Its mix is 0.3, 0.4, 0.5 or 0.6 for m = 0 to 3.
    for (int m = 0; m < 4; ++m)
    {
        p.source (mixerSourceA (m), Src_Buffer1 + m);
        p.source (mixerSourceB (m), Src_Crusher1 + m % 2);
        p.normalised (mixerMix (m), 0.3f + 0.1f * (float) m);
    }

    // Multiplier 2 reads Multiplier 1, which runs just before it in the per-sample order, so it
    // gets the current sample, not the previous one.
    p.source (Multiplier1_SourceA, Src_Mixer2);
    p.source (Multiplier1_SourceB, Src_Lfo1);
    p.source (Multiplier2_SourceA, Src_Mixer3);
    p.source (Multiplier2_SourceB, Src_Multiplier1);
    p.source (Dry_Wet_InputSrc, Src_Mixer4);

    // Routing k gets the source Src_Lfo1 + k % 4 and a depth of 0.5. A nonzero depth with a
    // nonzero source is what PerSampleModulation::prepare needs to mark a routing active.
    for (int k = 0; k < ParameterTable::numModulationTargets; ++k)
    {
        p.source (ParameterTable::modulationSourceIndex (ModRouting (k)), Src_Lfo1 + k % 4);
        p.normalised (ParameterTable::modulationDepthIndex (ModRouting (k)), 0.5f);
    }
}

/** One-sample feedback paths and LFO modulations: Buffer 1 and Mixer 1 feed each other,
    Filter 1 hears Crusher 1, which hears Filter 1; Filter 2, Crusher 2 and Mixer 2 run
    forward. */
void makeFeedbackPatch (Parameters& p)
{
    // Only the first two LFOs are shaped here, because the five routings below use only Src_Lfo1
    // and the source after it (n % 2).
    p.normalised (lfoWave (0), 0.2f);
    p.normalised (lfoWave (1), 0.8f);
    p.normalised (Crusher1_Bits, 0.4f);
    p.normalised (Crusher1_Mix, 0.5f);
    p.normalised (Filter1_Morph, 0.3f);
    p.normalised (Filter1_Resonance, 0.5f);
    // Buffer 1 reads Mixer 1 and Mixer 1 reads Buffer 1. Buffers run before mixers, so Buffer 1
    // hears Mixer 1's previous sample and Mixer 1 hears Buffer 1's current one.
    p.source (Buffer1_InputSrc, Src_Mixer1);
    p.source (Mixer1_SourceA, Src_Input);
    p.source (Mixer1_SourceB, Src_Buffer1);
    p.normalised (Mixer1_Mix, 0.4f);
    // Crusher 1 runs after Filter 1, so Filter 1 gets Crusher 1's previous sample, while Crusher 1
    // gets Filter 1's current one.
    p.source (Filter1_InputSrc, Src_Crusher1);
    p.source (Crusher1_InputSrc, Src_Filter1);
    p.source (mixerSourceA (1), Src_Crusher1);
    p.source (mixerSourceB (1), Src_Crusher2);
    p.normalised (mixerMix (1), 0.5f);
    p.source (Dry_Wet_InputSrc, Src_Mixer2);

    // Only these five routings are given a source and a depth by this function.
    const int routes[] = { ModulationMatrix::filterCutoff (0), ModulationMatrix::filterMorph (1), ModulationMatrix::bufferRatio (0), ModulationMatrix::mixerMix (0), ModulationMatrix::dryWet };

    for (int n = 0; n < 5; ++n)
    {
        p.source (ParameterTable::modulationSourceIndex (ModRouting (routes[n])), Src_Lfo1 + n % 2);
        p.normalised (ParameterTable::modulationDepthIndex (ModRouting (routes[n])), 0.5f);
    }
}

// Selects the set-up runEngine applies to the records before it builds the engine; defaultPatch
// leaves the table's defaults as they are.
enum class Patch
{
    defaultPatch,
    full,
    feedback
};

/** shown: the modulations are published at the end of every block, as the processor does
    while the editor shows them. locked: Beat Lock on, every block given the song position
    of a song playing at 120 BPM. */
template <typename EngineType>
void runEngine (benchmark::State& state, Patch patch, bool shown = false, bool locked = false)
{
    // The benchmark argument is the block size, which the registrations below set to 512 or 32.
    const int blockSize = (int) state.range (0);
    Parameters params;

    if (patch == Patch::full)
        makeFullPatch (params);
    else if (patch == Patch::feedback)
        makeFeedbackPatch (params);

    EngineType engine (params.records.data());
    engine.prepare (sampleRate);
    ModulationSnapshot snapshot (params.records.data());
    snapshot.setEnabled (shown);

    bench::StereoTestInput input (blockSize);
    std::vector<float> left ((size_t) blockSize), right ((size_t) blockSize);
    double quarterNotes = 0.0;
    // At 120 BPM a quarter note lasts 44100 * 60 / 120 = 22050 samples, so a 512-sample block
    // advances the position by about 0.0232 quarter notes.
    const double quarterNotesPerBlock = blockSize / (sampleRate * 60.0 / 120.0);

    for (auto _ : state)
    {
        // process works in place, so the input is refilled every iteration; otherwise each block
        // would process the previous block's output.
        input.fill (left, right);

        float* channels[] = { left.data(), right.data() };
        engine.flipAntiDenormal();

        // Only Engine is given a song position; ReferenceEngine::beginBlock takes only the tempo,
        // so the choice is made at compile time.
        if constexpr (std::is_same_v<EngineType, Engine>)
        {
            if (locked)
                engine.beginBlock (120.0f, quarterNotes);
            else
                engine.beginBlock (120.0f);
        }
        else
        {
            engine.beginBlock (120.0f);
        }

        // The position is advanced after beginBlock, so each block gets the position of its own
        // first sample, starting from 0.
        quarterNotes += quarterNotesPerBlock;
        engine.process (channels, 2, 0, blockSize);

        // publishModulation is called only on Engine, so the shown flag has no effect on reference
        // runs.
        if constexpr (std::is_same_v<EngineType, Engine>)
            if (shown)
                engine.publishModulation (snapshot);

        // Marking both buffers as used stops the compiler from discarding the processing, whose
        // output nothing else reads.
        benchmark::DoNotOptimize (left.data());
        benchmark::DoNotOptimize (right.data());
    }

    // Each iteration counts blockSize stereo samples. The reporter, though, works from CPU time
    // divided by the block size parsed from the run's name.
    state.SetItemsProcessed (state.iterations() * blockSize);
}

// Each function appears in the reporter's map as its name plus "/blocksize"; main's ratio calls
// look runs up by that key.
void defaultPatch (benchmark::State& state) { runEngine<Engine> (state, Patch::defaultPatch); }
void fullPatch (benchmark::State& state) { runEngine<Engine> (state, Patch::full); }
void feedbackPatch (benchmark::State& state) { runEngine<Engine> (state, Patch::feedback); }
void shownDefaultPatch (benchmark::State& state) { runEngine<Engine> (state, Patch::defaultPatch, true); }
void shownFullPatch (benchmark::State& state) { runEngine<Engine> (state, Patch::full, true); }
void lockedDefaultPatch (benchmark::State& state) { runEngine<Engine> (state, Patch::defaultPatch, false, true); }
void lockedFullPatch (benchmark::State& state) { runEngine<Engine> (state, Patch::full, false, true); }
void referenceDefault (benchmark::State& state) { runEngine<ReferenceEngine> (state, Patch::defaultPatch); }
void referenceFull (benchmark::State& state) { runEngine<ReferenceEngine> (state, Patch::full); }
void referenceFeedback (benchmark::State& state) { runEngine<ReferenceEngine> (state, Patch::feedback); }

/** What both floors start from: Filter 1 and Filter 2 of both channels at 11 kHz, and
    a block of the looping test input. */
struct FilterFloorRig
{
    // Both filters of both channels get a fixed 11 kHz cutoff once, up front, so the timed loop
    // pays for no per-block setting.
    explicit FilterFloorRig (int size) : blockSize (size), input (size), left ((size_t) size), right ((size_t) size)
    {
        for (int c = 0; c < 2; ++c)
        {
            first[(size_t) c].applyBlockSettings (11000.0f, 0.0f);
            second[(size_t) c].applyBlockSettings (11000.0f, 0.0f);
        }
    }

    int blockSize;
    std::array<Filter::Channel, 2> first, second;
    bench::StereoTestInput input;
    std::vector<float> left, right;
};

/** Filter 1 and Filter 2 side by side on both channels, nothing else: the four
    recurrences two per SSE2 register, the least the default patch must pay. */
void parallelFloor (benchmark::State& state)
{
    FilterFloorRig rig ((int) state.range (0));
    // The structured binding follows FilterFloorRig's field order, so reordering those fields
    // changes what each name refers to.
    auto& [blockSize, first, second, input, left, right] = rig;

    for (auto _ : state)
    {
        input.fill (left, right);

        // Each Lanes holds both channels of one filter, so a single process call advances two
        // recurrences.
        Filter::Lanes one, two;
        one.load (first[0], first[1]);
        two.load (second[0], second[1]);

        for (int s = 0; s < blockSize; ++s)
        {
            one.process (left[(size_t) s], right[(size_t) s]);
            // Filter 2 takes the channels in the opposite order to Filter 1.
            two.process (right[(size_t) s], left[(size_t) s]);
            // Each lane's output is the sum of both filters' morphOutput, whereas the serial floor
            // below keeps only lowpass outputs.
            left[(size_t) s] = one.morphOutput (0, 0.0f) + two.morphOutput (0, 0.0f);
            right[(size_t) s] = one.morphOutput (1, 0.0f) + two.morphOutput (1, 0.0f);
        }

        one.store();
        two.store();
        benchmark::DoNotOptimize (left.data());
        benchmark::DoNotOptimize (right.data());
    }

    state.SetItemsProcessed (state.iterations() * blockSize);
}

/** Filter 1 into Filter 2, both channels, and nothing else. */
void filterFloor (benchmark::State& state)
{
    // Uses the same rig, but runs the filters channel by channel, with Filter 2 fed by Filter 1.
    FilterFloorRig rig ((int) state.range (0));
    auto& [blockSize, first, second, input, left, right] = rig;

    for (auto _ : state)
    {
        input.fill (left, right);
        float* channels[] = { left.data(), right.data() };

        for (int s = 0; s < blockSize; ++s)
        {
            for (int c = 0; c < 2; ++c)
            {
                first[(size_t) c].process (channels[c][s]);
                // Filter 1's lowpass is cast to float before it enters Filter 2, and again when it
                // is stored in the channel.
                second[(size_t) c].process ((float) first[(size_t) c].getLowpass());
                channels[c][s] = (float) second[(size_t) c].getLowpass();
            }
        }

        benchmark::DoNotOptimize (left.data());
        benchmark::DoNotOptimize (right.data());
    }

    state.SetItemsProcessed (state.iterations() * blockSize);
}

// Only the runs whose 32/512 ratios main prints are registered at 32; the feedback, reference and
// floor runs use 512 alone.
BENCHMARK (defaultPatch)->Arg (512)->Arg (32);
BENCHMARK (fullPatch)->Arg (512)->Arg (32);
BENCHMARK (feedbackPatch)->Arg (512);
BENCHMARK (shownDefaultPatch)->Arg (512)->Arg (32);
BENCHMARK (shownFullPatch)->Arg (512)->Arg (32);
BENCHMARK (lockedDefaultPatch)->Arg (512)->Arg (32);
BENCHMARK (lockedFullPatch)->Arg (512)->Arg (32);
BENCHMARK (referenceDefault)->Arg (512);
BENCHMARK (referenceFull)->Arg (512);
BENCHMARK (referenceFeedback)->Arg (512);
BENCHMARK (parallelFloor)->Arg (512);
BENCHMARK (filterFloor)->Arg (512);

} // namespace

// Runs the selected benchmarks through SummaryReporter, then prints every figure and the ratios. A
// ratio prints as 0 when --benchmark_filter left out either of its runs.
int main (int argc, char** argv)
{
    benchmark::Initialize (&argc, argv);
    bench::SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks (&reporter);
    reporter.printFigures();
    auto ratio = [&reporter] (const char* a, const char* b)
    { return reporter.ratio (a, b); };

    // Each ratio is one run's cost over another's. The reference lines want a high figure, while
    // the lines bounded by <= limit what the first run adds to the second.
    std::printf ("\n  reference / default (512)         %5.2f   (target >= 2.2)\n", ratio ("referenceDefault/512", "defaultPatch/512"));
    std::printf ("  default / parallel floor (512)    %5.2f   (target <= 1.15)\n", ratio ("defaultPatch/512", "parallelFloor/512"));
    std::printf ("  reference / full (512)            %5.2f   (target >= 2.2)\n", ratio ("referenceFull/512", "fullPatch/512"));
    std::printf ("  reference / feedback (512)        %5.2f   (target >= 1.5)\n", ratio ("referenceFeedback/512", "feedbackPatch/512"));
    // A 32-sample block pays the per-block work 16 times as often as a 512-sample block, so this
    // ratio shows how much that work weighs.
    std::printf ("  default 32 / 512                  %5.2f   (target <= 1.1)\n", ratio ("defaultPatch/32", "defaultPatch/512"));
    std::printf ("  full 32 / 512                     %5.2f   (target <= 1.2)\n", ratio ("fullPatch/32", "fullPatch/512"));
    std::printf ("  serial floor / parallel floor     %5.2f\n", ratio ("filterFloor/512", "parallelFloor/512"));
    // Three decimals are printed because these targets lie within a few percent of 1.
    std::printf ("  shown / default (512, 32)         %5.3f  %5.3f   (target <= 1.02)\n", ratio ("shownDefaultPatch/512", "defaultPatch/512"), ratio ("shownDefaultPatch/32", "defaultPatch/32"));
    std::printf ("  shown / full (512, 32)            %5.3f  %5.3f\n", ratio ("shownFullPatch/512", "fullPatch/512"), ratio ("shownFullPatch/32", "fullPatch/32"));
    std::printf ("  beat-locked / default (512, 32)   %5.3f  %5.3f   (target <= 1.03)\n", ratio ("lockedDefaultPatch/512", "defaultPatch/512"), ratio ("lockedDefaultPatch/32", "defaultPatch/32"));
    std::printf ("  beat-locked / full (512, 32)      %5.3f  %5.3f   (target <= 1.03)\n", ratio ("lockedFullPatch/512", "fullPatch/512"), ratio ("lockedFullPatch/32", "fullPatch/32"));
    benchmark::Shutdown();
    return 0;
}
