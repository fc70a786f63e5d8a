#include "../plugin/MorvantaAudioProcessor.h"
#include "MorvantaAudioProcessorEditor.h"

// The one place where the processor meets the editor. It belongs to the editor layer, so
// the processor's own sources know nothing of the components and link without them.
juce::AudioProcessorEditor* MorvantaAudioProcessor::createEditor() { return new MorvantaAudioProcessorEditor (*this); }
