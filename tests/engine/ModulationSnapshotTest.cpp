#include "engine/ModulationSnapshot.h"
#include "EngineRig.h"
#include "reference/ReferenceEngine.h"
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

using namespace ParamIndex;

namespace
{
constexpr double rate = 44100.0;
constexpr float tempo = 120.0f;

/** The planned engine, publishing into a snapshot, beside the per-sample reference over
    the same patch: after a block the reference's modules hold the settings they used at
    its last sample. */
struct SnapshotRig
{
    ParameterSet plannedParams, referenceParams;
    Engine planned { plannedParams.records.data() };
    ReferenceEngine reference { referenceParams.records.data() };
    ModulationSnapshot snapshot { plannedParams.records.data() };
    long position = 0;

    SnapshotRig()
    {
        planned.prepare (rate);
        reference.prepare (rate);
        planned.seedRandomTables (7);
        reference.seedRandomTables (7);
        snapshot.setEnabled (true);
    }

    void set (int index, float real)
    {
        plannedParams.set (index, real);
        referenceParams.set (index, real);
    }

    void setSource (int index, Source s)
    {
        plannedParams.setSource (index, s);
        referenceParams.setSource (index, s);
    }

    void modulate (int target, Source s, float depthPercent)
    {
        const auto k = *ParameterTable::routingOf (target);
        setSource (ParameterTable::modulationSourceIndex (k), s);
        plannedParams.setPercent (ParameterTable::modulationDepthIndex (k), depthPercent);
        referenceParams.setPercent (ParameterTable::modulationDepthIndex (k), depthPercent);
    }

    /** One block, run by the planned engine in stretches of the given lengths (as MIDI
        events split a block) and by the reference in one; then the snapshot is published.
        Both channels get the same input, so they agree on every value. */
    void block (const std::vector<int>& stretches)
    {
        int num = 0;
        for (int n : stretches)
            num += n;

        std::vector<float> left;

        for (int s = 0; s < num; ++s)
            left.push_back (0.6f * std::sin (0.05f * (float) (position + s)) + 0.3f * std::sin (1.3f * (float) (position + s)));

        position += num;
        auto right = left, referenceLeft = left, referenceRight = left;
        float* plannedChannels[] = { left.data(), right.data() };
        float* referenceChannels[] = { referenceLeft.data(), referenceRight.data() };

        planned.flipAntiDenormal();
        planned.beginBlock (tempo);
        int start = 0;

        for (int n : stretches)
        {
            planned.process (plannedChannels, 2, start, n);
            start += n;
        }

        reference.flipAntiDenormal();
        reference.beginBlock (tempo);
        reference.process (referenceChannels, 2, 0, num);

        planned.publishModulation (snapshot);
    }

    /** The lowest and highest real value consistent with what the reference's modules
        hold for this parameter: exact up to rounding, or the whole step a truncated
        value lies in. */
    struct Span
    {
        double low, high;
    };

    Span usedFor (int parameter) const
    {
        const auto fraction = [] (double v, double relative)
        { return Span { v - std::abs (v) * relative - 1.0e-4, v + std::abs (v) * relative + 1.0e-4 }; };
        const auto wholeStep = [] (int n)
        { return Span { n - 1.0e-3, n + 1.0 + 1.0e-3 }; };

        for (int i = 0; i < 2; ++i)
        {
            const auto& buffer = reference.getBuffer (i, 0);
            const auto& filter = reference.getFilter (i, 0);

            if (parameter == bufferSize (i))
                return { buffer.getLoopLength() * 1000.0 / rate - 1.0e-3, (buffer.getLoopLength() + 1) * 1000.0 / rate + 1.0e-3 };
            if (parameter == bufferRepeats (i))
                return wholeStep ((int) std::lround (buffer.getRepeatSpan() / (float) buffer.getLoopLength()));
            if (parameter == filterCutoff (i))
                return fraction (std::asin (filter.getTuning() / 2.0) * 3.0 * rate / M_PI, 1.0e-5);
            if (parameter == filterResonance (i))
                return fraction (filter.getResonance() / 0.014, 1.0e-5);
            if (parameter == crusherBits (i))
                return wholeStep (reference.getQuantiser (i, 0).getLevels());
            if (parameter == crusherRate (i))
                return wholeStep (reference.getHold (i, 0).getPeriod() + 1);
        }

        for (int n = 0; n < Engine::numLfos; ++n)
        {
            const auto& lfo = reference.getLfo (n);

            if (parameter == lfoWave (n))
                return wholeStep (lfo.getWave());
            if (parameter == lfoRate (n))
                return fraction (lfo.getFrequency() / (referenceParams.records[(size_t) lfoRateMultiply (n)].getWholeValue() != 0 ? 100.0 : 1.0), 1.0e-5);

            if (parameter == lfoSyncedRate (n))
            {
                // The synced rate whose frequency the LFO runs at.
                for (int k = 0; k < Lfo::numSyncedRates; ++k)
                {
                    Lfo fresh;
                    fresh.setSampleRate (rate);
                    fresh.setSyncedRate (tempo, k);

                    if (fresh.getFrequency() == lfo.getFrequency())
                        return wholeStep (k);
                }
            }
        }

        // Morph, Crusher and Mixer mixes and Dry/Wet: the amount the module blended with.
        return fraction (reference.getAmountUsed (parameter) * 100.0, 1.0e-5);
    }

