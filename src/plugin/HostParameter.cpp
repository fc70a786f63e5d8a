#include "HostParameter.h"
#include "../params/HostStepTolerance.h"
#include "../params/ParameterText.h"
#include "../params/ParameterTextReader.h"

HostParameter::HostParameter (PluginParameter& r, const ParameterSpec& s, const std::atomic<float>& tempo)
    : juce::AudioProcessorParameterWithID (juce::ParameterID { juce::String (s.name), 1 }, juce::String (s.name)),
      record (r),
      spec (s),
      hostTempo (tempo),
      tableIndex (ParameterTable::indexOf (s.name))
{
}

float HostParameter::getValue() const { return record.getHostValue(); }
// Only hosts call this: a stored value a hair below a step boundary selects its step.
void HostParameter::setValue (float newValue) { record.setNormalised (HostStepTolerance::snap (record, newValue)); }
float HostParameter::getDefaultValue() const { return record.getDefaultNormalised(); }

juce::String HostParameter::getName (int maximumStringLength) const
{
    return juce::String (spec.name).substring (0, maximumStringLength);
}

// The value text already ends in the unit ("150 ms"); hosts print a label after it.
juce::String HostParameter::getLabel() const { return {}; }

juce::String HostParameter::getText (float normalisedValue, int maximumStringLength) const
{
    const auto text = juce::String (ParameterText::format (spec, record.toReal (normalisedValue)));
    return maximumStringLength > 0 ? text.substring (0, maximumStringLength) : text;
}

float HostParameter::getValueForText (const juce::String& text) const
{
    // A text that gives no value leaves the value where it is.
    const auto read = ParameterTextReader::read (tableIndex, text.toStdString(), hostTempo.load (std::memory_order_relaxed));
    return read.ok() ? read.normalised : record.getHostValue();
}

int HostParameter::getNumSteps() const
{
    if (spec.isStepped())
        return (int) (spec.maxValue - spec.minValue) + 1;

    return AudioProcessorParameter::getNumSteps();
}

bool HostParameter::isDiscrete() const { return spec.isStepped(); }
bool HostParameter::isBoolean() const { return spec.kind == ParameterKind::onOff; }

juce::StringArray HostParameter::getAllValueStrings() const
{
    if (spec.kind == ParameterKind::continuous || spec.kind == ParameterKind::integer)
        return {};

    juce::StringArray texts;

    for (int k = (int) spec.minValue; k <= (int) spec.maxValue; ++k)
        texts.add (ParameterText::format (spec, (float) k));

    return texts;
}
