// Linked into every test program that constructs a processor: before main runs, HOME
// points at a fresh folder of this process's own, so the preset folder and the settings
// file a processor opens are never the user's, and tests running in parallel never share
// them. The folder is removed when the program ends.
#include <cstdlib>
#include <juce_core/juce_core.h>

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
        }
    }

    ~IsolatedHome()
    {
        if (! path.empty())
            juce::File (path).deleteRecursively();
    }

    std::string path;
};

const IsolatedHome isolatedHome;
} // namespace
