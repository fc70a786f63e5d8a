#pragma once

#include "../params/ParameterTable.h"
#include "ParameterStep.h"
#include <array>
#include <vector>

class EditTarget;

/** Notices controller bindings that changed outside the undo history's own steps: a
    binding MIDI learn made, the map cleared. It remembers every parameter's binding as
    the history last saw it. Message thread. */
class ControllerBindingWatcher
{
public:
    explicit ControllerBindingWatcher (const EditTarget& parameters);

    /** Takes every parameter's present binding as seen. */
    void seeAll();
    /** A binding the history has accounted for itself. */
    void see (int index, int cc) noexcept { seen[(size_t) index] = cc; }

    /** Every binding that differs from the one seen, as a change of binding alone (the
        value stays); each is seen from then on. */
    std::vector<ParameterStep::Change> takeChanges();

private:
    const EditTarget& parameters;
    std::array<int, ParameterTable::numParameters> seen {};
};