    /** Checks the published value of every parameter an active routing moves. */
    void expectPublishedValuesMatchTheModules (const std::string& when)
    {
        int checked = 0;

        for (int k = 0; k < ModulationSnapshot::numTargets; ++k)
        {
            const int target = ParameterTable::modulationTarget (ModRouting (k));

            // A Ratio keeps no copy of its setting that could be read back.
            if (target == bufferRatio (0) || target == bufferRatio (1))
                continue;

            int shown = target;

            for (int n = 0; n < Engine::numLfos; ++n)
                if (target == lfoRate (n) && plannedParams.records[(size_t) lfoSync (n)].getWholeValue() != 0)
                    shown = lfoSyncedRate (n);

            const float value = snapshot.modulatedValue (shown);
            const auto& record = plannedParams.records[(size_t) shown];
            ASSERT_TRUE (std::isfinite (value)) << when << ": " << record.getName();

            const double real = record.toReal (value);
            const auto used = usedFor (shown);
            EXPECT_GE (real, used.low) << when << ": " << record.getName();
            EXPECT_LE (real, used.high) << when << ": " << record.getName();

            // The level is how far the value stands from the base the modulation swung around.
            EXPECT_NEAR (snapshot.liveLevel (k), value - record.getHostValue(), 1.0e-6f) << when << ": " << record.getName();
            ++checked;
        }

        EXPECT_EQ (checked, ModulationSnapshot::numTargets - 2);
    }
};
} // namespace

// Every routing active, from fast LFOs and from audio sources, among them Mixer 1, which
// runs after most of its targets (they hear its previous sample) and, through the
// default chains, closes feedback loops.
TEST (ModulationSnapshot, PublishesTheValuesTheModulesUsedAtTheLastSample)
{
    SnapshotRig rig;

    const std::pair<int, float> bases[] = {
        { Buffer1_Size, 500.0f },
        { Buffer1_Repeats, 60.0f },
        { Buffer1_Ratio, 0.5f },
        { bufferSize (1), 250.0f },
        { bufferRepeats (1), 9.0f },
        { Filter1_Morph, 40.0f },
        { Filter1_Cutoff, 3000.0f },
        { Filter1_Resonance, 50.0f },
        { filterMorph (1), 70.0f },
        { filterCutoff (1), 8000.0f },
        { filterResonance (1), 30.0f },
        { Crusher1_Bits, 8.0f },
        { Crusher1_Rate, 32.0f },
        { Crusher1_Mix, 50.0f },
        { crusherBits (1), 12.0f },
        { crusherRate (1), 5.0f },
        { crusherMix (1), 60.0f },
        { Dry_Wet, 50.0f },
        { lfoRate (0), 40.0f },
        { lfoRateMultiply (0), 1.0f },
        { lfoWave (1), (float) Lfo::sawUp },
        { lfoRate (1), 31.0f },
        { lfoRateMultiply (1), 1.0f },
        { lfoWave (2), 2.0f },
        { lfoSync (2), 1.0f },
        { lfoSyncedRate (2), 9.0f },
        { lfoWave (3), 3.0f },
        { lfoRate (3), 20.0f },
        { mixerMix (0), 50.0f },
        { mixerMix (1), 40.0f },
        { mixerMix (2), 30.0f },
        { mixerMix (3), 20.0f },
    };

    for (const auto& [index, value] : bases)
        rig.set (index, value);

    const Source sources[] = { Src_Lfo1, Src_Lfo2, Src_Input, Src_Mixer1 };

    for (int k = 0; k < ModulationSnapshot::numTargets; ++k)
        rig.modulate (ParameterTable::modulationTarget (ModRouting (k)), sources[k % 4], 70.0f);

    // Blocks that end inside a chunk, on its boundary, after one sample, and one split
    // into stretches as MIDI events split it.
    const std::pair<const char*, std::vector<int>> blocks[] = {
        { "300 samples", { 300 } },
        { "64 samples", { 64 } },
        { "one sample", { 1 } },
        { "1000 samples in stretches", { 700, 3, 297 } },
        { "129 samples", { 129 } },
    };

    for (const auto& [name, stretches] : blocks)
    {
        rig.block (stretches);
        rig.expectPublishedValuesMatchTheModules (name);
    }
}

