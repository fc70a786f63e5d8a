/*
 * Holds three caption-over-button pairs. A click on LEARN or UNLEARN toggles that button and
 * passes its new state to EditorRequests. A click on CLEAR only asks for a clear; after that, each
 * poll sets CLEAR's lit state from whether the clear is still pending. Polling starts when the
 * constructor ends and stops in the destructor.
 */
#include "MidiComponent.h"
#include "../FontScaling.h"
#include "../MorvantaLook.h"

using namespace juce;

MidiComponent::MidiComponent (EditorRequests& editorRequests)
    : requests (editorRequests)
{
    setName ("Midi Component");

    const std::pair<Label*, TextButton*> pairs[] = { { &clearLabel, &clearButton }, { &unlearnLabel, &unlearnButton }, { &learnLabel, &learnButton } };

    // In each pair the button is added after its label, so it lies in front of the caption area it
    // overlaps.
    for (auto [label, button] : pairs)
    {
        addAndMakeVisible (*label);
        label->setFont (Font (15.0f));
        MorvantaLook::setUpCaption (*label, Colour (MorvantaLook::accent));
        label->setColour (Label::outlineColourId, Colour (0x00ff7f50));

        addAndMakeVisible (*button);
        button->setButtonText ({});
        button->addListener (this);
        button->setColour (TextButton::buttonColourId, Colour (MorvantaLook::accent));
        button->setColour (TextButton::buttonOnColourId, Colour (MorvantaLook::accentHalf));
    }

    // The reference heights are set before setSize, whose resize calls resized() with them.
    referenceHeight = 50;
    referenceFontHeight = 14.0f;
    setSize (400, 50);

    font = Font (Font::getDefaultSansSerifFontName(), 14.0f, Font::plain);

    for (auto* label : { &clearLabel, &unlearnLabel, &learnLabel })
        label->setFont (font);

    // CLEAR toggles too, so it lights on the click itself; the next poll then keeps it lit only
    // while the clear is pending.
    for (auto* button : { &clearButton, &unlearnButton, &learnButton })
        button->setClickingTogglesState (true);

    // Polling starts last, once the buttons that poll() sets are ready.
    startPolling();
}

MidiComponent::~MidiComponent()
{
    stopPolling();
}

void MidiComponent::paint (Graphics& g)
{
    g.fillAll (Colours::black);
}

void MidiComponent::resized()
{
    const auto h = (float) getHeight();

    auto place = [this] (Component& c, float x, float y, float cw, float ch)
    { c.setBounds (proportionalBounds (getWidth(), getHeight(), x, y, cw, ch)); };

    place (learnLabel, 0.1f, 0.1f, 0.15f, 0.8f);
    place (learnButton, 0.1f, 0.3f, 0.15f, 0.4f);
    place (unlearnLabel, 0.425f, 0.1f, 0.15f, 0.8f);
    place (unlearnButton, 0.425f, 0.3f, 0.15f, 0.4f);
    place (clearLabel, 0.75f, 0.1f, 0.15f, 0.8f);
    place (clearButton, 0.75f, 0.3f, 0.15f, 0.4f);

    // The font scales with the ratio of heights. For example, going from 50 to 100 pixels turns 14
    // into 28, and then both references are updated, so the next resize scales from 100 and 28.
    if (referenceHeight > 0)
        font.setHeight (h / (float) referenceHeight * referenceFontHeight);

    referenceFontHeight = font.getHeight();

    for (auto* label : { &clearLabel, &unlearnLabel, &learnLabel })
        label->setFont (font);

    referenceHeight = getHeight();
}

void MidiComponent::poll()
{
    // Unchanged toggle states cause no repaint.
    clearButton.setToggleState (requests.isMidiMapClearPending(), dontSendNotification);
}

void MidiComponent::buttonClicked (Button* button)
{
    // A toggling button has already flipped its state when clicked runs, so the new state is the
    // one passed on.
    if (button == &clearButton)
        requests.requestMidiMapClear();
    else if (button == &unlearnButton)
        requests.setMidiUnlearnMode (unlearnButton.getToggleState());
    else if (button == &learnButton)
        requests.setMidiLearnMode (learnButton.getToggleState());
}
