// What the processor layer adds to the engine: processBlock of a whole processor on the
// default patch against the engine alone on the same patch, 44.1 kHz stereo, one run.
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
constexpr double sampleRate = 44100.0;

std::vector<float> testSignal (int n, float phaseStep)
{
    std::vector<float> v ((size_t) n);

    for (int i = 0; i < n; ++i)
        v[(size_t) i] = 0.5f * std::sin ((float) i * phaseStep) + 0.1f * std::sin ((float) i * 0.37f);

    return v;
}

void engineAlone (benchmark::State& state)
{
    const int blockSize = (int) state.range (0);
    std::array<PluginParameter, ParameterTable::numParameters> records;

    for (int i = 0; i < ParameterTable::numParameters; ++i)
    {
        const auto& row = ParameterTable::spec (i);
        records[(size_t) i].setup (row.minValue, row.maxValue, row.defaultValue, row.isStepped(), row.name, row.unit, row.curve != ParameterCurve::proportional, row.curve == ParameterCurve::root);
    }

    Engine engine (records.data());
    engine.prepare (sampleRate);
    const auto sourceLeft = testSignal (blockSize * 64, 0.01f), sourceRight = testSignal (blockSize * 64, 0.013f);
    std::vector<float> left ((size_t) blockSize), right ((size_t) blockSize);
    size_t offset = 0;

    for (auto _ : state)
    {
        std::copy_n (sourceLeft.begin() + (long) offset, blockSize, left.begin());
        std::copy_n (sourceRight.begin() + (long) offset, blockSize, right.begin());
        offset = (offset + (size_t) blockSize) % sourceLeft.size();

        float* channels[] = { left.data(), right.data() };
        engine.flipAntiDenormal();
        engine.beginBlock (120.0f);
        engine.process (channels, 2, 0, blockSize);
        benchmark::DoNotOptimize (left.data());
        benchmark::DoNotOptimize (right.data());
    }

    state.SetItemsProcessed (state.iterations() * blockSize);
}

void processBlock (benchmark::State& state)
{
    const int blockSize = (int) state.range (0);
    MorvantaAudioProcessor processor;
    processor.prepareToPlay (sampleRate, blockSize);

    const auto sourceLeft = testSignal (blockSize * 64, 0.01f), sourceRight = testSignal (blockSize * 64, 0.013f);
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    size_t offset = 0;

    for (auto _ : state)
    {
        buffer.copyFrom (0, 0, sourceLeft.data() + offset, blockSize);
        buffer.copyFrom (1, 0, sourceRight.data() + offset, blockSize);
        offset = (offset + (size_t) blockSize) % sourceLeft.size();

        processor.processBlock (buffer, midi);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
        benchmark::DoNotOptimize (buffer.getReadPointer (1));
    }

    state.SetItemsProcessed (state.iterations() * blockSize);
}

BENCHMARK (engineAlone)->Arg (512)->Arg (32);
BENCHMARK (processBlock)->Arg (512)->Arg (32);

class SummaryReporter : public benchmark::ConsoleReporter
{
public:
    std::map<std::string, double> nsPerSample;

    void ReportRuns (const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns (runs);

        for (const auto& run : runs)
        {
            if (run.run_type != Run::RT_Iteration || run.iterations == 0)
                continue;

            const auto full = run.benchmark_name();
            const auto name = full.substr (0, full.find ('/', full.find ('/') + 1));
            const double block = std::stod (name.substr (name.find ('/') + 1));
            const double ns = run.GetAdjustedCPUTime() / block;

            // With --benchmark_repetitions the least disturbed repetition counts.
            if (! nsPerSample.count (name) || ns < nsPerSample[name])
                nsPerSample[name] = ns;
        }
    }
};
} // namespace

int main (int argc, char** argv)
{
    benchmark::Initialize (&argc, argv);
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks (&reporter);

    auto& r = reporter.nsPerSample;
    std::printf ("\nns per stereo sample (44.1 kHz)   real-time factor\n");

    for (const auto& [name, ns] : r)
        std::printf ("  %-20s %10.1f ns   %8.1f x\n", name.c_str(), ns, 1.0e9 / (sampleRate * ns));

    auto ratio = [&r] (const char* a, const char* b)
    { return r.count (a) && r.count (b) ? r[a] / r[b] : 0.0; };

    std::printf ("\n  processBlock / engine (512)   %5.2f   (target <= 1.10)\n", ratio ("processBlock/512", "engineAlone/512"));
    std::printf ("  processBlock / engine (32)    %5.2f\n", ratio ("processBlock/32", "engineAlone/32"));
    benchmark::Shutdown();
    return 0;
}
