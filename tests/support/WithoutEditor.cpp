// Linked into the test programs below the editor layer (persistence, MIDI, processor,
// soak) instead of the editor target. The processor meets the editor only in its
// createEditor, which the editor target supplies; these programs never open an editor,
// so here it makes none, and no editor code is linked.
#include "plugin/MorvantaAudioProcessor.h"

juce::AudioProcessorEditor* MorvantaAudioProcessor::createEditor() { return nullptr; }
