#include "ValueEntryField.h"
#include "../params/ParameterTextReader.h"
#include "../plugin/ParameterAccess.h"
#include "MorvantaLook.h"
#include <juce_audio_processors/juce_audio_processors.h>

using namespace juce;

ValueEntryField::ValueEntryField (ParameterAccess& parameterAccess)
    : TextEditor ("value entry"), parameters (parameterAccess)
{
    setMultiLine (false);
    setJustification (Justification::centred);
    setPopupMenuEnabled (false);

    const Colour accent (MorvantaLook::accent);
    setColour (TextEditor::backgroundColourId, Colours::black);
    setColour (TextEditor::textColourId, accent);
    setColour (TextEditor::outlineColourId, accent);
    setColour (TextEditor::focusedOutlineColourId, accent);
    setColour (TextEditor::highlightColourId, Colour (MorvantaLook::accentHalf));
    setColour (TextEditor::highlightedTextColourId, Colours::black);
    setColour (CaretComponent::caretColourId, accent);
}

ValueEntryField::~ValueEntryField()
{
    stopTimer();
}

void ValueEntryField::openOver (Component& control, int index)
{
    Component* holder = control.findParentComponentOfClass<AudioProcessorEditor>();

    if (holder == nullptr)
        holder = control.getTopLevelComponent();

    parameterIndex = index;
    open = true;
    stopTimer();

    // One line of text, whatever the control's height, and wide enough for the value.
    const auto area = holder->getLocalArea (&control, control.getLocalBounds());
    const int height = jlimit (16, 28, area.getHeight());
    const Font font ((float) height * 0.7f);
    const auto text = parameters.getParameterValueText (index).trimEnd();
    const int width = jmax (area.getWidth(), 4 * height, font.getStringWidth (text) + height);

    setFont (font);
    setText (text, false);
    setBounds (Rectangle<int> (width, height).withCentre (area.getCentre()).constrainedWithin (holder->getLocalBounds()));
    holder->addAndMakeVisible (this);
    toFront (false);
    grabKeyboardFocus();
    selectAll();
}

void ValueEntryField::commit()
{
    if (! open)
        return;

    if (isShowingReason())
        showTyped();

    const auto result = ParameterTextReader::read (parameterIndex, getText().toStdString());

    if (result.ok())
    {
        close();
        parameters.applyParameterEdit (parameterIndex, result.normalised);
        return;
    }

    typed = getText();
    setText (String (result.error), false);
    startTimer (reasonShownMs);
}

void ValueEntryField::cancel()
{
    if (open)
        close();
}

bool ValueEntryField::keyPressed (const KeyPress& key)
{
    // A key while the reason shows goes to what was typed.
    if (isShowingReason())
        showTyped();

    return TextEditor::keyPressed (key);
}

void ValueEntryField::focusLost (FocusChangeType cause)
{
    TextEditor::focusLost (cause);
    cancel();
}

void ValueEntryField::timerCallback()
{
    showTyped();
    selectAll();
}

void ValueEntryField::showTyped()
{
    stopTimer();
    setText (typed, false);
}

void ValueEntryField::close()
{
    // Closed first: leaving the editor takes the focus, which calls focusLost again.
    open = false;
    stopTimer();

    if (auto* holder = getParentComponent())
        holder->removeChildComponent (this);
}
