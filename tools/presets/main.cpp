// Presets as text: describes a preset file and builds one from a description. Also writes
// the factory bank at build time.

#include "PresetCommand.h"
#include <iostream>
#include <juce_core/juce_core.h>

int main (int argc, char* argv[])
{
    return runPresetCommand (std::vector<std::string> (argv + 1, argv + argc), std::cout, std::cerr);
}
