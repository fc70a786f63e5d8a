/*
 * Turns the file chosen in the save dialog into a preset name and a target file. Checks run in a
 * fixed order: empty name, refused character, file name too long in UTF-8 bytes, then missing
 * folder. Only the first problem found is reported, with a message for the user.
 */
#include "PresetFileName.h"
#include "AtomicFileWriter.h"
#include "PresetFile.h"

juce::String PresetFileName::refusedCharacters (PresetLibrary::Platform platform)
{
    // Windows also refuses the characters its file names reserve; other systems refuse only the
    // two slashes.
    if (platform == PresetLibrary::Platform::windows)
        return "/\\<>:\"|?*";

    return "/\\";
}

namespace
{
/** The first character of the name its system refuses in a file name, or 0. */
juce::juce_wchar firstRefusedCharacter (const juce::String& name, PresetLibrary::Platform platform)
{
    const auto refused = PresetFileName::refusedCharacters (platform);

    for (auto p = name.getCharPointer(); ! p.isEmpty(); ++p)
        if (refused.containsChar (*p) || (platform == PresetLibrary::Platform::windows && *p < 32))
            return *p;

    return 0;
}
} // namespace

PresetFileName::Verdict PresetFileName::check (const juce::File& chosen, PresetLibrary::Platform platform)
{
    Verdict verdict;
    verdict.file = PresetFile::withPresetExtension (chosen);
    // The name comes from the chosen file, not the corrected one, so "Pad.txt" names "Pad" while
    // "Pad.mvp" is written.
    verdict.name = chosen.getFileNameWithoutExtension();

    const auto folder = verdict.file.getParentDirectory();
    const auto quoted = [] (const juce::String& text)
    { return "\"" + text + "\""; };

    if (verdict.name.isEmpty())
    {
        verdict.problem = Problem::emptyName;
        verdict.explanation = "A preset needs a name.";
    }
    else if (const auto refused = firstRefusedCharacter (verdict.name, platform); refused != 0)
    {
        verdict.problem = Problem::refusedCharacter;
        // Control characters are named as a group, because quoting one would show nothing
        // readable.
        verdict.explanation = "A preset name cannot contain " + (refused < 32 ? juce::String ("control characters") : quoted (juce::String::charToString (refused))) + ".";
    }
    else if (verdict.file.getFileName().getNumBytesAsUTF8() > (size_t) AtomicFileWriter::maxNameBytes)
    {
        verdict.problem = Problem::tooLong;
        verdict.explanation = "The name is too long: a preset's file name may have at most " + juce::String (AtomicFileWriter::maxNameBytes)
                              + " bytes, and this one has " + juce::String ((int) verdict.file.getFileName().getNumBytesAsUTF8()) + ".";
    }
    else if (! folder.isDirectory())
    {
        verdict.problem = Problem::missingFolder;
        verdict.explanation = "The folder " + quoted (folder.getFullPathName()) + " does not exist. A preset name cannot contain \"/\" or \"\\\".";
    }

    return verdict;
}
