#pragma once

#include "engine/Engine.h"
#include "engine/FloatBits.h"
#include "params/ParameterTable.h"
#include "params/PluginParameter.h"
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

/** The 132 parameter records at their defaults, with setters in the parameters' units. */
struct ParameterSet
{
    std::array<PluginParameter, ParameterTable::numParameters> records;

    ParameterSet()
    {
        for (int i = 0; i < ParameterTable::numParameters; ++i)
        {
            const auto& row = ParameterTable::spec (i);
            records[(size_t) i].setup (row);
        }
    }

    PluginParameter& operator[] (int i) { return records[(size_t) i]; }

    /** Sets a real value, exactly where a nearby normalised value gives it; otherwise a
        stepped parameter is nudged up until it truncates to it. */
    void set (int i, float real)
    {
        auto& p = records[(size_t) i];
        const float start = p.toNormalised (real);

        for (float direction : { 2.0f, -1.0f })
        {
            float n = start;

            for (int step = 0; step < 64 && n >= 0.0f && n <= 1.0f; ++step, n = std::nextafter (n, direction))
            {
                if (p.toReal (n) == real)
                {
                    p.setNormalised (n);
                    return;
                }
            }
        }

        float n = start;

        if (p.getIsStepped())
            while (n < 1.0f && p.toReal (n) < real)
                n = std::nextafter (n, 2.0f);

        p.setNormalised (n);
    }

    void setSource (int i, Source s) { records[(size_t) i].setNormalised ((float) s / 17.0f); }
    void setPercent (int i, float percent) { records[(size_t) i].setNormalised (percent / 100.0f); }
};

/** An engine at 44100 Hz over its own parameter set, run block by block. */
struct EngineRig
{
    ParameterSet params;
    Engine engine { params.records.data() };
    float tempo = 120.0f;

    EngineRig() { engine.prepare (44100.0); }

    /** One block of stereo audio, in place, as the processor runs it. */
    void block (std::vector<float>& left, std::vector<float>& right, int start = 0, int num = -1)
    {
        if (num < 0)
            num = (int) left.size() - start;

        float* channels[] = { left.data() + start, right.data() + start };
        engine.flipAntiDenormal();
        engine.beginBlock (tempo);
        engine.process (channels, 2, 0, num);
    }

    /** Runs a mono signal (same on both channels) in blocks of one sample each and returns
        channel 0's output. */
    std::vector<float> runSampleBySample (const std::vector<float>& in)
    {
        std::vector<float> out;

        for (float x : in)
        {
            std::vector<float> l { x }, r { x };
            block (l, r);
            out.push_back (l[0]);
        }

        return out;
    }

    float slot (Source s, int c = 0) const { return engine.getSlots().read (s, c); }
};
