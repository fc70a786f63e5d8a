#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class ParameterAccess;

/** The text field "Type a value…" opens over a control: focused, holding the parameter's
    value text, selected. Return applies what was typed as one edit and closes the field;
    Escape or a click elsewhere closes it, changing nothing. A text that gives no value of
    the parameter changes nothing either: the field shows why for a moment, widened so
    that the reason shows whole, then what was typed again, to be corrected. */
class ValueEntryField : public juce::TextEditor,
                        private juce::Timer,
                        private juce::FocusChangeListener
{
public:
    static constexpr int reasonShownMs = 1500;
    /** The smallest font a reason is shrunk to when even the holder is too narrow for it. */
    static constexpr float minimumFontHeight = 9.0f;

    explicit ValueEntryField (ParameterAccess& parameters);
    ~ValueEntryField() override;

    /** Opens over the control, on the editor that holds it (so that it may be wider than
        the control), for this parameter. */
    void openOver (juce::Component& control, int parameterIndex);

    /** What Return does: applies the text, or shows why it cannot. */
    void commit();
    /** What Escape and a click elsewhere do: closes, changing nothing. */
    void cancel();

    bool isOpen() const { return open; }
    bool isShowingReason() const { return isTimerRunning(); }
    int getParameterIndex() const { return parameterIndex; }

    bool keyPressed (const juce::KeyPress&) override;

protected:
    void returnPressed() override { commit(); }
    void escapePressed() override { cancel(); }
    void focusLost (FocusChangeType) override;

private:
    void timerCallback() override;
    void globalFocusChanged (juce::Component* focused) override;
    void takeFocusBack();
    bool takeStrayKey (const juce::KeyPress&);
    void showTyped();
    /** Makes the field wide enough to show text whole, centred where it was. */
    void widenFor (const juce::String& text);
    void close();

    /** Hears the keys that reach the component holding the field. */
    class StrayKeys : public juce::KeyListener
    {
    public:
        explicit StrayKeys (ValueEntryField& owner) : field (owner) {}
        bool keyPressed (const juce::KeyPress& key, juce::Component*) override { return field.takeStrayKey (key); }

    private:
        ValueEntryField& field;
    };

    ParameterAccess& parameters;
    StrayKeys strayKeys { *this };
    juce::Component::SafePointer<juce::Component> holder;
    int parameterIndex = -1;
    bool open = false;
    juce::String typed;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ValueEntryField)
};
