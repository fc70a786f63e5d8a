/*
 * Builds one PluginParameter per table row once, at its default, and turns normalised values into
 * text through that record's curve.
 */
#include "ParameterModel.h"
#include "ParameterText.h"
#include <array>
#include <memory>

const PluginParameter& ParameterModel::record (int index)
{
    // Set up on the first call only; index is used unchecked, so it must lie in 0 to numParameters
    // - 1.
    static const auto records = []
    {
        auto all = std::make_unique<std::array<PluginParameter, ParameterTable::numParameters>>();

        for (int i = 0; i < ParameterTable::numParameters; ++i)
            (*all)[(size_t) i].setup (ParameterTable::spec (i));

        return all;
    }();

    return (*records)[(size_t) index];
}

std::string ParameterModel::text (int index, float normalised)
{
    return ParameterText::format (ParameterTable::spec (index), record (index).toReal (normalised));
}
