#pragma once

#include "../ModSourceComponent.h"
#include "../ProcessorPoller.h"
#include "RandomLockMark.h"
#include <juce_gui_basics/juce_gui_basics.h>

class ParameterAccess;

/** What the Mixer and Multiplier panels share: the module's source tag across the top
    and its two source lists, which the poll keeps in step with the source parameters
    and which edit them when the user picks a source. */
class SourcePairPanel : public juce::Component,
                        public ProcessorPoller,
                        public juce::ComboBox::Listener
{
public:
    ~SourcePairPanel() override;

    void paint (juce::Graphics&) override;
    void poll() override;
    void comboBoxChanged (juce::ComboBox*) override;

    ModSourceComponent& getSourceTag() { return sourceTag; }
    RandomLockMark& getLockMark() { return lockMark; }
    juce::ComboBox& getSourceABox() { return sourceABox; }
    juce::ComboBox& getSourceBBox() { return sourceBBox; }
    int getSourceAParameter() const { return sourceAParameter; }
    int getSourceBParameter() const { return sourceBParameter; }

protected:
    SourcePairPanel (ParameterAccess& parameters, const juce::String& title, const juce::String& tagName, int sourceAParameter, int sourceBParameter);

    /** The tag spans the top; the lists sit at listX (a fraction of the width), A above B. */
    void layOutSources (float listX);

private:
    ParameterAccess& parameters;

    ModSourceComponent sourceTag;
    const int sourceAParameter;
    const int sourceBParameter;
    RandomLockMark lockMark;
    juce::ComboBox sourceABox { "Source A box" };
    juce::ComboBox sourceBBox { "Source B box" };
    // The values the lists were last set to; NaN makes the next poll set them again.
    float shownA = std::numeric_limits<float>::quiet_NaN(), shownB = std::numeric_limits<float>::quiet_NaN();

    JUCE_DECLARE_NON_COPYABLE (SourcePairPanel)
};
