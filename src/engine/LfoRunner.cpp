/*
 * Runs each LFO into channel 0 of its line, choosing between a whole-range path and a per-sample
 * path. When neither the LFO's wave nor its rate is modulated in the stretch, run() hands the
 * range to the Lfo's own block call, or only advances it when nothing reads its output. Otherwise
 * run() builds an LfoRun through lfoRun() and steps it sample by sample. runSideBySide() sorts all
 * LFOs into heard and unheard groups and runs each group together.
 */
#include "LfoRunner.h"
#include "ModuleBank.h"
#include "ChunkKernels.h"

using namespace ParamIndex;
using ChunkKernels::finiteOrZero;

LfoRun LfoRunner::lfoRun (int n) noexcept
{
    LfoRun run;
    run.lfo = &modules.lfos[(size_t) n];
    // The pointer is to sample 0 of the line, not to i0, because LfoRun::step indexes it with
    // absolute sample numbers.
    run.out = lines.line (0, lfoSource (n));
    run.waveMoves = stretch.isActive (ModulationMatrix::lfoWave (n));
    run.rateMoves = stretch.isActive (ModulationMatrix::lfoRate (n));
    run.wave = stretch.route (ModulationMatrix::lfoWave (n));
    run.rate = stretch.route (ModulationMatrix::lfoRate (n));
    run.sync = modules.settings.flag (lfoSync (n));
    run.multiply = modules.settings.flag (lfoRateMultiply (n));
    run.tempo = modules.tempo;
    return run;
}

void LfoRunner::run (int n, int i0, int num) noexcept
{
    if (! stretch.isActive (ModulationMatrix::lfoWave (n)) && ! stretch.isActive (ModulationMatrix::lfoRate (n)))
    {
        Lfo* lfo = &modules.lfos[(size_t) n];
        // Offset by i0 here because the block calls below write from their pointer's index 0
        // onward.
        float* out = lines.line (0, lfoSource (n)) + i0;

        if (stretch.isHeard (lfoSource (n)))
            lfo->run (out, num);
        else
            Lfo::advanceSideBySide (&lfo, &out, 1, num);

        return;
    }

    // Some modulation moves the wave or rate, so each sample must read its own modulated settings
    // before stepping.
    LfoRun stepping = lfoRun (n);

    for (int i = i0; i < i0 + num; ++i)
        stepping.step (i);
}

void LfoRunner::runSideBySide (int num) noexcept
{
    // An LFO nothing reads in this stretch only moves on; the others run their waves.
    Lfo* heard[numLfos];
    Lfo* unheard[numLfos];
    float* heardOuts[numLfos];
    float* unheardOuts[numLfos];
    int numHeard = 0, numUnheard = 0;

    for (int n = 0; n < numLfos; ++n)
    {
        float* out = lines.line (0, lfoSource (n));

        if (stretch.isHeard (lfoSource (n)))
        {
            heard[numHeard] = &modules.lfos[(size_t) n];
            heardOuts[numHeard++] = out;
        }
        else
        {
            unheard[numUnheard] = &modules.lfos[(size_t) n];
            unheardOuts[numUnheard++] = out;
        }
    }

    // The template takes the group size as a constant; with no heard LFO the default case runs
    // nothing.
    switch (numHeard)
    {
        case 1:
            Lfo::runSideBySide<1> (heard, heardOuts, num);
            break;
        case 2:
            Lfo::runSideBySide<2> (heard, heardOuts, num);
            break;
        case 3:
            Lfo::runSideBySide<3> (heard, heardOuts, num);
            break;
        case numLfos:
            Lfo::runSideBySide<numLfos> (heard, heardOuts, num);
            break;
        default:
            break;
    }

    Lfo::advanceSideBySide (unheard, unheardOuts, numUnheard, num);
}
