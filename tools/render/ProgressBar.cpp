/*
 * Draws a 40-character bar on stderr, starting each draw with a carriage return so it overwrites
 * the same line. update throttles drawing, and finish blanks the line; the destructor calls
 * finish.
 */
#include "ProgressBar.h"
#include <cstdio>
#include <unistd.h>

ProgressBar::ProgressBar (bool wanted)
    : enabled (wanted && isatty (STDERR_FILENO) != 0),
      startTime (juce::Time::getMillisecondCounterHiRes())
{
}

ProgressBar::~ProgressBar() { finish(); }

void ProgressBar::update (double fraction)
{
    if (! enabled)
        return;

    const double now = juce::Time::getMillisecondCounterHiRes();

    // Nothing is drawn in the first second, and redraws are at least 100 ms apart.
    if (now - startTime < 1000.0 || now - lastDrawTime < 100.0)
        return;

    lastDrawTime = now;
    draw (fraction);
}

void ProgressBar::draw (double fraction)
{
    constexpr int width = 40;
    // Truncation, not rounding: 0.37 gives 14 of 40 '#' and 37%.
    const int filled = juce::jlimit (0, width, (int) (fraction * width));
    char bar[width + 1];

    for (int i = 0; i < width; ++i)
        bar[i] = i < filled ? '#' : '-';

    bar[width] = '\0';
    std::fprintf (stderr, "\rrendering [%s] %3d%%", bar, juce::jlimit (0, 100, (int) (fraction * 100.0)));
    std::fflush (stderr);
    shown = true;
}

void ProgressBar::finish()
{
    if (shown)
    {
        // The drawn line is 57 characters long ("rendering [", 40, "] ", "%3d%"), so 60 spaces
        // cover it.
        std::fprintf (stderr, "\r%60s\r", "");
        std::fflush (stderr);
        shown = false;
    }
}
