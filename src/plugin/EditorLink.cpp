/*
 * Carries the editor's side requests to the services it was handed and keeps the editor's size and
 * tooltip option in atomics, so either thread can read them without locking. The constructor reads
 * the settings once, and each setter writes its change back to them. A size request only stores
 * the size and raises a flag; takeEditorSizeRequest clears that flag.
 */
#include "EditorLink.h"
#include "../engine/ModulationSnapshot.h"
#include "MidiLearnService.h"
#include "PresetService.h"
#include "SettingsService.h"

EditorLink::EditorLink (RequestMailbox& mailbox, RequestServer& requestServer, SettingsService& settingsService, ModulationSnapshot& snapshot, PresetService& presetService, MidiLearnService& midiLearn)
    : requests (mailbox), server (requestServer), settings (settingsService), modulation (snapshot), presets (presetService), midi (midiLearn)
{
    // The current in-memory size, 1000 by 700 at this point, is what the settings reads are given,
    // so it is stored back unchanged wherever the reads return it.
    storeEditorSize (settings.readWidth (getEditorWidth()), settings.readHeight (getEditorHeight()));
    showTooltips.store (settings.readShowTooltips(), std::memory_order_release);
    modulation.setEnabled (settings.readShowModulation());
}

void EditorLink::setMidiLearnMode (bool on) { midi.setLearnMode (on); }
void EditorLink::setMidiUnlearnMode (bool on) { midi.setUnlearnMode (on); }

void EditorLink::requestEditorSize (float width, float height)
{
    // The size is stored before the flag is raised with release order, so an editor that takes the
    // flag with acquire order also sees the new width and height.
    storeEditorSize (width, height);
    editorResizeRequested.store (true, std::memory_order_release);
}

void EditorLink::setEditorSize (float width, float height)
{
    // No flag is raised here, unlike in requestEditorSize: the editor reports its own layout, and
    // that size is saved to the settings file.
    storeEditorSize (width, height);
    settings.writeEditorSize (width, height);
}

void EditorLink::storeEditorSize (float width, float height) noexcept
{
    editorWidth.store (width, std::memory_order_relaxed);
    editorHeight.store (height, std::memory_order_relaxed);
}

void EditorLink::setShowTooltips (bool show)
{
    showTooltips.store (show, std::memory_order_release);
    settings.writeShowTooltips (show);
}

void EditorLink::setModulationShown (bool on)
{
    modulation.setEnabled (on);
    settings.writeShowModulation (on);
}

bool EditorLink::isModulationShown() const { return modulation.isEnabled(); }
void EditorLink::setBeatLocked (bool on) { presets.setBeatLocked (on); }
bool EditorLink::isBeatLocked() const { return presets.isBeatLocked(); }
