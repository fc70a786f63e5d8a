#pragma once

#include "../presets/SharedName.h"
#include "PreparedPresets.h"
#include "PresetAccess.h"
#include <atomic>
#include <functional>
#include <memory>

class ParameterBank;
class PresetLibrary;

/** The patch's presets: the preset library, the current preset's name, the Beat Lock
    option the patch carries, and the loads, which all go through the request mailbox. A
    list choice names a preset the library read at its scan; a file or a host's preset is
    read here and its values handed over prepared. The side that serves a load applies it
    with applyPreset, the only place a load writes values and name. */
class PresetService : public PresetAccess
{
public:
    /** serveIfNoBlockComing serves the pending requests at once when no block will. */
    PresetService (ParameterBank& bank, RequestMailbox& requests, std::function<void()> serveIfNoBlockComing);
    ~PresetService() override;

    juce::StringArray getPresetNames() const override;
    bool takePresetListChange() override;
    /** Whether the list has changed since it was last taken, leaving the change in place. */
    bool hasPresetListChanged() const noexcept { return presetListChanged.load (std::memory_order_acquire); }
    juce::File getPresetFolder() const override;
    /** The file of the preset at a list position, as a load request names it (a position
        past the end means the last preset). */
    juce::File getPresetFileForIndex (int index) const;

    juce::String getCurrentPresetName() const override;
    void setCurrentPresetName (const juce::String& name) override;

    RequestMailbox::Receipt requestPresetLoad (int index) override;
    RequestMailbox::Receipt loadPresetFile (const juce::File& file) override;
    /** A preset chosen in the host's own preset menu, loaded as the preset bar loads one. */
    RequestMailbox::Receipt loadHostPreset (const ParameterState& preset, bool tellHost);
    RequestMailbox::Receipt requestRandomise() override;

    juce::File getProposedSaveFile() const override;
    bool savePresetToFile (const juce::File& file) override;
    void rescanPresets() override;

    /** The Beat Lock option; the host state and presets carry it. Any thread. */
    void setBeatLocked (bool on) noexcept { beatLock.store (on, std::memory_order_release); }
    bool isBeatLocked() const noexcept { return beatLock.load (std::memory_order_acquire); }

    /** Every value, controller, the current preset name and the Beat Lock option, as the
        host state and presets carry them. */
    ParameterState capturePatch() const;
    /** A restored host state's name and Beat Lock option (its values and controllers are
        the bank's to apply). */
    void restoreNameAndOptions (const ParameterState& state);

    /** The serving side: the values of the preset at a list position as the library read
        them, or null. No allocation. */
    const ParameterState* findListPreset (int index) const noexcept;
    /** The serving side: a preset's values, name and Beat Lock option. No allocation. */
    void applyPreset (const ParameterState& preset, bool tellHost);

private:
    ParameterBank& bank;
    RequestMailbox& requests;
    std::function<void()> serveIfNoBlockComing;
    PreparedPresets prepared { requests };
    std::unique_ptr<PresetLibrary> library;
    SharedName currentPresetName { "Init" };
    std::atomic<bool> presetListChanged { true };
    std::atomic<bool> beatLock { false };

    JUCE_DECLARE_NON_COPYABLE (PresetService)
};
