#pragma once

// What the benchmark programs share: the parameter records at their defaults, a looping
// stereo test input, and a reporter that keeps nanoseconds per stereo sample for the
// ratios each program prints.
#include "params/ParameterTable.h"
#include "params/PluginParameter.h"
#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench
{
constexpr double sampleRate = 44100.0;

/** The 132 parameter records, set up from the table at their defaults. */
struct Parameters
{
    std::array<PluginParameter, ParameterTable::numParameters> records;

    Parameters()
    {
        for (int i = 0; i < ParameterTable::numParameters; ++i)
        {
            const auto& row = ParameterTable::spec (i);
            records[(size_t) i].setup (row);
        }
    }

    void source (int i, int s) { records[(size_t) i].setNormalised ((float) s / 17.0f); }
    void normalised (int i, float v) { records[(size_t) i].setNormalised (v); }
};

/** Two sines per channel, 64 blocks long, handed out one block at a time in a loop. */
class StereoTestInput
{
public:
    explicit StereoTestInput (int blockSize)
        : block ((size_t) blockSize), left (signal (blockSize * 64, 0.01f)), right (signal (blockSize * 64, 0.013f)) {}

    const float* nextLeft() const { return left.data() + offset; }
    const float* nextRight() const { return right.data() + offset; }
    void advance() { offset = (offset + block) % left.size(); }

    /** Copies the next block into two channel buffers and moves on. */
    void fill (std::vector<float>& l, std::vector<float>& r)
    {
        std::copy_n (nextLeft(), block, l.begin());
        std::copy_n (nextRight(), block, r.begin());
        advance();
    }

private:
    static std::vector<float> signal (int n, float phaseStep)
    {
        std::vector<float> v ((size_t) n);

        for (int i = 0; i < n; ++i)
            v[(size_t) i] = 0.5f * std::sin ((float) i * phaseStep) + 0.1f * std::sin ((float) i * 0.37f);

        return v;
    }

    size_t block;
    std::vector<float> left, right;
    size_t offset = 0;
};

/** Keeps the nanoseconds per stereo sample of every run for the summary. */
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
            const auto name = full.substr (0, full.find ('/', full.find ('/') + 1)); // without a repetition suffix
            const double block = std::stod (name.substr (name.find ('/') + 1));
            const double ns = run.GetAdjustedCPUTime() / block; // CPU time, as the machine may be shared

            // With --benchmark_repetitions the least disturbed repetition counts.
            if (! nsPerSample.count (name) || ns < nsPerSample[name])
                nsPerSample[name] = ns;
        }
    }

    /** Prints every run's figure and real-time factor. */
    void printFigures() const
    {
        std::printf ("\nns per stereo sample (44.1 kHz)   real-time factor\n");

        for (const auto& [name, ns] : nsPerSample)
            std::printf ("  %-20s %10.1f ns   %8.1f x\n", name.c_str(), ns, 1.0e9 / (sampleRate * ns));
    }

    /** a / b from this run, or 0 when either is missing (filtered out). */
    double ratio (const char* a, const char* b) const
    {
        return nsPerSample.count (a) && nsPerSample.count (b) ? nsPerSample.at (a) / nsPerSample.at (b) : 0.0;
    }
};
} // namespace bench
