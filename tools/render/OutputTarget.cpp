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

/** An unbuffered file stream whose flush does not wait for the disk. Every write reaches
    the file at once, so failures show up where they happen; the finished file is then
    renamed into place. Waiting for the data to reach the disk (fsync) would cost a large
    part of a render's time for no gain in what the user sees. */
class UnsyncedFileStream : public juce::OutputStream
{
public:
    explicit UnsyncedFileStream (const juce::File& file) : stream (file, 0) {}

    bool openedOk() const { return stream.openedOk(); }
    juce::Result getStatus() const { return stream.getStatus(); }

    void flush() override {}
    bool setPosition (juce::int64 position) override { return stream.setPosition (position); }
    juce::int64 getPosition() override { return stream.getPosition(); }
    bool write (const void* data, size_t numBytes) override { return stream.write (data, numBytes); }

private:
    juce::FileOutputStream stream;
};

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
    // The temporary file was created empty by the constructor; the stream writes from its start.
    auto stream = std::make_unique<UnsyncedFileStream> (temporary.getFile());

    if (! stream->openedOk())
        throw RenderError (describe (role, target) + " cannot be written: " + stream->getStatus().getErrorMessage().toStdString());

    return stream;
}

void OutputTarget::commit()
{
    if (! temporary.overwriteTargetFileWithTemporary())
        throw RenderError (describe (role, target) + " could not be put in place");
}
