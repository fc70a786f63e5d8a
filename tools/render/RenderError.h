#pragma once

#include <stdexcept>
#include <string>

/** A problem with what the user gave the renderer (arguments, files, values): reported as
    one line on stderr and exit status 2. */
class RenderError : public std::runtime_error
{
public:
    explicit RenderError (const std::string& message) : std::runtime_error (message) {}
};
