// Feeds arbitrary bytes to the preset-description reader of morvanta-preset build, as a
// description a user may have downloaded.
#include "PresetDescription.h"
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    PresetDescription preset;
    std::string error;

    if (! PresetDescription::parse (std::string (reinterpret_cast<const char*> (data), size), preset, error))
    {
        if (error.empty())
            std::abort(); // a refusal always says why
        return 0;
    }

    // What is accepted is a preset the plug-in loads whole...
    for (const float value : preset.normalisedValues)
        if (! (value >= 0.0f && value <= 1.0f))
            std::abort();

    if (! PresetDescription::problemWithName (preset.name).empty())
        std::abort();

    // ...and its description reads back as the same preset, bit for bit.
    PresetDescription back;

    if (! PresetDescription::parse (preset.toText(), back, error) || back.name != preset.name
        || std::memcmp (back.normalisedValues.data(), preset.normalisedValues.data(), preset.normalisedValues.size() * sizeof (float)) != 0)
        std::abort();

    [[maybe_unused]] const auto file = preset.toPresetFile();
    return 0;
}
