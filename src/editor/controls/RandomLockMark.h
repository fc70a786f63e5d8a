#pragma once

#include "../../params/ModuleId.h"
#include "../ProcessorPoller.h"
#include <juce_gui_basics/juce_gui_basics.h>

class RandomExclusions;

/** The padlock at the right end of a panel's header, shown while RANDOM leaves the
    panel's module alone and hidden otherwise. Its poll follows the processor, so a
    change made anywhere (the menu, an undo, a restored state) shows within a tick. It
    takes no mouse clicks: the header under it still drags as before. */
class RandomLockMark : public juce::Component,
                       public ProcessorPoller
{
public:
    RandomLockMark (RandomExclusions& exclusions, ModuleId module);
    ~RandomLockMark() override;

    void poll() override;
    void paint (juce::Graphics&) override;

    ModuleId getModule() const noexcept { return module; }
    bool isShowingLock() const { return isVisible(); }

    /** Its place in a header with these bounds: a square of 70 % of the header's height,
        centred on it vertically, as far from the right end as from the top. */
    static juce::Rectangle<int> boundsInHeader (juce::Rectangle<int> header);

private:
    RandomExclusions& exclusions;
    const ModuleId module;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RandomLockMark)
};
