#pragma once

#include "../params/ParameterTable.h"
#include "../params/PluginParameter.h"
#include "../presets/ParameterState.h"
#include <array>
#include <atomic>
#include <juce_audio_processors/juce_audio_processors.h>
#include <memory>
#include <vector>

class HostParameter;

/** The 132 parameter records and the host's view of them: values by index, the host's
    gestures and notifications, the tempo the host reported last, and the values and
    controller bindings as the host state and presets carry them. Every index outside the
    table is ignored. No allocation after construction. */
class ParameterBank
{
public:
    static constexpr int numParameters = ParameterTable::numParameters;
    using Records = std::array<PluginParameter, numParameters>;

    ParameterBank();
    ~ParameterBank();

    /** The parameters the host sees, one per record, in their groups; the processor takes
        them once. */
    std::vector<std::unique_ptr<juce::AudioProcessorParameterGroup>> createHostParameters();

    Records& getRecords() noexcept { return records; }
    PluginParameter& record (int index) { return records[(size_t) index]; }
    const PluginParameter& record (int index) const { return records[(size_t) index]; }

    /** The normalised value (0 outside the table). */
    float getValue (int index) const;
    /** Sets a normalised value without telling anyone; a value outside 0 to 1 is refused. */
    void setValue (int index, float normalisedValue);
    juce::String getName (int index) const;
    juce::String getText (int index) const;

    void beginGesture (int index);
    void endGesture (int index);
    void tellListeners (int index, float normalisedValue);
    /** The edit sequence a host hears as one gesture: begin, the value, the listeners'
        notification, end. */
    void editAsOneGesture (int index, float normalisedValue);
    /** Sets a value and tells the listeners, without a gesture. */
    void setNotifyingHost (int index, float normalisedValue);
    /** Tells the listeners every value the parameters hold. */
    void tellEveryValue();

    /** Host tempo in beats per minute, read from the play head at every block start. */
    float getHostTempo() const noexcept { return hostTempo.load (std::memory_order_relaxed); }
    void setHostTempo (float bpm) noexcept { hostTempo.store (bpm, std::memory_order_relaxed); }

    /** Every value, in index order, as the host state and presets carry them. */
    void captureValues (ParameterState& state) const;
    /** Sets every value in index order (a value the state lacks means the default), telling
        the listeners of each one when tellHost is set. No allocation. */
    void applyValues (const ParameterState& state, bool tellHost);
    ControllerNumbers currentControllers() const;
    void applyControllers (const ControllerNumbers& controllers);

private:
    static bool isIndex (int index) noexcept { return juce::isPositiveAndBelow (index, numParameters); }

    Records records;
    std::array<HostParameter*, numParameters> hostParameters {};
    std::atomic<float> hostTempo { 120.0f };

    JUCE_DECLARE_NON_COPYABLE (ParameterBank)
};
