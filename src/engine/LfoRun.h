#pragma once

#include "Lfo.h"
#include "ModulationRoute.h"

/** An LFO over a run of samples, with what its modulated wave and rate need. LfoRunner
    fills it in once per run, so that a step does not look its settings up again. */
struct LfoRun
{
    Lfo* lfo = nullptr;
    float* out = nullptr;
    ModulationRoute wave, rate;
    bool waveMoves = false, rateMoves = false, sync = false, multiply = false;
    float tempo = 0.0f;

    /** Sample i: the modulated settings, then one step. Inline: the engine's loops call it
        for every sample. */
    void step (int i) noexcept
    {
        if (waveMoves)
            lfo->setWave ((int) wave.at (0, i));

        if (rateMoves)
        {
            if (sync)
            {
                lfo->setSyncedRate (tempo, (int) rate.at (0, i));
            }
            else
            {
                float hz = rate.at (0, i);

                if (multiply)
                    hz *= 100.0f;

                lfo->setFrequency (hz);
            }

            lfo->updateIncrement();
        }

        out[i] = lfo->step();
    }
};
