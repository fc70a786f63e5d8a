#pragma once

#include "ChunkKernels.h"
#include "ModulationRoute.h"
#include "ModuleRunner.h"
#include "SimdLanes.h"
#include <cmath>
#include <limits>

/** The Filters. Here is all of a Filter: the state of each channel (Channel, which the
    module bank keeps per Filter and channel) with its per-sample step, both channels side
    by side in SSE2 lanes (Lanes), a Filter in lanes over a run of samples with its
    modulations (LaneRun, also the step of a feedback cycle), and its runs over a chunk:
    in lanes, both Filters in one loop, or channel by channel. The engine chooses which
    of them runs. */
class Filter : public ModuleRunner
{
public:
    class Lanes;

    /** One channel of a Filter: a resonant state-variable filter, run three times per
        sample in double precision, with a saturating band-pass feedback path. Morph
        crossfades low-pass, band-pass, high-pass and notch. */
    class Channel
    {
    public:
        /** The per-block settings: cutoff in Hz and normalised resonance (0 to 1). */
        void applyBlockSettings (float cutoffHz, float resonanceNormalised) noexcept;
        /** Cutoffs outside 0 to 20000 Hz (exclusive) are ignored. */
        void setCutoff (float hz) noexcept;
        void setResonancePercent (float percent) noexcept;
        void updateCoefficients() noexcept
        {
            if (cutoff != coefficientCutoff || resonance != coefficientResonance || sampleRate != coefficientRate)
                computeCoefficients();
        }

        /** One sample's modulations: setCutoff (hz) if cutoffMoves, setResonancePercent
            (percent) if resonanceMoves, then updateCoefficients(); true when the coefficients
            were worked out anew. The settings stay in registers up to the comparison with the
            last ones: reloading them straight after two separate stores (as one wide load)
            stalls the pipeline every sample. */
        bool modulate (bool cutoffMoves, float hz, bool resonanceMoves, float percent) noexcept
        {
            double newCutoff = cutoff, newResonance = resonance;

            if (cutoffMoves && hz > 0.0f && hz < 20000.0f)
                newCutoff = hz;

            if (resonanceMoves)
            {
                const double r = (double) percent * 0.01 * 1.4;

                if (r >= 0.0 && r <= 2.0)
                    newResonance = r;
            }

            cutoff = newCutoff;
            resonance = newResonance;

            if (newCutoff == coefficientCutoff && newResonance == coefficientResonance && sampleRate == coefficientRate)
                return false;

            computeCoefficients();
            return true;
        }

        /** Runs the filter for one input sample. A state that turns non-finite is cleared.
            Defined here so that the per-sample loops that call it can inline it. */
        void process (float input) noexcept
        {
            const double x = input;

            for (int n = 0; n < oversampling; ++n)
            {
                double a = bandpass;

                if (bandpass > 1.0 || bandpass < -1.0)
                    a = bandpass - bandpass * bandpass * bandpass / 6.0;

                lowpass = tuning * saturated + lowpass;
                highpass = x - lowpass - damping * saturated / std::sqrt (saturated * saturated + 1.0);
                notch = lowpass + highpass;
                bandpass = tuning * highpass + saturated;

                if (a < -3.0)
                    saturated = -1.0;
                else if (a > 3.0)
                    saturated = 1.0;
                else
                    saturated = a * (a * a + 27.0) / (9.0 * a * a + 27.0);
            }

            // A non-finite input would otherwise stay in the integrator for good. v - v is 0
            // for every finite v and NaN otherwise, so one comparison covers all four.
            const double probe = (lowpass - lowpass) + (highpass - highpass) + (bandpass - bandpass) + (saturated - saturated);

            if (probe != 0.0)
                clear();
        }

        /** The blend of the four outputs for a normalised Morph (0 to 1), in single precision. */
        float morphOutput (float m) const noexcept { return blend (m, lowpass, bandpass, highpass, notch); }

