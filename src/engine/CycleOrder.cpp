#include "CycleOrder.h"

namespace
{
constexpr uint32_t bit (int step) { return uint32_t (1) << step; }
} // namespace

void CycleOrder::clear() noexcept
{
    heard.fill (0);
    numParts.fill (0);
}

void CycleOrder::addRead (int step, int source) noexcept
{
    const int writer = RoutingPlan::writerOf (source);

    if (writer >= 0)
        heard[(size_t) step] |= bit (writer);
}

void CycleOrder::build (const RoutingPlan& plan) noexcept
{
    for (int g = 0; g < plan.getNumGroups(); ++g)
        if (plan.getGroup (g).perSample)
            orderGroup (g, plan.getGroup (g));
}

void CycleOrder::orderGroup (int g, const RoutingPlan::Group& group) noexcept
{
    uint32_t inGroup = 0;

    for (int s = group.first; s <= group.last; ++s)
        inGroup |= bit (s);

    // reaches[s]: the steps of the group that hear s, directly or through others. Steps
    // before the group have run over the whole chunk already and steps after it cannot be
    // heard inside it, so only the group's own steps count.
    std::array<uint32_t, numSteps> reaches {};

    for (int reader = group.first; reader <= group.last; ++reader)
        for (int writer = group.first; writer <= group.last; ++writer)
            if ((heard[(size_t) reader] & bit (writer)) != 0)
                reaches[(size_t) writer] |= bit (reader);

    for (int k = group.first; k <= group.last; ++k)
        for (int s = group.first; s <= group.last; ++s)
            if ((reaches[(size_t) s] & bit (k)) != 0)
                reaches[(size_t) s] |= reaches[(size_t) k];

    const auto cycleOf = [&] (int s)
    {
        uint32_t cycle = bit (s);

        for (int t = group.first; t <= group.last; ++t)
            if ((reaches[(size_t) s] & bit (t)) != 0 && (reaches[(size_t) t] & bit (s)) != 0)
                cycle |= bit (t);

        return cycle;
    };

    // Each time, the earliest step whose cycle hears nothing of the group still to run.
    uint32_t toRun = inGroup;
    int count = 0;

    while (toRun != 0)
    {
        for (int s = group.first; s <= group.last; ++s)
        {
            if ((toRun & bit (s)) == 0)
                continue;

            const uint32_t cycle = cycleOf (s);
            bool ready = true;

            for (int t = group.first; t <= group.last && ready; ++t)
                if ((toRun & ~cycle & bit (t)) != 0 && (reaches[(size_t) t] & cycle) != 0)
                    ready = false;

            if (ready)
            {
                parts[(size_t) g][(size_t) count++] = { cycle, (reaches[(size_t) s] & bit (s)) != 0 };
                toRun &= ~cycle;
                break;
            }
        }
    }

    numParts[(size_t) g] = count;
}
