#include "LfoRunner.h"
#include "ChunkKernels.h"

using namespace ParamIndex;
using ChunkKernels::finiteOrZero;

LfoRun LfoRunner::lfoRun (int n) noexcept
{
    LfoRun run;
    run.lfo = &modules.lfos[(size_t) n];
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
        modules.lfos[(size_t) n].run (lines.line (0, lfoSource (n)) + i0, num);
        return;
    }

    LfoRun stepping = lfoRun (n);

    for (int i = i0; i < i0 + num; ++i)
        stepping.step (i);
}

void LfoRunner::runSideBySide (int num) noexcept
{
    float* const outs[] = { lines.line (0, Src_Lfo1), lines.line (0, Src_Lfo2), lines.line (0, Src_Lfo3), lines.line (0, Src_Lfo4) };
    Lfo::runSideBySide<(size_t) ModuleBank::numLfos> (modules.lfos.data(), outs, num);
}
