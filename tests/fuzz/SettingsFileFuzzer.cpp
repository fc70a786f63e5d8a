// Feeds arbitrary bytes to the settings reader, as the settings file of a new instance.
#include "FuzzSupport.h"
#include "presets/SettingsStore.h"
#include <cmath>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    auto& processor = fuzzProcessor();
    static const auto file = SettingsStore::options().getDefaultFile();

    file.getParentDirectory().createDirectory();
    file.replaceWithData (data, size);

    {
        SettingsStore settings;
        [[maybe_unused]] const auto controllers = settings.readControllers();

        for (const float size : { settings.readWidth (1000.0f), settings.readHeight (700.0f) })
            if (! std::isfinite (size) || size < 0.0f)
                std::abort();
    }

    file.deleteFile();
    checkParametersInRange (processor);
    return 0;
}
