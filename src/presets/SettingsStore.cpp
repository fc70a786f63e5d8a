/*
 * Wraps a JUCE PropertiesFile holding the per-user settings. The constructor first checks any
 * existing file and moves aside or deletes one that fails the check, then opens the store. Readers
 * parse stored text with ParameterAttributes' parsers and fall back when a key is missing or out
 * of range. Writers only set values; saving is left to saveIfNeeded, JUCE's delayed save and the
 * destructor.
 */
#include "SettingsStore.h"
#include "../params/ParameterTable.h"
#include "ParameterAttributes.h"
#include "UntrustedXml.h"
#include <cmath>

juce::PropertiesFile::Options SettingsStore::options()
{
    juce::PropertiesFile::Options o;
    o.applicationName = "Morvanta";
    o.filenameSuffix = ".prefs";
    o.folderName = "Ostrel_Vane";
    o.osxLibrarySubFolder = "Application Support";
    o.commonToAllUsers = false;
    // Keys match with case, so two keys that differ only in case are separate entries.
    o.ignoreCaseOfKeyNames = false;
    // JUCE also saves on its own about three seconds after a change.
    o.millisecondsBeforeSaving = 3000;
    o.storageFormat = juce::PropertiesFile::storeAsXML;
    o.processLock = nullptr;
    return o;
}

bool SettingsStore::isSafeToLoad (const juce::File& settingsFile)
{
    juce::MemoryBlock bytes;

    if (! UntrustedXml::readFile (settingsFile, maxFileBytes, bytes))
        return false;

    // JUCE's reader walks the file's raw bytes as UTF-8 and can run past their end on a
    // malformed character, so the bytes themselves must be valid UTF-8 without zero bytes.
    const auto* raw = static_cast<const char*> (bytes.getData());

    // Comparing the bytes with their cleaned copy rejects the file if cleaning would change even
    // one byte.
    if (UntrustedXml::toValidUtf8 (raw, bytes.getSize()) != std::string (raw, bytes.getSize()))
        return false;

    const auto root = UntrustedXml::parseShallowDocument (raw, bytes.getSize());
    // Only the root is checked; a file whose root is not PROPERTIES is set aside as well.
    return root != nullptr && root->hasTagName ("PROPERTIES");
}

SettingsStore::SettingsStore()
{
    const auto location = options().getDefaultFile();

    if (location.exists() && ! location.isDirectory() && ! isSafeToLoad (location))
    {
        // getFileExtension includes the dot, which substring drops, so "Name.prefs" becomes
        // "Name.prefs.unreadable", replacing any earlier copy.
        const auto aside = location.withFileExtension (location.getFileExtension().substring (1) + ".unreadable");
        aside.deleteFile();

        if (! location.moveFileTo (aside))
            location.deleteFile(); // never hand JUCE's reader a file it cannot take safely
    }

    file = std::make_unique<juce::PropertiesFile> (options());
}

SettingsStore::~SettingsStore()
{
    file->saveIfNeeded();
}

ControllerNumbers SettingsStore::readControllers() const
{
    ControllerNumbers controllers {};

    for (int i = 0; i < ParameterTable::numParameters; ++i)
    {
        const auto key = juce::String (ParameterTable::spec (i).name) + "CC";
        // A missing key reads as -1, meaning no binding; stored text without a leading number
        // reads as 0.
        controllers[(size_t) i] = file->containsKey (key) ? ParameterAttributes::parseInteger (file->getValue (key)) : -1;
    }

    return controllers;
}

void SettingsStore::writeControllers (const ControllerNumbers& controllers)
{
    for (int i = 0; i < ParameterTable::numParameters; ++i)
        file->setValue (juce::String (ParameterTable::spec (i).name) + "CC", controllers[(size_t) i]);
}

float SettingsStore::readSize (const juce::String& key, float fallback) const
{
    if (! file->containsKey (key))
        return fallback;

    // For example, "-5" or a value above maxEditorSize gives the fallback.
    const double value = ParameterAttributes::parseValue (file->getValue (key));

    // Written so that NaN fails the test as well.
    if (! (value >= 0.0 && value <= maxEditorSize))
        return fallback;

    return (float) value;
}

void SettingsStore::writeEditorSize (float width, float height)
{
    file->setValue ("LastWidth", width);
    file->setValue ("LastHeight", height);
}

bool SettingsStore::readShowTooltips (bool fallback) const
{
    const auto text = file->getValue ("ShowTooltips").trim();
    // Only the trimmed texts "1" and "0" count; "true" or a missing key gives the fallback.
    return text == "1" ? true : (text == "0" ? false : fallback);
}

void SettingsStore::writeShowTooltips (bool show)
{
    file->setValue ("ShowTooltips", show ? "1" : "0");
}

namespace
{
const char* const showModulationKey = "ShowModulation";
}

bool SettingsStore::readShowModulation() const
{
    // Anything but a stored 1 leaves the option off, as it is by default.
    return file->containsKey (showModulationKey) && ParameterAttributes::parseInteger (file->getValue (showModulationKey)) == 1;
}

void SettingsStore::writeShowModulation (bool on)
{
    // Stored as an integer, which readShowModulation parses and compares with 1.
    file->setValue (showModulationKey, on ? 1 : 0);
}