        /** The Morph blend of four filter outputs: low-pass to band-pass to high-pass to notch. */
        static float blend (float m, double lowpassOut, double bandpassOut, double highpassOut, double notchOut) noexcept
        {
            constexpr float oneThird = 1.0f / 3.0f;
            constexpr float twoThirds = 2.0f / 3.0f;
            const auto lp = (float) lowpassOut;
            const auto bp = (float) bandpassOut;
            const auto hp = (float) highpassOut;
            const auto n = (float) notchOut;

            if (m < oneThird)
                return (1.0f - 3.0f * m) * lp + 3.0f * m * bp;

            if (m < twoThirds)
            {
                const float t = (m - oneThird) * 3.0f;
                return (1.0f - t) * bp + t * hp;
            }

            const float t = (m - twoThirds) * 3.0f;
            return (1.0f - t) * hp + t * n;
        }

        void setSampleRate (double rate) noexcept;
        void clear() noexcept;

        double getTuning() const noexcept { return tuning; }
        double getDamping() const noexcept { return damping; }
        double getResonance() const noexcept { return resonance; }
        double getLowpass() const noexcept { return lowpass; }
        double getBandpass() const noexcept { return bandpass; }
        double getHighpass() const noexcept { return highpass; }
        double getNotch() const noexcept { return notch; }

    private:
        friend class Filter::Lanes;

        void setResonance (double r) noexcept;
        /** Works the coefficients out from the current settings and notes those settings. */
        void computeCoefficients() noexcept;

        double sampleRate = 44100.0;
        static constexpr int oversampling = 3;
        double damping = 2.0;
        double tuning = 0.0;
        double cutoff = 0.0;
        double resonance = 0.0;
        double lowpass = 0.0;
        double highpass = 0.0;
        double bandpass = 0.0;
        double notch = 0.0;
        double saturated = 0.0;

        // The settings the coefficients were last worked out from (none yet).
        double coefficientCutoff = std::numeric_limits<double>::quiet_NaN();
        double coefficientResonance = std::numeric_limits<double>::quiet_NaN();
        double coefficientRate = std::numeric_limits<double>::quiet_NaN();
    };

    /** One Filter on both channels at once: channel 0's and channel 1's state sits in the
        low and high lane of SSE2 double registers. Every lane does exactly the IEEE
        operations of Channel::process, in the same order, with branches turned into
        blends, so each channel's numbers are bit for bit those of its own filter run alone.
        load() takes the two filters' state and coefficients; store() writes the state
        back. Without SSE2 the two filters simply run one after the other. */
    class Lanes
    {
    public:
        /** Takes the state and coefficients of channel 0's and channel 1's filter. */
        void load (Channel& left, Channel& right) noexcept;

        /** Takes the filters' current coefficients again (after a modulation moved them). */
        void loadCoefficients() noexcept
        {
#if MORVANTA_SIMD_LANES
            lanes.tuning = Simd::pair (filters[0]->tuning, filters[1]->tuning);
            lanes.damping = Simd::pair (filters[0]->damping, filters[1]->damping);
#endif
        }

        /** One input sample per channel. */
        void process (float left, float right) noexcept
        {
#if MORVANTA_SIMD_LANES
            step (lanes, Simd::pair ((double) left, (double) right));
#else
            filters[0]->process (left);
            filters[1]->process (right);
#endif
        }

        /** The Morph blend of channel c's outputs, as Channel::morphOutput. */
        float morphOutput (int c, float morph) const noexcept
        {
#if MORVANTA_SIMD_LANES
            using Simd::lane;
            return Channel::blend (morph, lane (lanes.lowpass, c), lane (lanes.bandpass, c), lane (lanes.highpass, c), lane (lanes.notch, c));
#else
            return filters[c]->morphOutput (morph);
#endif
        }

        /** Writes the state back into the two filters. */
        void store() noexcept;

