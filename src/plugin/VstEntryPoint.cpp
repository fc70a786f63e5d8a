// The VST 2.4 entry point. JUCE's wrapper does the work; its entry is compiled under
// another name (see CMakeLists.txt) and this one adjusts what the host is told:
// version 120 in both version fields, no programs, the plug-in's own answers to
// capability queries, its own channel names, and a sample rate or block size set while
// the effect runs taken at once.

#include "ResumedEffects.h"
#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <pluginterfaces/vst2.x/aeffectx.h>
#include <string>

extern "C" AEffect* morvantaJuceVstMain (audioMasterCallback audioMaster);

namespace
{
constexpr int pluginVersion = 120;
AEffectDispatcherProc juceDispatcher = nullptr;
ResumedEffects resumedEffects;

t_fstPtrInt canDo (const char* query)
{
    if (query == nullptr)
        return 0;

    for (const char* yes : { "receiveVstEvents", "receiveVstMidiEvent", "receiveVstMidiEvents", "receiveVstTimeInfo", "conformsToWindowRules", "bypass" })
        if (std::strcmp (query, yes) == 0)
            return 1;

    for (const char* no : { "sendVstEvents", "sendVstMidiEvent", "sendVstMidiEvents", "openCloseAnyThread" })
        if (std::strcmp (query, no) == 0)
            return -1;

    return 0;
}

/** Copies text into a label field of the given size, cut to fit and always terminated. */
void copyLabel (char* destination, size_t size, const std::string& text)
{
    const size_t length = std::min (text.size(), size - 1);
    std::memcpy (destination, text.data(), length);
    destination[length] = 0;
}

/** Input and output channel i are named "1" and "2" (the decimal text of i + 1). JUCE's
    wrapper fills the rest (flags, speaker arrangement) into a block of the full size a
    host reserves, since it may write one byte past the short label; the host's own
    block only ever receives the fields of the struct as declared. */
t_fstPtrInt pinProperties (AEffect* effect, int opcode, int index, t_fstPtrInt value, void* const ptr, float opt)
{
    if (ptr == nullptr)
        return 0;

    struct
    {
        VstPinProperties pin;
        char reserved[48];
    } scratch {};

    if (juceDispatcher (effect, opcode, index, value, &scratch, opt) == 0)
        return 0;

    const auto name = std::to_string (index + 1);
    copyLabel (scratch.pin.label, sizeof (scratch.pin.label), name);
    copyLabel (scratch.pin.shortLabel, sizeof (scratch.pin.shortLabel), name);
    std::memcpy (ptr, &scratch.pin, sizeof (VstPinProperties));
    return 1;
}

/** JUCE's wrapper takes a new sample rate or block size only when the host next resumes
    the effect, but hosts also set them while it runs (Audacity sets the rate after
    resuming), and the effect would then run at the old rate. A change while resumed
    suspends and resumes the effect at once, on the host's calling thread, so the
    processor prepares for the new rate there and the next block runs at it. Hosts send
    these between blocks, never during one, as they do while the effect is suspended. */
t_fstPtrInt setRateOrBlockSize (AEffect* effect, int opcode, int index, t_fstPtrInt value, void* const ptr, float opt)
{
    const auto result = juceDispatcher (effect, opcode, index, value, ptr, opt);

    if (resumedEffects.isResumed (effect))
    {
        juceDispatcher (effect, effMainsChanged, 0, 0, nullptr, 0.0f);
        juceDispatcher (effect, effMainsChanged, 0, 1, nullptr, 0.0f);
    }

    return result;
}

t_fstPtrInt dispatcher (AEffect* effect, int opcode, int index, t_fstPtrInt value, void* const ptr, float opt)
{
    switch (opcode)
    {
        case effMainsChanged:
            if (value != 0)
                resumedEffects.markResumed (effect);
            else
                resumedEffects.markSuspended (effect);
            return juceDispatcher (effect, opcode, index, value, ptr, opt);
        case effClose:
            resumedEffects.markSuspended (effect);
            return juceDispatcher (effect, opcode, index, value, ptr, opt);
        case effSetSampleRate:
        case effSetBlockSize:
            return setRateOrBlockSize (effect, opcode, index, value, ptr, opt);
        case effCanDo:
            return canDo (static_cast<const char*> (ptr));
        case effGetVendorVersion:
            return pluginVersion;
        case effGetInputProperties:
        case effGetOutputProperties:
            return pinProperties (effect, opcode, index, value, ptr, opt);
        default:
            return juceDispatcher (effect, opcode, index, value, ptr, opt);
    }
}
} // namespace

extern "C" __attribute__ ((visibility ("default"))) AEffect* VSTPluginMain (audioMasterCallback audioMaster)
{
    AEffect* effect = morvantaJuceVstMain (audioMaster);

    if (effect != nullptr)
    {
        juceDispatcher = effect->dispatcher;
        effect->dispatcher = dispatcher;
        effect->numPrograms = 0;
        effect->version = pluginVersion;
    }

    return effect;
}
