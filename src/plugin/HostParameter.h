#pragma once

#include "../params/ParameterTable.h"
#include "../params/PluginParameter.h"
#include <atomic>
#include <juce_audio_processors/juce_audio_processors.h>

/** Publishes one parameter record to hosts. The ID is the parameter's name, so it
    stays stable across versions; every value goes through the record's own rules, and a
    value typed in a host's field is read as the editor reads it (note lengths at the
    host's tempo, read from hostTempo). */
class HostParameter : public juce::AudioProcessorParameterWithID
{
public:
    HostParameter (PluginParameter& record, const ParameterSpec& spec, const std::atomic<float>& hostTempo);

    float getValue() const override;
    void setValue (float newValue) override;
    float getDefaultValue() const override;
    juce::String getName (int maximumStringLength) const override;
    juce::String getLabel() const override;
    juce::String getText (float normalisedValue, int maximumStringLength) const override;
    float getValueForText (const juce::String& text) const override;
    int getNumSteps() const override;
    bool isDiscrete() const override;
    bool isBoolean() const override;
    juce::StringArray getAllValueStrings() const override;

private:
    PluginParameter& record;
    const ParameterSpec& spec;
    const std::atomic<float>& hostTempo;
    const int tableIndex;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HostParameter)
};
