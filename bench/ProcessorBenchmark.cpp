// What the processor layer adds to the engine: processBlock of a whole processor on the
// default patch against the engine alone on the same patch, 44.1 kHz stereo, one run.
#include "BenchSupport.h"
#include "engine/Engine.h"
#include "params/ParameterTable.h"
#include "params/PluginParameter.h"
#include "plugin/MorvantaAudioProcessor.h"
#include <array>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace
{
using bench::sampleRate;

// Runs the engine on the default records with the same input and per-block calls as the default
// case in EngineBenchmark; it is the denominator of main's ratios.
void engineAlone (benchmark::State& state)
{
    const int blockSize = (int) state.range (0);
    bench::Parameters params;

    Engine engine (params.records.data());
    engine.prepare (sampleRate);
    bench::StereoTestInput input (blockSize);
    std::vector<float> left ((size_t) blockSize), right ((size_t) blockSize);

    for (auto _ : state)
    {
        input.fill (left, right);

        float* channels[] = { left.data(), right.data() };
        engine.flipAntiDenormal();
        engine.beginBlock (120.0f);
        engine.process (channels, 2, 0, blockSize);
        benchmark::DoNotOptimize (left.data());
        benchmark::DoNotOptimize (right.data());
    }

    state.SetItemsProcessed (state.iterations() * blockSize);
}

// The processor is built and prepared once, outside the timed loop; each iteration times only
// processBlock, called with an empty MIDI buffer.
void processBlock (benchmark::State& state)
{
    const int blockSize = (int) state.range (0);
    MorvantaAudioProcessor processor;
    processor.prepareToPlay (sampleRate, blockSize);

    bench::StereoTestInput input (blockSize);
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;

    for (auto _ : state)
    {
        // The buffer is refilled every block because processBlock works in place; advance then
        // moves the looping input on, as fill does for vectors.
        buffer.copyFrom (0, 0, input.nextLeft(), blockSize);
        buffer.copyFrom (1, 0, input.nextRight(), blockSize);
        input.advance();

        processor.processBlock (buffer, midi);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
        benchmark::DoNotOptimize (buffer.getReadPointer (1));
    }

    state.SetItemsProcessed (state.iterations() * blockSize);
}

// Both block sizes are registered so that main can compare processor and engine at each size.
BENCHMARK (engineAlone)->Arg (512)->Arg (32);
BENCHMARK (processBlock)->Arg (512)->Arg (32);

} // namespace

int main (int argc, char** argv)
{
    benchmark::Initialize (&argc, argv);
    bench::SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks (&reporter);
    reporter.printFigures();
    auto ratio = [&reporter] (const char* a, const char* b)
    { return reporter.ratio (a, b); };

    // Only the 512-sample ratio carries a target; the 32-sample line is printed for reference.
    std::printf ("\n  processBlock / engine (512)   %5.2f   (target <= 1.10)\n", ratio ("processBlock/512", "engineAlone/512"));
    std::printf ("  processBlock / engine (32)    %5.2f\n", ratio ("processBlock/32", "engineAlone/32"));
    benchmark::Shutdown();
    return 0;
}