        /** What a Filter hears and gives over a run of samples in which its settings stand
            still: out[c][i] = finiteOrZero (morphOutput (c, morph) - offset) after
            process (in[0][i] * level + offset, in[1][i] * level + offset). */
        struct Feed
        {
            const float* in[2];
            float* out[2];
            float level, offset, morph;
        };

        /** count Filters over num samples, each on its Feed. The Filters run side by side in
            one loop, so that their recurrences overlap, with their state in registers
            throughout; the numbers are those of process() and morphOutput() sample by sample. */
        template <int count>
        static void runFixed (Lanes* const* filters, const Feed* feeds, int num) noexcept;

    private:
#if MORVANTA_SIMD_LANES
        /** The two channels' state and coefficients. */
        struct State
        {
            Simd::Double2 lowpass, highpass, bandpass, notch, saturated;
            Simd::Double2 tuning, damping;
        };

        /** Channel::blend at a fixed Morph, worked out once. */
        struct Weights;

        static void step (State& s, Simd::Double2 x) noexcept
        {
            using namespace Simd;
            const Double2 one = splat (1.0), minusOne = splat (-1.0);
            const Double2 three = splat (3.0), minusThree = splat (-3.0);
            const Double2 six = splat (6.0), nine = splat (9.0), twentySeven = splat (27.0);

            for (int n = 0; n < Channel::oversampling; ++n)
            {
                // The divider is what bounds this loop: the soft clip is only worked out when a
                // lane needs it, as the scalar filter does.
                const Double2 outside = either (greater (s.bandpass, one), less (s.bandpass, minusOne));
                Double2 a = s.bandpass;

                if (any (outside))
                    a = select (outside, s.bandpass - s.bandpass * s.bandpass * s.bandpass / six, s.bandpass);

                s.lowpass = s.tuning * s.saturated + s.lowpass;
                const Double2 root = squareRoot (s.saturated * s.saturated + one);
                s.highpass = (x - s.lowpass) - s.damping * s.saturated / root;
                s.notch = s.lowpass + s.highpass;
                s.bandpass = s.tuning * s.highpass + s.saturated;

                const Double2 aa = a * a;
                const Double2 curve = a * (aa + twentySeven) / (nine * a * a + twentySeven);
                s.saturated = select (less (a, minusThree), minusOne, select (greater (a, three), one, curve));
            }

            // As in Channel: a lane whose state turned non-finite starts again from zero.
            const Double2 probe = (s.lowpass - s.lowpass) + (s.highpass - s.highpass) + (s.bandpass - s.bandpass) + (s.saturated - s.saturated);
            const Double2 broken = notEqual (probe, zerosDouble());

            if (any (broken))
            {
                s.lowpass = clearWhere (broken, s.lowpass);
                s.highpass = clearWhere (broken, s.highpass);
                s.bandpass = clearWhere (broken, s.bandpass);
                s.notch = clearWhere (broken, s.notch);
                s.saturated = clearWhere (broken, s.saturated);
            }
        }

        /** One sample of runFixed(): both channels in, through the filter, blended and out. */
        static void runFixedSample (State& s, const Weights& w, const Feed& feed, int i) noexcept;

        State lanes;
#endif
        Channel* filters[2] {};
    };

    /** A Filter running on both channels at once over a run of samples, with what its
        samples need: its sources and output lines, its input level and anti-denormal
        offset, and the routes of its modulated Morph, cutoff and resonance. beginLanes()
        fills it in at the start of the run; endLanes() stores the lanes back. */
    struct LaneRun
    {
        /** The modulated Morph, cutoff and resonance of a run's samples, worked out ahead four
            at a time (where everything they read is already final). */
        struct Ahead
        {
            static constexpr int maxSamples = 64;

            enum
            {
                morph,
                cutoff,
                resonance
            };
            float values[3][numChannels][maxSamples];
        };

