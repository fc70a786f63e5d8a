/*
 * Starts JUCE's GUI runtime, then runs the render command on the arguments after the program name.
 */
#include "RenderCommand.h"
#include <iostream>
#include <juce_events/juce_events.h>

int main (int argc, char* argv[])
{
    const juce::ScopedJuceInitialiser_GUI juce;
    return runRenderCommand (std::vector<std::string> (argv + 1, argv + argc), std::cout, std::cerr);
}
