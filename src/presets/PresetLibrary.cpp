#include "PresetLibrary.h"
#include "FactoryBank.h"

PresetLibrary::PresetLibrary() : PresetLibrary (currentPlatform(), defaultBaseFolder (currentPlatform())) {}

PresetLibrary::PresetLibrary (Platform p, const juce::String& base) : platform (p), baseFolder (base)
{
    publish ({});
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
    folder = baseFolder + "/" + productName + "/";

    if (platform == Platform::windows)
        folder = folder.replaceCharacter ('/', '\\');

    const auto dir = getFolder();

    // Created with its parents; a failure leaves the list empty. A new folder on Linux
    // starts with the factory bank of a system-wide install.
    if (dir != juce::File() && ! dir.isDirectory() && dir.createDirectory() && platform == Platform::linuxOS)
        FactoryBank::copyInto (FactoryBank::findInstalled (productName), dir, newExtension);

    extension = newExtension;
    rescan();
}

juce::File PresetLibrary::getFolder() const
{
    if (! juce::File::isAbsolutePath (folder))
        return {};

    return juce::File (folder);
}

void PresetLibrary::rescan()
{
    juce::StringArray found;
    const auto dir = getFolder();

    if (dir.isDirectory())
        for (const auto& entry : juce::RangedDirectoryIterator (dir, false, "*." + extension, juce::File::findFiles))
            found.add (entry.getFile().getFileNameWithoutExtension());

    publish (std::move (found));
}

void PresetLibrary::publish (juce::StringArray newNames)
{
    const std::lock_guard<std::mutex> lock (writerLock);
    snapshots.push_back (std::make_unique<const juce::StringArray> (std::move (newNames)));
    names.store (snapshots.back().get(), std::memory_order_release);
}

juce::StringArray PresetLibrary::getNames() const
{
    return *names.load (std::memory_order_acquire);
}

juce::File PresetLibrary::getPresetFile (int index) const
{
    const auto& list = *names.load (std::memory_order_acquire);
    index = juce::jmin (index, list.size() - 1);
    const auto name = index >= 0 ? list[index] : juce::String();

    return juce::File (folder + "/" + name + "." + extension);
}

juce::File PresetLibrary::getFileForName (const juce::String& name) const
{
    const auto safeName = name.replaceCharacter ('/', '_').replaceCharacter ('\\', '_');
    return juce::File (folder + safeName + "." + extension);
}
