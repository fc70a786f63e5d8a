#pragma once

#include <iosfwd>
#include <string>
#include <vector>

/** The whole of morvanta-preset behind main():

        morvanta-preset describe FILE.mvp
        morvanta-preset build DESCRIPTION.txt -o FILE.mvp [--force]
        morvanta-preset build DESCRIPTION.txt... -o FOLDER [--force]

    Returns the exit status: 0 on success, 2 for bad input (one line on err, with the line
    number for a bad description, and no output file left behind). */
int runPresetCommand (const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);
