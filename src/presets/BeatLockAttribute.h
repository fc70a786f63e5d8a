#pragma once

#include <juce_core/juce_core.h>

/** The Beat Lock option, as the host state and preset files carry it: one attribute of
    the element, "BeatLock" = "1".

    It is written only while the option is on, so a patch without it stores the text it
    always stored. A reader that does not know the attribute passes over it as over any
    attribute that names no parameter, and an element without it means the option is off. */
class BeatLockAttribute
{
public:
    static constexpr const char* name = "BeatLock";

    /** Appends the attribute when the option is on. */
    static void write (juce::XmlElement& element, bool beatLock);

    /** Whether the element's attribute (its name in any case; the first of several) says
        on: "1", "on" or "true", in any case and without regard to spaces around it. */
    static bool read (const juce::XmlElement& element);
};
