#pragma once

#include <string>

/** The text --list-parameters of both tools prints: one line per parameter with its name,
    range, default and, for parameters that take named values, every name. */
namespace ParameterListing
{
std::string text();
}
