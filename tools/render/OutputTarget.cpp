#include "OutputTarget.h"
#include "RenderError.h"
#include <sys/stat.h>

namespace
{
/** True when both names lead to the same file, whatever links or relative paths they use. */
bool isSameFile (const juce::File& a, const juce::File& b)
{
    struct stat sa, sb;

    if (stat (a.getFullPathName().toRawUTF8(), &sa) != 0 || stat (b.getFullPathName().toRawUTF8(), &sb) != 0)
        return false;

    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

std::string describe (const juce::String& role, const juce::File& file)
{
    return role.toStdString() + " '" + file.getFullPathName().toStdString() + "'";
}
} // namespace

OutputTarget::OutputTarget (const juce::File& file, bool allowReplace, const juce::Array<juce::File>& inputs, const juce::String& roleName)
    : target (file), role (roleName), temporary (file)
{
    for (const auto& input : inputs)
        if (input != juce::File() && (input == target || isSameFile (input, target)))
            throw RenderError (describe (role, target) + " is also an input; choose another file");

    if (target.isDirectory())
        throw RenderError (describe (role, target) + " is a folder");

    if (target.exists() && ! allowReplace)
        throw RenderError (describe (role, target) + " already exists (use --force to replace it)");

    if (! target.getParentDirectory().isDirectory())
        throw RenderError (describe (role, target) + ": the folder does not exist");

    // Create the temporary file now, so an unwritable folder is found before rendering.
    if (! temporary.getFile().create())
        throw RenderError (describe (role, target) + " cannot be written (no permission?)");
}

OutputTarget::~OutputTarget() = default;

std::unique_ptr<juce::OutputStream> OutputTarget::openStream()
{
    auto stream = std::make_unique<juce::FileOutputStream> (temporary.getFile());

    if (stream->failedToOpen())
        throw RenderError (describe (role, target) + " cannot be written: " + stream->getStatus().getErrorMessage().toStdString());

    stream->setPosition (0);
    stream->truncate();
    return stream;
}

void OutputTarget::commit()
{
    if (! temporary.overwriteTargetFileWithTemporary())
        throw RenderError (describe (role, target) + " could not be put in place");
}
