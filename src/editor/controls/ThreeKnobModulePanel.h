#pragma once

#include "../ModDepthComponent.h"
#include "../ModSourceComponent.h"
#include "../ModTargetComponent.h"
#include "ParameterKnob.h"
#include "RandomLockMark.h"
#include <juce_gui_basics/juce_gui_basics.h>

class ParameterAccess;

/** The shared design of the Buffer, Filter and Crusher panels: the module's source tag
    across the top (with the lock mark while RANDOM leaves the module alone), three knobs
    in a row and a modulation slot under each knob. */
class ThreeKnobModulePanel : public juce::Component
{
public:
    struct Module
    {
        const char* captions[3];
        int firstKnobParameter; // of module 1; module 2 follows three parameters later
        const char* tagNames[2];
    };

    void paint (juce::Graphics&) override;
    void resized() override;

    ParameterKnob& getKnob (int column) { return *knobs[column]; }
    ModTargetComponent& getTarget (int column) { return *targets[column]; }
    ModDepthComponent& getDepth (int column) { return *depths[column]; }
    ModSourceComponent& getSourceTag() { return sourceTag; }
    RandomLockMark& getLockMark() { return lockMark; }

protected:
    /** Module number 1 picks the first module; any other value the second. */
    ThreeKnobModulePanel (ParameterAccess& parameters, const Module& module, int moduleNumber, const juce::String& title);

private:
    ModSourceComponent sourceTag;
    RandomLockMark lockMark;
    std::unique_ptr<ModTargetComponent> targets[3];
    std::unique_ptr<ModDepthComponent> depths[3];
    std::unique_ptr<ParameterKnob> knobs[3];

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ThreeKnobModulePanel)
};