TEST (ModulationSnapshot, ShowsNothingThatIsNotModulatedNow)
{
    SnapshotRig rig;
    const int cutoffRouting = *ParameterTable::routingOf (Filter1_Cutoff);

    const auto nothingShown = [&rig]
    {
        for (int i = 0; i < ParameterTable::numParameters; ++i)
            if (! std::isnan (rig.snapshot.modulatedValue (i)))
                return false;

        for (int k = 0; k < ModulationSnapshot::numTargets; ++k)
            if (! std::isnan (rig.snapshot.liveLevel (k)))
                return false;

        return true;
    };

    // The default patch modulates nothing.
    rig.block ({ 256 });
    EXPECT_TRUE (nothingShown());

    rig.modulate (Filter1_Cutoff, Src_Lfo1, 50.0f);
    rig.block ({ 256 });
    EXPECT_TRUE (std::isfinite (rig.snapshot.modulatedValue (Filter1_Cutoff)));
    EXPECT_TRUE (std::isnan (rig.snapshot.modulatedValue (Filter1_Morph)));

    // Switched off: nothing to read, and nothing published meanwhile.
    rig.snapshot.setEnabled (false);
    EXPECT_TRUE (nothingShown());

    // Removed while no audio runs: the value of the last block is not shown any more.
    rig.snapshot.setEnabled (true);
    rig.plannedParams.setPercent (ParameterTable::modulationDepthIndex (ModRouting (cutoffRouting)), 0.0f);
    EXPECT_TRUE (nothingShown());

    // Set again without a block in between shows the last block's value; the next block
    // with the routing inactive clears it.
    rig.plannedParams.setPercent (ParameterTable::modulationDepthIndex (ModRouting (cutoffRouting)), 50.0f);
    EXPECT_TRUE (std::isfinite (rig.snapshot.modulatedValue (Filter1_Cutoff)));
    rig.setSource (ParameterTable::modulationSourceIndex (ModRouting (cutoffRouting)), Src_None);
    rig.block ({ 64 });
    rig.setSource (ParameterTable::modulationSourceIndex (ModRouting (cutoffRouting)), Src_Lfo1);
    EXPECT_TRUE (nothingShown());
}

TEST (ModulationSnapshot, ASyncedRateShowsOnTheSyncedRateOnly)
{
    SnapshotRig rig;
    rig.set (lfoSync (0), 1.0f);
    rig.set (lfoSyncedRate (0), 8.0f);
    rig.modulate (lfoRate (0), Src_Lfo2, 100.0f);
    rig.block ({ 128 });

    EXPECT_TRUE (std::isnan (rig.snapshot.modulatedValue (lfoRate (0))));
    EXPECT_TRUE (std::isfinite (rig.snapshot.modulatedValue (lfoSyncedRate (0))));

    rig.set (lfoSync (0), 0.0f);
    rig.block ({ 128 });

    EXPECT_TRUE (std::isfinite (rig.snapshot.modulatedValue (lfoRate (0))));
    EXPECT_TRUE (std::isnan (rig.snapshot.modulatedValue (lfoSyncedRate (0))));
}

TEST (ModulationSnapshot, ItsCountMovesWhenAnythingItShowsMoves)
{
    // The editor's displays look again only when the count moves, so it must move with
    // every figure that reads differently, and may stand still otherwise.
    SnapshotRig rig;
    const int cutoffRouting = *ParameterTable::routingOf (Filter1_Cutoff);
    auto count = rig.snapshot.changes();

    const auto moved = [&rig, &count]
    {
        const auto now = rig.snapshot.changes();
        const bool hasMoved = now != count;
        count = now;
        return hasMoved;
    };

    rig.block ({ 256 });
    EXPECT_FALSE (moved()) << "the default patch shows nothing";

    // LFO 1 as a square stands at +1 for its first half period; the Cutoff stands where
    // it can move both ways.
    rig.set (lfoWave (0), 1.0f);
    rig.set (Filter1_Cutoff, 1000.0f);
    rig.modulate (Filter1_Cutoff, Src_Lfo1, 50.0f);
    rig.block ({ 64 });
    EXPECT_TRUE (moved()) << "a routing shown";
    rig.block ({ 64 });
    EXPECT_FALSE (moved()) << "the same figures again";

    rig.snapshot.setEnabled (false);
    EXPECT_TRUE (moved()) << "switched off";
    rig.snapshot.setEnabled (true);
    EXPECT_TRUE (moved()) << "switched on";

    rig.setSource (ParameterTable::modulationSourceIndex (ModRouting (cutoffRouting)), Src_Input);
    rig.block ({ 64 });
    EXPECT_TRUE (moved()) << "another source, another value";

    rig.setSource (ParameterTable::modulationSourceIndex (ModRouting (cutoffRouting)), Src_None);
    rig.block ({ 64 });
    EXPECT_TRUE (moved()) << "a routing taken away";
    rig.block ({ 64 });
    EXPECT_FALSE (moved()) << "nothing shown, still";
}
