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
    // A menu of its own would take the focus, and with it close the field.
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
    Desktop::getInstance().removeFocusChangeListener (this);

    if (holder != nullptr)
        holder->removeKeyListener (&strayKeys);
}

void ValueEntryField::openOver (Component& control, int index)
{
    Component* newHolder = control.findParentComponentOfClass<AudioProcessorEditor>();

    if (newHolder == nullptr)
        newHolder = control.getTopLevelComponent();

    if (holder != nullptr && holder != newHolder)
        holder->removeKeyListener (&strayKeys);

    holder = newHolder;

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
    holder->addKeyListener (&strayKeys);
    toFront (false);
    selectAll();
    Desktop::getInstance().addFocusChangeListener (this);

    // After a popup menu the window may not have the input focus back yet, and the
    // framework, once it does, hands the keyboard focus to the component that had it
    // before the menu (the one a click on the control focused). Taking the focus now
    // would be undone then: ask for the window's focus instead, and take the keyboard
    // focus when globalFocusChanged hears of it.
    auto* peer = getPeer();

    if (Component::getCurrentlyFocusedComponent() == nullptr && peer != nullptr && ! peer->isFocused())
        peer->grabFocus();
    else
        grabKeyboardFocus();
}

void ValueEntryField::commit()
{
    if (! open)
        return;

    if (isShowingReason())
        showTyped();

    const auto result = ParameterTextReader::read (parameterIndex, getText().toStdString(), parameters.getHostTempo());

    if (result.ok())
    {
        close();
        parameters.applyParameterEdit (parameterIndex, result.normalised);
        return;
    }

    typed = getText();
    const auto reason = String (result.error);
    widenFor (reason);
    setText (reason, false);
    startTimer (reasonShownMs);
}

void ValueEntryField::widenFor (const String& text)
{
    if (holder == nullptr)
        return;

    // Room for the border and the text's indent on both sides, as the field's own text has.
    const int margin = 2 * (getLeftIndent() + getBorder().getLeftAndRight()) + 2;
    const int room = holder->getWidth();
    auto font = getFont();

    // Wider first, over the holder's whole width if need be; a smaller font only after.
    while (font.getStringWidth (text) + margin > room && font.getHeight() > minimumFontHeight)
        font.setHeight (jmax (minimumFontHeight, font.getHeight() - 1.0f));

    if (font.getHeight() != getFont().getHeight())
        setFont (font);

    const int width = jlimit (getWidth(), jmax (getWidth(), room), font.getStringWidth (text) + margin);
    setBounds (getBounds().withSizeKeepingCentre (width, getHeight()).constrainedWithin (holder->getLocalBounds()));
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

void ValueEntryField::takeFocusBack()
{
    if (open && isShowing() && ! hasKeyboardFocus (false))
        grabKeyboardFocus();
}

bool ValueEntryField::takeStrayKey (const KeyPress& key)
{
    // A key that reaches the holder while the field is open but not focused was typed for
    // the field. That happens when the window gets the input focus back from the menu in
    // the same batch of events as the first keys: the framework hands the keyboard focus
    // to the component that had it before the menu, and the keys go there, then up here.
    if (! open || ! isShowing() || hasKeyboardFocus (false))
        return false;

    grabKeyboardFocus();
    return keyPressed (key);
}

void ValueEntryField::globalFocusChanged (Component* focused)
{
    // The window's focus has come back (see openOver), or the framework has moved the
    // focus without telling this field it lost it. A focus this field really lost has
    // closed it. Embedded in a host's window, the window can also get the input focus
    // back with no component focused at all; with no component focused and the window
    // not focused, the user has gone to another window, which keeps its focus.
    auto* peer = getPeer();

    if (focused != nullptr || (peer != nullptr && peer->isFocused()))
        takeFocusBack();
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
    Desktop::getInstance().removeFocusChangeListener (this);

    if (holder != nullptr)
        holder->removeKeyListener (&strayKeys);

    if (auto* parent = getParentComponent())
        parent->removeChildComponent (this);
}
