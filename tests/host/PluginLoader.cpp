#include <gtest/gtest.h>

#include "PluginLoader.h"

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
} // namespace

std::optional<juce::PluginDescription> describeBuiltPlugin (juce::AudioPluginFormatManager& manager, const FormatCase& formatCase, juce::String& error)
{
    const juce::String name = formatCase.formatName;
    manager.addFormat (makeFormat (name).release());
    auto* format = manager.getFormat (manager.getNumFormats() - 1);
    juce::String identifier = formatCase.path;

    if (name == "VST3")
        identifier = juce::File (formatCase.path).getParentDirectory().getParentDirectory().getFullPathName();

    if (name == "LV2")
    {
        // The LV2 host also lists the plug-ins installed on the machine: ours is the one
        // with our URI.
        const auto uris = format->searchPathsForPlugins (juce::FileSearchPath (juce::File (formatCase.path).getParentDirectory().getFullPathName()), false);

        if (! uris.contains (MORVANTA_LV2_URI))
        {
            error = "no LV2 plug-in " + juce::String (MORVANTA_LV2_URI) + " found beside " + identifier;
            return std::nullopt;
        }

        identifier = MORVANTA_LV2_URI;
    }

    juce::OwnedArray<juce::PluginDescription> types;
    format->findAllTypesForFile (types, identifier);

    if (types.size() != 1)
    {
        error = juce::String (types.size()) + " plug-ins found in " + identifier;
        return std::nullopt;
    }

    return *types[0];
}

std::string formatCaseName (const ::testing::TestParamInfo<FormatCase>& info)
{
    return info.param.formatName;
}
