#pragma once

#include <juce_core/juce_core.h>
#include <memory>

/** Turns bytes from outside (a host's chunk, a preset file, the settings file) into XML
    without trusting them.

    JUCE's XML reader recurses once per nesting level and expands entities declared in a
    document type, so hostile text could overflow the stack, loop or pull in other files.
    Our own documents never carry a document type and never nest deeper than two levels;
    text that does is treated as unreadable. Invalid UTF-8 is replaced before any string
    is built from it. */
class UntrustedXml
{
public:
    /** Parses only the outermost element (its tag and attributes), as the state chunk and
        preset files need; children and anything after them are not read. */
    static std::unique_ptr<juce::XmlElement> parseOuterElement (const char* bytes, size_t numBytes);

    /** Parses the whole document, provided it is small and shallow enough to be safe and
        has no processing instruction after its declaration. */
    static std::unique_ptr<juce::XmlElement> parseShallowDocument (const char* bytes, size_t numBytes);

    /** Reads a file's bytes, refusing files larger than maxBytes. */
    static bool readFile (const juce::File& file, size_t maxBytes, juce::MemoryBlock& bytes);

    /** Valid UTF-8 of the bytes up to the first zero byte: each byte that does not start a
        well-formed character becomes U+FFFD. */
    static std::string toValidUtf8 (const char* bytes, size_t numBytes);

    /** True when the text declares a document type (entities JUCE would expand). */
    static bool declaresDocumentType (const std::string& text);

    /** Element nesting can never exceed the number of '<' characters; this bounds it. */
    static constexpr size_t maxOpeningBrackets = 1024;

    /** More attributes than this cannot come from us, and JUCE walks them by index. */
    static constexpr int maxAttributes = 4096;

private:
    static std::unique_ptr<juce::XmlElement> parse (const std::string& text, bool outerElementOnly);
};
