#pragma once

#include "../params/PluginParameter.h"
#include "ProgramChangeLoads.h"
#include "RequestMailbox.h"
#include <juce_core/juce_core.h>

/** What the undo history works on: the parameters, their controller bindings, the current
    preset's name, the read-out and the requests it waits for. The processor provides it.
    Message thread. */
class EditTarget
{
public:
    virtual ~EditTarget() = default;

    virtual const PluginParameter& getParameterRecord (int index) const = 0;
    virtual void setControllerNumber (int index, int cc) = 0;
    /** A value set as an edit the host hears as such: gesture, value, notification. */
    virtual void editAsOneGesture (int index, float normalisedValue) = 0;
    /** Shows the parameter's name and value text in the read-out. */
    virtual void writeReadout (int index) = 0;

    virtual juce::String getCurrentPresetName() const = 0;
    virtual void setCurrentPresetName (const juce::String& name) = 0;

    /** Whether the request of this receipt has been served. */
    virtual bool hasServed (RequestMailbox::Receipt receipt) const = 0;
    /** The preset loads MIDI program changes asked for, with the values before the last. */
    virtual const ProgramChangeLoads& getProgramChangeLoads() const = 0;
};
