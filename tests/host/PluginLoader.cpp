#include <gtest/gtest.h>

#include "PluginLoader.h"
#include <climits>
#include <cstdlib>

const FormatCase builtFormats[3] = {
    { "VST3", MORVANTA_VST3_BINARY_DIR }, // inside the bundle: Contents/<architecture>
    { "LV2", MORVANTA_LV2_PATH },
    { "VST", MORVANTA_VST_PATH },
};

namespace
{
std::unique_ptr<juce::AudioPluginFormat> makeFormat (const juce::String& name)
{
    if (name == "VST3")
        return std::make_unique<juce::VST3PluginFormat>();
    if (name == "LV2")
        return std::make_unique<juce::LV2PluginFormat>();
    return std::make_unique<juce::VSTPluginFormat>();
}

/** The bundle (VST3, LV2) or module (VST) to load: the environment's choice, or the build's. */
juce::File locationOf (const FormatCase& formatCase, bool& fromEnvironment)
{
    const juce::String name = formatCase.formatName;

    if (const char* chosen = std::getenv (("MORVANTA_HOST_TEST_" + name).toRawUTF8()); chosen != nullptr && *chosen != 0)
    {
        fromEnvironment = true;
        return juce::File (chosen);
    }

    fromEnvironment = false;
    const juce::File built (formatCase.path);

    if (name == "VST3")
        return built.getParentDirectory().getParentDirectory();

    return built;
}

/** JUCE's LV2 host reads every bundle in ~/.lv2 and the system folders (/usr/lib/lv2 and
    others) when it is created, whatever else it is asked to search (it sets lilv's
    LV2_PATH itself, so the environment's is never read), and lilv keeps the first bundle
    that declares a URI. The tests' HOME is a folder of their own, so a link to the bundle
    in its .lv2 folder makes our URI name that bundle, even beside an installed copy of
    the plug-in. Returns the folder that holds the link. */
juce::File putFirstInLv2SearchPath (const juce::File& bundle)
{
    const auto folder = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (".lv2");
    const auto link = folder.getChildFile (bundle.getFileName());

    if (! (link.isSymbolicLink() && link.getLinkedTarget() == bundle))
    {
        folder.createDirectory();
        bundle.createSymbolicLink (link, true);
    }

    return folder;
}

bool describesOurs (const juce::PluginDescription& d, const juce::String& formatName)
{
    // A VST module is named after its file; the effect's own name is its descriptive name.
    const auto& name = formatName == "VST" ? d.descriptiveName : d.name;
    const bool uniqueIdMatches = formatName != "VST" || d.uniqueId == (('o' << 24) | ('s' << 16) | ('M' << 8) | 'v');
    return name == "Morvanta" && d.manufacturerName == "Ostrel_Vane" && uniqueIdMatches;
}
} // namespace

std::optional<juce::PluginDescription> describeBuiltPlugin (juce::AudioPluginFormatManager& manager, const FormatCase& formatCase, juce::String& error)
{
    const juce::String name = formatCase.formatName;
    bool fromEnvironment = false;
    const auto location = locationOf (formatCase, fromEnvironment);

    if (! location.exists())
    {
        error = name + " plug-in not found at " + location.getFullPathName();
        return std::nullopt;
    }

    auto searchFolder = location.getParentDirectory();

    if (name == "LV2" && ! fromEnvironment)
        searchFolder = putFirstInLv2SearchPath (location);

    manager.addFormat (makeFormat (name).release());
    auto* format = manager.getFormat (manager.getNumFormats() - 1);
    auto identifier = location.getFullPathName();

    if (name == "LV2")
    {
        identifier = MORVANTA_LV2_URI;
        const auto uris = format->searchPathsForPlugins (juce::FileSearchPath (searchFolder.getFullPathName()), false);

        if (! uris.contains (identifier))
        {
            error = "no LV2 plug-in with the URI " + identifier + " among the " + juce::String (uris.size()) + " found (bundle " + location.getFullPathName() + ")";
            return std::nullopt;
        }
    }

    juce::OwnedArray<juce::PluginDescription> types;
    format->findAllTypesForFile (types, identifier);

    if (types.size() != 1)
    {
        error = juce::String (types.size()) + " plug-ins found in " + identifier;
        return std::nullopt;
    }

    if (! describesOurs (*types[0], name))
    {
        error = identifier + " holds " + types[0]->name + " by " + types[0]->manufacturerName + ", not Morvanta";
        return std::nullopt;
    }

    return *types[0];
}

juce::File moduleFileOf (const FormatCase& formatCase)
{
    bool fromEnvironment = false;
    const auto location = locationOf (formatCase, fromEnvironment);
    const juce::String name = formatCase.formatName;
    juce::File module = location;

    // A bundle holds one shared object: the LV2 one at its top, the VST3 one per architecture.
    if (name == "VST3" || name == "LV2")
    {
        const auto folder = name == "VST3" ? location.getChildFile ("Contents/x86_64-linux") : location;
        const auto found = folder.findChildFiles (juce::File::findFiles, false, "*.so");
        module = found.size() == 1 ? found.getFirst() : juce::File();
    }

    char resolved[PATH_MAX];
    return realpath (module.getFullPathName().toRawUTF8(), resolved) != nullptr ? juce::File (resolved) : module;
}

bool isModuleLoaded (const juce::File& module)
{
    juce::StringArray maps;
    maps.addLines (juce::File ("/proc/self/maps").loadFileAsString());

    for (const auto& line : maps)
        if (line.endsWith (" " + module.getFullPathName()))
            return true;

    return false;
}

std::string formatCaseName (const ::testing::TestParamInfo<FormatCase>& info)
{
    return info.param.formatName;
}
