/*
 * Owns one instance's settings store. On construction it reads the stored controller bindings,
 * applies them to the parameter bank, and starts an autosave seeded with them that fetches current
 * bindings from the bank through a callback. On destruction it does the final write and save. The
 * editor accessors pass straight to the store.
 */
#include "SettingsService.h"
#include "../presets/SettingsAutosave.h"
#include "../presets/SettingsStore.h"
#include "ParameterBank.h"

SettingsService::SettingsService (ParameterBank& parameterBank)
    : bank (parameterBank), store (std::make_unique<SettingsStore>())
{
    const auto storedBindings = store->readControllers();
    bank.applyControllers (storedBindings);
    autosave = std::make_unique<SettingsAutosave> (*store, storedBindings, [this]
                                                   { return bank.currentControllers(); });
}

SettingsService::~SettingsService()
{
    // The autosave, whose callback reads the bank through this object, is destroyed before the
    // final write and save below.
    autosave.reset();
    store->writeControllers (bank.currentControllers());
    store->saveIfNeeded();
}

float SettingsService::readWidth (float fallback) const { return store->readWidth (fallback); }
float SettingsService::readHeight (float fallback) const { return store->readHeight (fallback); }
bool SettingsService::readShowTooltips() const { return store->readShowTooltips (true); }
bool SettingsService::readShowModulation() const { return store->readShowModulation(); }
void SettingsService::writeEditorSize (float width, float height) { store->writeEditorSize (width, height); }
void SettingsService::writeShowTooltips (bool show) { store->writeShowTooltips (show); }
void SettingsService::writeShowModulation (bool on) { store->writeShowModulation (on); }
