#pragma once

#include "MorvantaLook.h"
#include "ValueEntryField.h"
#include <functional>
#include <juce_gui_basics/juce_gui_basics.h>
#include <memory>

class ParameterAccess;

/** The menu a right-click (or Ctrl+click) opens on a control bound to a parameter: a knob,
    a depth field or a slot. It offers to type a value, to return to the default and to
    learn a MIDI controller for the parameter alone, or to forget the one bound to it; its
    owner may add items of its own at the end. Each choice is one edit: one undo step and
    one host gesture. The control owns its menu. */
class ControlMenu
{
public:
    enum ItemId
    {
        typeValueItem = 1,
        defaultValueItem,
        learnControllerItem,
        forgetControllerItem
    };

    /** Adds an owner's items to the end of the menu for this parameter; each item carries
        its own action (PopupMenu::Item::action). */
    using ExtraItems = std::function<void (juce::PopupMenu& menu, int parameterIndex)>;

    ControlMenu (juce::Component& control, ParameterAccess& parameters);
    ~ControlMenu();

    /** Whether a press opens the menu: the right button, or the left one with Ctrl. */
    static bool isMenuClick (const juce::MouseEvent&);

    void setExtraItems (ExtraItems items) { extraItems = std::move (items); }

    /** The menu for this parameter as it stands now. */
    juce::PopupMenu build (int parameterIndex);
    /** Shows the menu at the pointer; a chosen item acts once the menu has closed. */
    void show (int parameterIndex);

    /** "Type a value…": opens the text field over the control. */
    void typeValue (int parameterIndex);
    /** The text field, once "Type a value…" has made it. */
    ValueEntryField* getValueEntry() { return valueEntry.get(); }

private:
    juce::Component& control;
    ParameterAccess& parameters;
    ExtraItems extraItems;
    // One look for the menus of every control, of which an editor has a few hundred.
    juce::SharedResourcePointer<MorvantaLook> look;
    std::unique_ptr<ValueEntryField> valueEntry;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ControlMenu)
};
