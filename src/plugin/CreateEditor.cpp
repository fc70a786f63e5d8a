#include "../editor/MorvantaAudioProcessorEditor.h"
#include "MorvantaAudioProcessor.h"

// The one place where the processor meets the editor: the processor's own source knows
// nothing of the components.
juce::AudioProcessorEditor* MorvantaAudioProcessor::createEditor() { return new MorvantaAudioProcessorEditor (*this); }
