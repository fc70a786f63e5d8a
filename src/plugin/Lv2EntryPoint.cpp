// The LV2 entry point. JUCE's wrapper does the work; its lv2_descriptor is compiled
// under another name (see CMakeLists.txt), and this one hands it the host's options in
// the form it reads (see Lv2InstanceOptions). Everything else is JUCE's own descriptor:
// the instance handle is JUCE's, as its editor expects through instance access.

#include "Lv2InstanceOptions.h"

extern "C" const LV2_Descriptor* morvantaJuceLv2Descriptor (uint32_t index);

namespace
{
const LV2_Descriptor* juceDescriptor()
{
    static const LV2_Descriptor* const descriptor = morvantaJuceLv2Descriptor (0);
    return descriptor;
}

LV2_Handle instantiate (const LV2_Descriptor* descriptor, double sampleRate, const char* bundlePath, const LV2_Feature* const* features)
{
    const Lv2InstanceOptions corrected (features);

    if (! corrected.isUsable())
        return nullptr;

    return juceDescriptor()->instantiate (descriptor, sampleRate, bundlePath, corrected.features());
}
} // namespace

extern "C" LV2_SYMBOL_EXPORT const LV2_Descriptor* lv2_descriptor (uint32_t index)
{
    if (index != 0 || juceDescriptor() == nullptr)
        return nullptr;

    static const LV2_Descriptor descriptor = []
    {
        auto d = *juceDescriptor();
        d.instantiate = instantiate;
        return d;
    }();

    return &descriptor;
}
