#include "FolderOpener.h"
#include <cerrno>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

using namespace juce;

FolderOpener::FolderOpener()
    : findOpener ([]
                  {
                      const char* path = std::getenv ("PATH");
                      return findOnPath ("xdg-open", path != nullptr ? String (path) : String ("/usr/local/bin:/usr/bin:/bin")); }),
      launch (launchDetached),
      showPath ([] (const File& folder)
                { AlertWindow::showMessageBoxAsync (MessageBoxIconType::InfoIcon, "Presets", "The preset folder is\n" + folder.getFullPathName()); })
{
}

void FolderOpener::open (const File& folder)
{
    const auto opener = findOpener();

    if (opener.isEmpty() || ! launch (opener, folder.getFullPathName()))
        showPath (folder);
}

String FolderOpener::findOnPath (const String& name, const String& searchPath)
{
    for (const auto& entry : StringArray::fromTokens (searchPath, ":", {}))
    {
        if (! File::isAbsolutePath (entry))
            continue;

        const auto candidate = File (entry).getChildFile (name);

        if (candidate.existsAsFile() && access (candidate.getFullPathName().toRawUTF8(), X_OK) == 0)
            return candidate.getFullPathName();
    }

    return {};
}

bool FolderOpener::launchDetached (const String& program, const String& argument)
{
    // Everything the children need is made before forking: between fork and exec only
    // async-signal-safe calls are allowed in a threaded process.
    const std::string programText = program.toStdString();
    const std::string argumentText = argument.toStdString();
    char* const argv[] = { const_cast<char*> (programText.c_str()), const_cast<char*> (argumentText.c_str()), nullptr };

    const pid_t middle = fork();

    if (middle < 0)
        return false;

    if (middle == 0)
    {
        // The middle process only starts the opener and leaves: the opener is orphaned
        // and taken over (and reaped) by init, never a child of the host.
        setsid();

        if (fork() == 0)
        {
            execv (argv[0], argv);
            _exit (127);
        }

        _exit (0);
    }

    int status = 0;

    while (waitpid (middle, &status, 0) < 0 && errno == EINTR)
    {
    }

    return true;
}
