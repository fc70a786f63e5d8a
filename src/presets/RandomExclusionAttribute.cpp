/*
 * Stores the modules kept out of RANDOM as one comma-separated attribute of module names and reads
 * it back. Both the attribute name and the module names match without regard to case.
 */
#include "RandomExclusionAttribute.h"
#include "../params/ParameterTable.h"

namespace
{
const juce::String* findAttribute (const juce::XmlElement& element)
{
    // JUCE compares attribute names with case; the state's other names are read without.
    for (int a = 0; a < element.getNumAttributes(); ++a)
        if (element.getAttributeName (a).equalsIgnoreCase (RandomExclusionAttribute::name))
            return &element.getAttributeValue (a);

    return nullptr;
}

std::optional<ModuleId> moduleNamed (const juce::String& text)
{
    // Every module is tried in index order; the first name that matches wins.
    for (int m = 0; m < numModules; ++m)
        if (text.equalsIgnoreCase (juce::String (ParameterTable::moduleName (ModuleId (m)))))
            return ModuleId (m);

    return std::nullopt;
}
} // namespace

void RandomExclusionAttribute::write (juce::XmlElement& element, ModuleSet excluded)
{
    if (excluded.isEmpty())
        return;

    juce::StringArray names;

    // Names are written in module index order, so the same set always gives the same text.
    for (int m = 0; m < numModules; ++m)
        if (excluded.contains (ModuleId (m)))
            names.add (juce::String (ParameterTable::moduleName (ModuleId (m))));

    element.setAttribute (name, names.joinIntoString (","));
}

ModuleSet RandomExclusionAttribute::read (const juce::XmlElement& element)
{
    ModuleSet excluded;
    const auto* value = findAttribute (element);

    if (value == nullptr)
        return excluded;

    // Each token is trimmed before matching, so " LFO 3" matches; a token that names no module
    // adds nothing.
    for (const auto& token : juce::StringArray::fromTokens (*value, ",", ""))
        if (const auto module = moduleNamed (token.trim()))
            excluded = excluded.with (*module);

    return excluded;
}
