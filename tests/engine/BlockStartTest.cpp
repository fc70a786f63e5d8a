/*
 * Checks when the engine reads its parameters: each block start takes a snapshot of every
 * parameter, pushes the changed values into the modules, and clears the modulation left over from
 * the block before. Every test builds an EngineRig, changes parameters or tempo, and then either
 * runs a whole block or calls beginBlock alone so that only the block-start step is observed.
 */
#include "EngineRig.h"
#include <functional>
#include <gtest/gtest.h>

using namespace ParamIndex;

TEST (BlockStart, SettingsFollowEveryParameterChangedSinceTheBlockBefore)
{
    EngineRig rig;
    std::vector<float> l (64, 0.2f), r (64, 0.2f);
    rig.block (l, r);

    // Runs one real block first so that each parameter change is compared against a snapshot that
    // already exists.
    for (int i = 0; i < ParameterTable::numParameters; ++i)
    {
        const float before = rig.params[i].getHostValue();
        // Shifting up by 0.37 below one half and down by 0.41 from one half up keeps the value
        // inside 0 to 1 (0.49 becomes 0.86, 0.5 becomes 0.09) and moves it far enough that stepped
        // parameters land on a different step.
        rig.params[i].setNormalised (before < 0.5f ? before + 0.37f : before - 0.41f);
        rig.engine.beginBlock (rig.tempo);

        const auto& settings = rig.engine.getSettings();
        // bitsOf compares bit patterns, so a copy that differs only in the sign of zero or in
        // rounding still fails.
        EXPECT_EQ (bitsOf (settings.real (i)), bitsOf (rig.params[i].getRealValue())) << i;
        EXPECT_EQ (bitsOf (settings.normalised (i)), bitsOf (rig.params[i].getHostValue())) << i;
        EXPECT_EQ (settings.whole (i), rig.params[i].getWholeValue()) << i;
    }
}

TEST (BlockStart, ModulesTakeAChangedSettingAtTheNextBlock)
{
    struct Case
    {
        const char* name;
        std::function<void (EngineRig&)> change;
        std::function<double (const Engine&)> probe;
    };

    // Each case pairs one change with a probe that reads the module state the change should reach.
    const Case cases[] = {
        { "Filter 1 cutoff", [] (EngineRig& rig)
          { rig.params.set (Filter1_Cutoff, 2500.0f); },
          [] (const Engine& e)
          { return e.getFilter (0, 1).getTuning(); } },
        { "Filter 2 resonance", [] (EngineRig& rig)
          { rig.params.setPercent (Filter2_Resonance, 80.0f); },
          [] (const Engine& e)
          { return e.getFilter (1, 0).getDamping(); } },
        { "Buffer 1 size", [] (EngineRig& rig)
          { rig.params.set (bufferSize (0), 37.0f); },
          [] (const Engine& e)
          { return (double) e.getBuffer (0, 1).getLoopLength(); } },
        { "Buffer 2 repeats", [] (EngineRig& rig)
          { rig.params.set (bufferRepeats (1), 5.0f); },
          [] (const Engine& e)
          { return (double) e.getBuffer (1, 0).getRepeatSpan(); } },
        { "Crusher 1 bits", [] (EngineRig& rig)
          { rig.params.set (crusherBits (0), 5.0f); },
          [] (const Engine& e)
          { return (double) e.getQuantiser (0, 1).getLevels(); } },
        { "LFO 2 rate", [] (EngineRig& rig)
          { rig.params.set (lfoRate (1), 3.0f); },
          [] (const Engine& e)
          { return (double) e.getLfo (1).getFrequency(); } },
        { "tempo of a synced LFO", [] (EngineRig& rig)
          { rig.tempo = 90.0f; },
          [] (const Engine& e)
          { return (double) e.getLfo (2).getFrequency(); } },
    };

    for (const auto& c : cases)
    {
        // The same change before the first block and between two blocks.
        EngineRig changedLater, changedFirst;

        // LFO 3 is synced in both rigs so that the tempo case has an LFO whose frequency depends
        // on the tempo.
        for (EngineRig* rig : { &changedLater, &changedFirst })
            rig->params.set (lfoSync (2), 1.0f);

        std::vector<float> l (64, 0.2f), r (64, 0.2f);
        changedLater.block (l, r);
        const double unchanged = c.probe (changedLater.engine);

        c.change (changedLater);
        changedLater.block (l, r);
        c.change (changedFirst);
        changedFirst.block (l, r);

        // The first check shows that the change has a visible effect; the second shows that a
        // change made between blocks ends up in the same state as one made before any block.
        EXPECT_NE (c.probe (changedFirst.engine), unchanged) << c.name;
        EXPECT_EQ (c.probe (changedLater.engine), c.probe (changedFirst.engine)) << c.name;
    }
}

TEST (BlockStart, ModulatedSettingsReturnToTheirBaseAtEveryBlockStart)
{
    // Filter 1's cutoff swept by a fast LFO, and the same patch with the sweep at no depth.
    EngineRig swept, still;

    for (EngineRig* rig : { &swept, &still })
    {
        rig->params.setSource (ParameterTable::modulationSourceIndex (ModRouting (ModulationMatrix::filterCutoff (0))), Src_Lfo1);
        rig->params.set (lfoRate (0), 7.0f);
        rig->params.set (lfoRateMultiply (0), 1.0f);
        rig->params.set (Filter1_Cutoff, 2000.0f); // the sweep's range is the distance to the nearer end
    }

    // Only the swept rig gets depth, so after 300 samples its filter tuning has been moved away
    // from the still rig's.
    swept.params.setPercent (ParameterTable::modulationDepthIndex (ModRouting (ModulationMatrix::filterCutoff (0))), 60.0f);
    std::vector<float> l (300, 0.2f), r (300, 0.2f);
    swept.block (l, r);
    still.block (l, r);
    ASSERT_NE (swept.engine.getFilter (0, 0).getTuning(), still.engine.getFilter (0, 0).getTuning());

    // Nothing changed since the block before; the sweep's block start still begins from the base.
    swept.engine.beginBlock (swept.tempo);
    EXPECT_EQ (swept.engine.getFilter (0, 0).getTuning(), still.engine.getFilter (0, 0).getTuning());
}
