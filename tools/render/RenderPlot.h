#pragma once

#include "AudioFileIO.h"
#include <juce_graphics/juce_graphics.h>

/** A picture of a render: waveform and spectrogram of the input above those of the
    output, drawn in memory (no display needed). */
namespace RenderPlot
{
constexpr int width = 1200;
constexpr int height = 800;

juce::Image draw (const StereoAudio& input, const StereoAudio& output);

/** Encodes the image as PNG; throws RenderError when the stream fails. */
void writePng (const juce::Image& image, std::unique_ptr<juce::OutputStream> stream);
} // namespace RenderPlot
