#pragma once

#include <cstdint>
#include <juce_core/juce_core.h>

class MorvantaAudioProcessor;

/** Puts a processor into the settings the command line asks for, checking each file first
    so that a file the processor would silently ignore is reported instead. */
namespace ProcessorSetup
{
/** A host state chunk, as a host would restore it. */
void loadState (MorvantaAudioProcessor& processor, const juce::File& file);

/** A preset file, through the processor's own preset loading. */
void loadPreset (MorvantaAudioProcessor& processor, const juce::File& file);

/** Seeds every random source of the processor. Throws RenderError when this build of the
    processor cannot be seeded. */
void seed (MorvantaAudioProcessor& processor, std::int64_t seed);
bool canSeed();
} // namespace ProcessorSetup
