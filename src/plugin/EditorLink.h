#pragma once

#include "EditorRequests.h"
#include <atomic>

class MidiLearnService;
class ModulationSnapshot;
class PresetService;
class SettingsService;

/** The editor's requests that are neither parameter edits nor presets, and what the
    editor reads back: the MIDI learn switches, clearing the controller map, the editor's
    size and its options. It outlives every editor window of the instance. */
class EditorLink : public EditorRequests
{
public:
    EditorLink (RequestMailbox& requests, RequestServer& server, SettingsService& settings, ModulationSnapshot& modulation, PresetService& presets, MidiLearnService& midi);

    void setMidiLearnMode (bool on) override;
    void setMidiUnlearnMode (bool on) override;
    RequestMailbox::Receipt requestMidiMapClear() override { return requests.postMidiMapClear(); }
    bool isMidiMapClearPending() const override { return requests.isMidiMapClearPending(); }

    void requestEditorSize (float width, float height) override;
    bool takeEditorSizeRequest() override { return editorResizeRequested.exchange (false, std::memory_order_acq_rel); }
    /** Whether a size request waits for the editor, leaving it in place. */
    bool isEditorSizeRequested() const noexcept { return editorResizeRequested.load (std::memory_order_acquire); }
    float getEditorWidth() const override { return editorWidth.load (std::memory_order_relaxed); }
    float getEditorHeight() const override { return editorHeight.load (std::memory_order_relaxed); }
    void setEditorSize (float width, float height) override;

    void serveRequestsIfBlocksStopped() override { requests.serveIfBlocksStopped (server); }

    bool getShowTooltips() const override { return showTooltips.load (std::memory_order_acquire); }
    void setShowTooltips (bool show) override;
    void setModulationShown (bool on) override;
    bool isModulationShown() const override;
    void setBeatLocked (bool on) override;
    bool isBeatLocked() const override;

private:
    void storeEditorSize (float width, float height) noexcept;

    RequestMailbox& requests;
    RequestServer& server;
    SettingsService& settings;
    ModulationSnapshot& modulation;
    PresetService& presets;
    MidiLearnService& midi;

    std::atomic<bool> editorResizeRequested { false };
    std::atomic<float> editorWidth { 1000.0f };
    std::atomic<float> editorHeight { 700.0f };
    std::atomic<bool> showTooltips { true };
};
