#include "UntrustedXml.h"
#include <algorithm>

#if ! JUCE_WINDOWS
#include <sys/stat.h>
#endif

namespace
{
/** Length of the well-formed UTF-8 character at p (RFC 3629: no overlong forms, no
    surrogates, nothing above U+10FFFF), or 0 when it is not one. */
size_t validCharacterLength (const unsigned char* p, size_t available) noexcept
{
    const auto c = p[0];

    if (c < 0x80)
        return 1;

    size_t length = 0;
    unsigned char low = 0x80, high = 0xbf;

    if (c >= 0xc2 && c <= 0xdf)
        length = 2;
    else if (c >= 0xe0 && c <= 0xef)
    {
        length = 3;
        if (c == 0xe0)
            low = 0xa0;
        if (c == 0xed)
            high = 0x9f;
    }
    else if (c >= 0xf0 && c <= 0xf4)
    {
        length = 4;
        if (c == 0xf0)
            low = 0x90;
        if (c == 0xf4)
            high = 0x8f;
    }
    else
        return 0;

    if (length > available)
        return 0;

    if (p[1] < low || p[1] > high)
        return 0;

    for (size_t i = 2; i < length; ++i)
        if (p[i] < 0x80 || p[i] > 0xbf)
            return 0;

    return length;
}
} // namespace

std::string UntrustedXml::toValidUtf8 (const char* bytes, size_t numBytes)
{
    const auto* p = reinterpret_cast<const unsigned char*> (bytes);
    const auto end = std::find (p, p + numBytes, (unsigned char) 0);
    std::string text;
    text.reserve ((size_t) (end - p));

    while (p < end)
    {
        if (const auto length = validCharacterLength (p, (size_t) (end - p)))
        {
            text.append (reinterpret_cast<const char*> (p), length);
            p += length;
        }
        else
        {
            text.append ("\xef\xbf\xbd");
            ++p;
        }
    }

    return text;
}

bool UntrustedXml::declaresDocumentType (const std::string& text)
{
    static const std::string marker = "<!doctype";

    auto it = std::search (text.begin(), text.end(), marker.begin(), marker.end(), [] (char a, char b)
                           { return std::tolower ((unsigned char) a) == b; });
    return it != text.end();
}

std::unique_ptr<juce::XmlElement> UntrustedXml::parse (const std::string& text, bool outerElementOnly)
{
    if (text.empty() || declaresDocumentType (text))
        return {};

    // Parsed from a string, the document has no input source, so nothing it names can
    // make the reader open another file.
    juce::XmlDocument document (juce::String::fromUTF8 (text.data(), (int) text.size()));
    auto element = document.getDocumentElement (outerElementOnly);

    if (element != nullptr && element->getNumAttributes() > maxAttributes)
        return {};

    return element;
}

std::unique_ptr<juce::XmlElement> UntrustedXml::parseOuterElement (const char* bytes, size_t numBytes)
{
    return parse (toValidUtf8 (bytes, numBytes), true);
}

std::unique_ptr<juce::XmlElement> UntrustedXml::parseShallowDocument (const char* bytes, size_t numBytes)
{
    const auto text = toValidUtf8 (bytes, numBytes);

    if ((size_t) std::count (text.begin(), text.end(), '<') > maxOpeningBrackets)
        return {};

    // JUCE's reader loops for ever on a processing instruction followed by text inside an
    // element; our documents have none after the declaration.
    const auto start = text.find_first_not_of (" \t\r\n");
    auto rest = start == std::string::npos ? text.size() : start;

    if (text.compare (rest, 5, "<?xml") == 0)
        rest = text.find ("?>", rest);

    if (rest != std::string::npos && text.find ("<?", rest) != std::string::npos)
        return {};

    return parse (text, false);
}

bool UntrustedXml::readFile (const juce::File& file, size_t maxBytes, juce::MemoryBlock& bytes)
{
#if ! JUCE_WINDOWS
    // Opening a FIFO or a device blocks or never ends; only plain files are read.
    struct stat info;
    if (::stat (file.getFullPathName().toRawUTF8(), &info) != 0 || ! S_ISREG (info.st_mode))
        return false;
#endif

    juce::FileInputStream in (file);

    if (! in.openedOk() || in.getTotalLength() < 0 || (juce::uint64) in.getTotalLength() > maxBytes)
        return false;

    bytes.reset();
    return in.readIntoMemoryBlock (bytes, (ssize_t) maxBytes) == (size_t) in.getTotalLength();
}
