/*
 * Builds the host's group tree in one pass over the table rows. A section group opens whenever a
 * row's section changes, and a module group opens whenever its module name changes. The open
 * section and module are held in two slots and moved into their parent when closed, so each group
 * holds one contiguous run of rows.
 */
#include "HostParameterGroups.h"
#include "../params/ParameterTable.h"

namespace
{
/** "Filter 1" gives "filter1"; a section prefixes its own ID: "modulation_filter1". */
juce::String groupId (const juce::String& section, const juce::String& name)
{
    const auto id = name.removeCharacters (" ").toLowerCase();
    return section.isEmpty() ? id : section.toLowerCase() + "_" + id;
}
} // namespace

juce::String HostParameterGroups::sectionOf (int index)
{
    // This is tested first, so rows from firstRoutingSlot on count as Inputs even though they also
    // pass the modulation test. Rows below firstModulationSlot get no section.
    if (index >= ParameterTable::firstRoutingSlot)
        return "Inputs";
    if (index >= ParameterTable::firstModulationSlot)
        return "Modulation";
    return {};
}

std::vector<std::unique_ptr<juce::AudioProcessorParameterGroup>> HostParameterGroups::build (std::vector<std::unique_ptr<juce::AudioProcessorParameter>> parameters)
{
    jassert ((int) parameters.size() == ParameterTable::numParameters);

    std::vector<std::unique_ptr<juce::AudioProcessorParameterGroup>> topLevel;
    std::unique_ptr<juce::AudioProcessorParameterGroup> section, module;
    juce::String sectionName;

    // Closing a module group moves it into its section, or to the top level.
    auto closeModule = [&]
    {
        if (module == nullptr)
            return;

        if (section != nullptr)
            section->addChild (std::move (module));
        else
            topLevel.push_back (std::move (module));
    };

    auto closeSection = [&]
    {
        closeModule();

        if (section != nullptr)
            topLevel.push_back (std::move (section));
    };

    for (int i = 0; i < ParameterTable::numParameters; ++i)
    {
        const auto nextSection = sectionOf (i);
        const juce::String moduleName (ParameterTable::spec (i).module);

        if (nextSection != sectionName)
        {
            closeSection();
            sectionName = nextSection;

            if (sectionName.isNotEmpty())
                section = std::make_unique<juce::AudioProcessorParameterGroup> (groupId ({}, sectionName), sectionName, "|");
        }

        // A section change also starts a new module here, because closeSection left the module
        // slot empty. The same module name in another section gets its own ID, e.g. "Filter 1"
        // gives filter1 at the top level but modulation_filter1 under Modulation.
        if (module == nullptr || module->getName() != moduleName)
        {
            closeModule();
            module = std::make_unique<juce::AudioProcessorParameterGroup> (groupId (sectionName, moduleName), moduleName, "|");
        }

        module->addChild (std::move (parameters[(size_t) i]));
    }

    // The last open module and section are moved out only here.
    closeSection();
    return topLevel;
}
