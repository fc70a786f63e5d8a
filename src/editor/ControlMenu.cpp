#include "ControlMenu.h"
#include "../plugin/ParameterAccess.h"

using namespace juce;

ControlMenu::ControlMenu (Component& controlWithMenu, ParameterAccess& parameterAccess)
    : control (controlWithMenu), parameters (parameterAccess)
{
    look->setColour (PopupMenu::headerTextColourId, Colour (MorvantaLook::accent));
}

ControlMenu::~ControlMenu() = default;

bool ControlMenu::isMenuClick (const MouseEvent& e)
{
    return e.mods.isPopupMenu() || (e.mods.isCtrlDown() && e.mods.isLeftButtonDown());
}

PopupMenu ControlMenu::build (int parameterIndex)
{
    PopupMenu menu;
    menu.setLookAndFeel (&look.get());

    // An item acts after the menu has closed, by which time the control may be gone.
    const Component::SafePointer<Component> stillThere (&control);

    const auto add = [&] (int id, const String& text, bool ticked, std::function<void()> action)
    {
        PopupMenu::Item item (text);
        item.itemID = id;
        item.isTicked = ticked;
        item.action = [stillThere, action]
        {
            if (stillThere != nullptr)
                action();
        };
        menu.addItem (std::move (item));
    };

    add (typeValueItem, String::fromUTF8 ("Type a value\xe2\x80\xa6"), false, [this, parameterIndex]
         { typeValue (parameterIndex); });

    add (defaultValueItem, "Default value", false, [this, parameterIndex]
         { parameters.applyParameterEdit (parameterIndex, parameters.getParameterRecord (parameterIndex).getDefaultNormalised()); });

    if (const int cc = parameters.getParameterRecord (parameterIndex).getCcNumber(); cc >= 0)
    {
        add (forgetControllerItem, "Forget controller CC " + String (cc), false, [this, parameterIndex]
             { parameters.forgetController (parameterIndex); });
    }
    else
    {
        // Ticked while the parameter waits; choosing it again stops the waiting.
        const bool waiting = parameters.getParameterLearningAlone() == parameterIndex;
        add (learnControllerItem, "Learn MIDI controller", waiting, [this, parameterIndex, waiting]
             { parameters.learnControllerFor (waiting ? -1 : parameterIndex); });
    }

    if (extraItems != nullptr)
        extraItems (menu, parameterIndex);

    return menu;
}

void ControlMenu::show (int parameterIndex)
{
    // Some hosts' windows are not told to repaint what a closed menu uncovered (in
    // Qtractor's LV2 editor the menu's picture stayed behind the field of "Type a value"): the
    // window holding the control repaints itself once the menu has gone.
    const Component::SafePointer<Component> window (control.getTopLevelComponent());
    build (parameterIndex).showMenuAsync (PopupMenu::Options().withTargetComponent (&control).withMousePosition(), [window] (int)
                                          {
                                              if (window != nullptr)
                                                  window->repaint(); });
}

void ControlMenu::typeValue (int parameterIndex)
{
    if (valueEntry == nullptr)
        valueEntry = std::make_unique<ValueEntryField> (parameters);

    valueEntry->openOver (control, parameterIndex);
}
