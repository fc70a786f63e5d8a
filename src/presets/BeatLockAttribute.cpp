#include "BeatLockAttribute.h"

void BeatLockAttribute::write (juce::XmlElement& element, bool beatLock)
{
    if (beatLock)
        element.setAttribute (name, "1");
}

bool BeatLockAttribute::read (const juce::XmlElement& element)
{
    // JUCE compares attribute names with case; the other names are read without.
    for (int a = 0; a < element.getNumAttributes(); ++a)
    {
        if (element.getAttributeName (a).equalsIgnoreCase (name))
        {
            const auto value = element.getAttributeValue (a).trim();
            return value == "1" || value.equalsIgnoreCase ("on") || value.equalsIgnoreCase ("true");
        }
    }

    return false;
}
