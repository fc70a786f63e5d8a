// Feeds arbitrary bytes to the preset loader, as a file in the preset folder.
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    auto& processor = fuzzProcessor();
    static const auto file = processor.getPresets().getPresetFolder().getChildFile ("Fuzz.mvp");

    file.replaceWithData (data, size);
    processor.getPresets().loadPresetFile (file);
    checkParametersInRange (processor);
    return 0;
}
