#pragma once

#include "ControlMenu.h"
#include "ProcessorPoller.h"
#include <juce_gui_basics/juce_gui_basics.h>

class ParameterAccess;

/** A modulation or audio-input slot bound to one source-selecting parameter. It shows
    the selected source's name and takes a dropped source tag as the new source. A
    right-click or Ctrl+click opens the control menu; its tooltip is its source and depth
    (or input level). */
class ModTargetComponent : public juce::Component,
                           public juce::TooltipClient,
                           public juce::DragAndDropTarget,
                           public ProcessorPoller
{
public:
    ModTargetComponent (ParameterAccess& parameters, int parameterIndex);
    ~ModTargetComponent() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;
    juce::String getTooltip() override;

    bool isInterestedInDragSource (const SourceDetails&) override;
    void itemDragEnter (const SourceDetails&) override;
    void itemDragExit (const SourceDetails&) override;
    void itemDropped (const SourceDetails&) override;

    void poll() override;

    int getParameterIndex() const { return parameterIndex; }
    const juce::String& getText() const { return text; }
    juce::Colour getBackgroundColour() const { return backgroundColour; }
    const juce::Font& getFont() const { return font; }
    ControlMenu& getControlMenu() { return controlMenu; }

    static constexpr juce::uint32 hoverColour = 0x7f5bffff;

private:
    ParameterAccess& parameters;

    void setBackground (juce::Colour colour);

    int parameterIndex;
    juce::Font font;
    float referenceFontHeight = 14.0f;
    float referenceHeight = 20.0f;
    juce::String text;
    float textShownFor = std::numeric_limits<float>::quiet_NaN(); // the real value text belongs to
    bool pollDue = true;
    uint64_t storesSeen = 0; // the records' count of stored values at the last poll
    juce::Colour backgroundColour;
    ControlMenu controlMenu { *this, parameters };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModTargetComponent)
};
