#pragma once

#include <juce_core/juce_core.h>

/** A progress bar on stderr. It appears only when stderr is a terminal and the work has
    already taken a second, so short renders and logs stay clean. */
class ProgressBar
{
public:
    explicit ProgressBar (bool enabled);
    ~ProgressBar();

    void update (double fraction);
    /** Removes the bar from the terminal line. */
    void finish();

private:
    void draw (double fraction);

    bool enabled;
    bool shown = false;
    double startTime;
    double lastDrawTime = 0.0;
};