        Lanes lanes;
        Channel* filters[numChannels] {}; // the channels' filters, which the lanes hold
        int f = 0;
        const float* src[numChannels] {};
        float* out[numChannels] {};
        ModulationRoute morph, cutoff, resonance;
        float offset = 0.0f, level = 0.0f, baseMorph = 0.0f;
        bool morphMoves = false, cutoffMoves = false, resonanceMoves = false, coefficientsMove = false;
        const Ahead* ahead = nullptr; // null: each value at its sample
        int aheadFirst = 0; // the sample of the values' entry 0

        /** Setting s (an Ahead index, with its route) of channel c at sample i. */
        float setting (int s, const ModulationRoute& route, int c, int i) const noexcept
        {
            return ahead != nullptr ? ahead->values[s][c][i - aheadFirst] : route.at (c, i);
        }

        /** Works the moving settings of samples i0 to i0 + num out into values. */
        void fillAhead (Ahead& values, int i0, int num) noexcept;

        /** True when a moving setting follows the source whose lines (one per channel) these are. */
        bool modulatedBy (const float* const* sourceLines) const noexcept;

        /** Sample i: the modulated settings, then one step of both channels. Inline: the
            engine's loops call it for every sample. */
        void step (int i) noexcept
        {
            float morphs[numChannels] = { baseMorph, baseMorph };

            if (morphMoves)
                for (int c = 0; c < numChannels; ++c)
                    morphs[c] = setting (Ahead::morph, morph, c, i) * 0.01f;

            if (coefficientsMove)
            {
                bool changed = false;

                for (int c = 0; c < numChannels; ++c)
                {
                    const float hz = cutoffMoves ? setting (Ahead::cutoff, cutoff, c, i) : 0.0f;
                    const float percent = resonanceMoves ? setting (Ahead::resonance, resonance, c, i) : 0.0f;
                    changed = filters[c]->modulate (cutoffMoves, hz, resonanceMoves, percent) || changed;
                }

                // Unchanged coefficients are those the lanes already hold.
                if (changed)
                    lanes.loadCoefficients();
            }

            const float left = src[0][i] * level + offset;
            const float right = src[1][i] * level + offset;
            lanes.process (left, right);
            out[0][i] = ChunkKernels::finiteOrZero (lanes.morphOutput (0, morphs[0]) - offset);
            out[1][i] = ChunkKernels::finiteOrZero (lanes.morphOutput (1, morphs[1]) - offset);
        }

        /** count Filters in lanes whose Morph, cutoff and resonance stand still for the run. */
        template <int count>
        static void runStill (LaneRun* filtersInLanes, int i0, int num) noexcept;
    };

    static_assert (chunkSize <= LaneRun::Ahead::maxSamples, "a chunk's modulated Filter settings fit ahead");

    using ModuleRunner::ModuleRunner;

    /** Filter f over samples i0 to i0 + num. */
    void run (int f, int i0, int num) noexcept;
    /** Both Filters over the chunk's first num samples in one loop, four recurrences side by
        side: for two channels, both Filters with a source and neither on a feedback path.
        Filter 1 runs first in every sample, so a Filter 2 that hears it still gets its
        current sample. */
    void runBoth (int num) noexcept;

    /** Fills lane in for Filter f: its lanes, lines, level and the stretch's routes. */
    void beginLanes (LaneRun& lane, int f) noexcept;
    /** Stores the lanes back into the Filters. */
    void endLanes (LaneRun& lane) noexcept;

private:
    /** Channel by channel: one channel, a single sample, or a Filter without a source. */
    void runSampleBySample (int f, int i0, int num) noexcept;
    void modulate (int f, int c, int i) noexcept;
    /** True when a moving setting of the lane follows source's current sample. */
    bool modulatedBy (const LaneRun& lane, int source) noexcept;
    template <int numFilters>
    void runInLanes (const int* which, int i0, int num) noexcept;
};

/** One channel of a Filter, as the per-sample reference model and the tests name it. */
using MorphFilter = Filter::Channel;
