#include "RandomLockMark.h"
#include "../../plugin/RandomExclusions.h"
#include "../MorvantaLook.h"

using namespace juce;

RandomLockMark::RandomLockMark (RandomExclusions& randomExclusions, ModuleId m)
    : exclusions (randomExclusions), module (m)
{
    setName ("Random Lock Mark");
    setInterceptsMouseClicks (false, false);
    poll();
    startPolling();
}

RandomLockMark::~RandomLockMark()
{
    stopPolling();
}

void RandomLockMark::poll()
{
    // Hidden, the mark draws nothing: an unlocked header looks as it always did.
    setVisible (exclusions.isExcludedFromRandom (module));
}

void RandomLockMark::paint (Graphics& g)
{
    // Black on the header's half-bright accent, as the header's text.
    MorvantaLook::drawPadlock (g, getLocalBounds().toFloat(), Colours::black);
}

Rectangle<int> RandomLockMark::boundsInHeader (Rectangle<int> header)
{
    const auto h = (float) header.getHeight();
    const int side = roundToInt (0.7f * h);
    const int margin = (header.getHeight() - side) / 2;
    return { header.getRight() - margin - side, header.getY() + margin, side, side };
}
