// Linked into every test and benchmark program that constructs a processor (directly or
// by loading the plug-in): before main runs, HOME points at a fresh folder of this
// process's own, so the preset folder and the settings file a processor opens are never
// the user's, and programs running in parallel never share them. The data folders (XDG_DATA_DIRS) point inside it
// too, so a factory bank installed on the machine never fills a test's preset folder. The
// folder is removed when the program ends.
#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{
struct IsolatedHome
{
    IsolatedHome()
    {
        char pattern[] = "/tmp/morvanta-test-home-XXXXXX";

        if (const char* created = mkdtemp (pattern))
        {
            path = created;
            setenv ("HOME", created, 1);
            setenv ("XDG_DATA_DIRS", (path + "/share").c_str(), 1);
        }
    }

    ~IsolatedHome()
    {
        std::error_code ignored;

        if (! path.empty())
            std::filesystem::remove_all (path, ignored);
    }

    std::string path;
};

const IsolatedHome isolatedHome;
} // namespace
