// The VST 2.4 entry point. JUCE's wrapper does the work; its entry is compiled under
// another name (see CMakeLists.txt) and this one adjusts what the host is told:
// version 120 in both version fields, no programs, and the plug-in's own answers to
// capability queries.

#include <cstring>
#include <initializer_list>
#include <pluginterfaces/vst2.x/aeffectx.h>

extern "C" AEffect* morvantaJuceVstMain (audioMasterCallback audioMaster);

namespace
{
constexpr int pluginVersion = 120;
AEffectDispatcherProc juceDispatcher = nullptr;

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

t_fstPtrInt dispatcher (AEffect* effect, int opcode, int index, t_fstPtrInt value, void* const ptr, float opt)
{
    switch (opcode)
    {
        case effCanDo:
            return canDo (static_cast<const char*> (ptr));
        case effGetVendorVersion:
            return pluginVersion;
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
