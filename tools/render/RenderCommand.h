#pragma once

#include "RenderOptions.h"
#include <iosfwd>

/** The whole renderer behind main(): reads the input, sets up the processor, renders,
    writes the outputs and prints the summary. Returns the exit status: 0 on success,
    2 for bad input (one line on err, no output file left behind). */
int runRenderCommand (const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);
