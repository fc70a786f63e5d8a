#pragma once

#include "../params/PluginParameter.h"
#include <juce_core/juce_core.h>

class EditHistory;
class RandomExclusions;

/** What the editor's controls may do with the parameters: read a value, its text and its
    record, edit it the way a user does, and reach the undo history of those edits. The
    processor implements it and hands it to each control when the control is made.
    Message thread. */
class ParameterAccess
{
public:
    virtual ~ParameterAccess() = default;

    virtual const PluginParameter& getParameterRecord (int index) const = 0;
    virtual float getParameterValue (int index) = 0;
    virtual juce::String getParameterValueText (int index) = 0;
    /** The tempo the host reported last, in beats per minute (0 when it reports none): the
        tempo at which a note length typed for a Buffer size is read. */
    virtual float getHostTempo() const = 0;

    /** The edit sequence of every editor control: gesture, value, notification, read-out,
        then the MIDI learn step. */
    virtual void applyParameterEdit (int index, float normalisedValue) = 0;
    /** Sets a value and tells the host, with no gesture, read-out or learn step (a reset
        from the menu). */
    virtual void setParameterNotifyingHost (int index, float normalisedValue) = 0;

    /** Sets Buffer 1 or 2's Size to a note length at the host tempo (synced-rate index
        k: 3 is one bar, each step of 2 halves it), scaled by the Buffer's |Ratio| and
        halved until it fits 1000 ms. A Ratio of 0 or a tempo of 0 or less changes nothing. */
    virtual void setBufferSizeFromNote (int bufferNumber, int syncedRateIndex) = 0;

    /** Lets this parameter alone be bound by the next MIDI controller message, whether
        learn mode is on or not; -1 lets none wait. The binding, once made, is an undo step
        of its own. */
    virtual void learnControllerFor (int index) = 0;
    /** The parameter waiting for a controller by learnControllerFor, or -1. */
    virtual int getParameterLearningAlone() const = 0;
    /** Removes the parameter's controller binding, as one undo step. */
    virtual void forgetController (int index) = 0;

    /** The name and value text of the parameter edited last, both of one edit (both empty
        before the first). */
    struct Readout
    {
        juce::String name, valueText;
    };

    /** The read-out, as one pair: an edit made on another thread meanwhile gives either
        its whole pair or none of it. */
    virtual Readout getReadout() const = 0;

    virtual EditHistory& getEditHistory() noexcept = 0;

    /** The modules RANDOM leaves alone: what a control's menu toggles for its module and
        what a panel's header shows. */
    virtual RandomExclusions& getRandomExclusions() noexcept = 0;
    /** While "Show Modulation" is on: the normalised value an active modulation gave the
        parameter at the end of the last block (a synced LFO rate's on its synced-rate
        parameter), else NaN: the knobs' reading of the processor's ModulationView. */
    virtual float getModulatedValue (int index) const = 0;
};
