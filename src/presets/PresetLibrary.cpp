/*
 * Keeps the preset folder's name list and parsed contents. Initialise fixes the folder path and
 * scans it. Rescan sorts the files by PresetNameOrder, reads each one and publishes a new
 * immutable Snapshot. Readers on any thread take the current snapshot with one atomic load.
 * Publish appends every snapshot to an owned list under the writer lock, so none is freed before
 * the library. Until initialise runs, the folder path is empty and lookups find nothing.
 */
#include "PresetLibrary.h"
#include "FactoryBank.h"
#include "PresetFile.h"
#include "PresetNameOrder.h"
#include <algorithm>

PresetLibrary::PresetLibrary() : PresetLibrary (currentPlatform(), defaultBaseFolder (currentPlatform())) {}

PresetLibrary::PresetLibrary (Platform p, const juce::String& base) : platform (p), baseFolder (base)
{
    // An empty snapshot is published at once, so current is never null for readers, even before
    // initialise.
    publish (std::make_unique<const Snapshot>());
}

PresetLibrary::Platform PresetLibrary::currentPlatform()
{
#if JUCE_WINDOWS
    return Platform::windows;
#elif JUCE_MAC
    return Platform::macOS;
#else
    return Platform::linuxOS;
#endif
}

juce::String PresetLibrary::defaultBaseFolder (Platform p)
{
    const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getFullPathName();

    switch (p)
    {
        case Platform::windows:
            return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory).getFullPathName() + "\\Ostrel_Vane\\Presets";
        case Platform::macOS:
            // Every macOS version uses the same folder.
            return home + "/Library/Audio/Presets/Ostrel_Vane";
        case Platform::linuxOS:
            return home + "/Documents/Ostrel_Vane/Presets";
    }

    return {};
}

void PresetLibrary::initialise (const juce::String& productName, const juce::String& newExtension)
{
    // The product name becomes a subfolder, and the path keeps a trailing separator, so
    // getFileForName appends the file name directly.
    folder = baseFolder + "/" + productName + "/";

    if (platform == Platform::windows)
        folder = folder.replaceCharacter ('/', '\\');

    const auto dir = getFolder();

    // Created with its parents; a failure leaves the list empty. A new folder on Linux
    // starts with the factory bank of a system-wide install.
    if (dir != juce::File() && ! dir.isDirectory() && dir.createDirectory() && platform == Platform::linuxOS)
        FactoryBank::copyInto (FactoryBank::findInstalled (productName), dir, newExtension);

    // The extension is set before rescan, which filters the files by it.
    extension = newExtension;
    rescan();
}

juce::File PresetLibrary::getFolder() const
{
    // A relative or empty path, as before initialise, gives no folder rather than one relative to
    // the working directory.
    if (! juce::File::isAbsolutePath (folder))
        return {};

    return juce::File (folder);
}

void PresetLibrary::rescan()
{
    auto snapshot = std::make_unique<Snapshot>();
    const auto dir = getFolder();

    if (dir.isDirectory())
    {
        // Sorted by name, not in the directory's order, which differs between machines.
        juce::Array<juce::File> files;

        // Only files directly in the folder that end in the extension are listed; subfolders are
        // not searched.
        for (const auto& entry : juce::RangedDirectoryIterator (dir, false, "*." + extension, juce::File::findFiles))
            files.add (entry.getFile());

        std::sort (files.begin(), files.end(), [] (const juce::File& a, const juce::File& b)
                   { return PresetNameOrder::precedes (a.getFileNameWithoutExtension(), b.getFileNameWithoutExtension()); });

        for (const auto& file : files)
        {
            auto preset = std::make_unique<ParameterState>();

            // A file that cannot be read stays listed with a null entry, so positions still line
            // up with the names and with program changes.
            if (! PresetFile::read (file, *preset))
                preset.reset();

            snapshot->names.add (file.getFileNameWithoutExtension());
            snapshot->presets.push_back (std::move (preset));
        }
    }

    publish (std::move (snapshot));
}

void PresetLibrary::publish (std::unique_ptr<const Snapshot> snapshot)
{
    const std::lock_guard<std::mutex> lock (writerLock);
    snapshots.push_back (std::move (snapshot));
    // Release pairs with the readers' acquire loads, so they see the snapshot fully built.
    current.store (snapshots.back().get(), std::memory_order_release);
}

juce::StringArray PresetLibrary::getNames() const
{
    return current.load (std::memory_order_acquire)->names;
}

juce::File PresetLibrary::getPresetFile (int index) const
{
    const auto& list = current.load (std::memory_order_acquire)->names;
    // A position past the end clamps to the last entry, so position 7 of 3 names gives entry 2. An
    // empty list makes the index -1, which yields the empty name.
    index = juce::jmin (index, list.size() - 1);
    const auto name = index >= 0 ? list[index] : juce::String();

    return juce::File (folder + "/" + name + "." + extension);
}

const ParameterState* PresetLibrary::findPreset (int index) const noexcept
{
    const auto& snapshot = *current.load (std::memory_order_acquire);
    const int count = snapshot.names.size();
    // Clamped as in getPresetFile: position 9 of 3 names gives entry 2.
    index = juce::jmin (index, count - 1);

    if (index >= 0)
        return snapshot.presets[(size_t) index].get();

    // A negative position names the empty name, the file ".mvp": found only if listed.
    for (int i = 0; i < count; ++i)
        if (snapshot.names.getReference (i).isEmpty())
            return snapshot.presets[(size_t) i].get();

    return nullptr;
}

juce::File PresetLibrary::getFileForName (const juce::String& name) const
{
    // Both kinds of slash become underscores on every platform, so "A/B" gives "A_B.mvp".
    const auto safeName = name.replaceCharacter ('/', '_').replaceCharacter ('\\', '_');
    return juce::File (folder + safeName + "." + extension);
}
