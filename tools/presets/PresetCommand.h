#pragma once

#include <iosfwd>
#include <string>
#include <vector>

/** The whole of morvanta-preset behind main():

        morvanta-preset describe FILE.mvp
        morvanta-preset build DESCRIPTION.txt -o FILE.mvp [--force]
        morvanta-preset build DESCRIPTION.txt... -o FOLDER [--force]
        morvanta-preset lv2 DESCRIPTION.txt... -o FOLDER [--force]
        morvanta-preset vst3 DESCRIPTION.txt... -o FOLDER [--force]

    lv2 and vst3 write the presets hosts list in their own preset menu: the LV2 bundle's
    presets.ttl with its manifest entries, and one .vstpreset file each.

    Returns the exit status: 0 on success, 2 for bad input (one line on err, with the line
    number for a bad description, and no output file left behind). */
int runPresetCommand (const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);
