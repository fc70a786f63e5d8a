/*
 * Builds one record per table entry at construction, then, when createHostParameters runs, one
 * host parameter per record that shares the bank's tempo atomic. The bank keeps a plain pointer to
 * each of those. The index operations check the range first and return 0, an empty string or
 * nothing outside it. The bulk operations walk every index in order to copy values and controller
 * numbers between the records and a ParameterState or ControllerNumbers.
 */
#include "ParameterBank.h"
#include "../params/ParameterText.h"
#include "HostParameter.h"
#include "HostParameterGroups.h"

ParameterBank::ParameterBank()
{
    for (int i = 0; i < numParameters; ++i)
        records[(size_t) i].setup (ParameterTable::spec (i));
}

ParameterBank::~ParameterBank() = default;

std::vector<std::unique_ptr<juce::AudioProcessorParameterGroup>> ParameterBank::createHostParameters()
{
    std::vector<std::unique_ptr<juce::AudioProcessorParameter>> published;

    for (int i = 0; i < numParameters; ++i)
    {
        // Ownership moves into the returned groups while the bank keeps only the raw pointer, so
        // these pointers stay valid only as long as whoever takes the groups keeps them.
        auto hostParameter = std::make_unique<HostParameter> (records[(size_t) i], ParameterTable::spec (i), hostTempo);
        hostParameters[(size_t) i] = hostParameter.get();
        published.push_back (std::move (hostParameter));
    }

    return HostParameterGroups::build (std::move (published));
}

float ParameterBank::getValue (int index) const
{
    return isIndex (index) ? records[(size_t) index].getHostValue() : 0.0f;
}

void ParameterBank::setValue (int index, float normalisedValue)
{
    if (isIndex (index))
        records[(size_t) index].setNormalised (normalisedValue);
}

juce::String ParameterBank::getName (int index) const
{
    return isIndex (index) ? juce::String (records[(size_t) index].getName()) : juce::String();
}

juce::String ParameterBank::getText (int index) const
{
    if (! isIndex (index))
        return {};

    // The text is formed from the record's real value through the spec, not from the normalised
    // value.
    return juce::String (ParameterText::format (ParameterTable::spec (index), records[(size_t) index].getRealValue()));
}

// The gesture and notification calls dereference the pointers stored by createHostParameters: the
// array starts as null pointers, so that call must come first.
void ParameterBank::beginGesture (int index)
{
    if (isIndex (index))
        hostParameters[(size_t) index]->beginChangeGesture();
}

void ParameterBank::endGesture (int index)
{
    if (isIndex (index))
        hostParameters[(size_t) index]->endChangeGesture();
}

void ParameterBank::tellListeners (int index, float normalisedValue)
{
    if (isIndex (index))
        hostParameters[(size_t) index]->sendValueChangedMessageToListeners (normalisedValue);
}

void ParameterBank::editAsOneGesture (int index, float normalisedValue)
{
    beginGesture (index);
    // The value is set before the listeners are told, so a listener that reads the record back
    // sees the new value.
    setValue (index, normalisedValue);
    tellListeners (index, normalisedValue);
    endGesture (index);
}

void ParameterBank::setNotifyingHost (int index, float normalisedValue)
{
    setValue (index, normalisedValue);
    tellListeners (index, normalisedValue);
}

void ParameterBank::tellEveryValue()
{
    // Each listener hears the value the record now holds, read fresh at each index.
    for (int i = 0; i < numParameters; ++i)
        tellListeners (i, records[(size_t) i].getHostValue());
}

void ParameterBank::captureValues (ParameterState& state) const
{
    for (int i = 0; i < numParameters; ++i)
    {
        state.values[(size_t) i] = records[(size_t) i].getHostValue();
        // Every entry is marked present, so applying a captured state never falls back to a
        // default.
        state.hasValue[(size_t) i] = true;
    }
}

void ParameterBank::applyValues (const ParameterState& state, bool tellHost)
{
    for (int i = 0; i < numParameters; ++i)
    {
        const auto& record = records[(size_t) i];
        // An entry the state lacks takes the record's default normalised value.
        setValue (i, state.hasValue[(size_t) i] ? state.values[(size_t) i] : record.getDefaultNormalised());

        // The host hears the value the parameter now holds: a stored value outside 0 to 1
        // (or not a number) is refused by setValue, and passing it on would give the
        // host a value the parameter never took.
        if (tellHost)
            tellListeners (i, record.getHostValue());
    }
}

ControllerNumbers ParameterBank::currentControllers() const
{
    ControllerNumbers controllers {};

    for (int i = 0; i < numParameters; ++i)
        controllers[(size_t) i] = records[(size_t) i].getCcNumber();

    return controllers;
}

void ParameterBank::applyControllers (const ControllerNumbers& controllers)
{
    // Each number is applied as given at its index; the loop does not compare one index's number
    // with another's.
    for (int i = 0; i < numParameters; ++i)
        records[(size_t) i].setCcNumber (controllers[(size_t) i]);
}
