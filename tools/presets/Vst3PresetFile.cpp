/*
 * Builds a whole .vstpreset in memory in one pass: the header with the list offset precomputed,
 * then the state bytes, then a one-entry chunk list pointing back at the state.
 */
#include "Vst3PresetFile.h"
#include <cstdio>

juce::MemoryBlock Vst3PresetFile::write (const std::string& componentClassId, const juce::MemoryBlock& componentState)
{
    // The class ID is written as exactly 32 bytes; its length is only asserted.
    jassert (componentClassId.size() == 32);

    const auto stateSize = (juce::int64) componentState.getSize();
    // With a 1000-byte state the list starts at 48 + 1000 = 1048.
    const auto listOffset = (juce::int64) headerSize + stateSize;

    juce::MemoryBlock file;
    juce::MemoryOutputStream out (file, false);
    out.write ("VST3", 4);
    out.writeInt (1);
    out.write (componentClassId.data(), 32);
    out.writeInt64 (listOffset);

    out.write (componentState.getData(), componentState.getSize());

    out.write ("List", 4);
    out.writeInt (1);
    out.write ("Comp", 4);
    // The state chunk starts right after the 48-byte header because it is written there.
    out.writeInt64 (headerSize);
    out.writeInt64 (stateSize);
    out.flush();
    return file;
}

std::string Vst3PresetFile::juceComponentClassId (juce::uint32 manufacturerCode, juce::uint32 pluginCode)
{
    char text[33];
    // Four eight-digit uppercase hex groups make the 32 characters; the buffer has room for the
    // terminator.
    std::snprintf (text, sizeof (text), "%08X%08X%08X%08X", 0xABCDEF01u, 0x9182FAEBu, (unsigned) manufacturerCode, (unsigned) pluginCode);
    return text;
}
