#pragma once

#include "AudioFileIO.h"
#include <juce_graphics/juce_graphics.h>

/** A picture of a render, drawn in memory (no display needed): for the input above the
    output, the waveform of each channel (linear, -1 to +1, with a zero line) and a
    spectrogram (level in dBFS on a fixed scale with a colour bar, logarithmic frequency
    axis), all on one time axis in seconds. */
namespace RenderPlot
{
constexpr int width = 1400;
constexpr int height = 1000;

/** The spectrogram's fixed scale: the colour bar's bottom and top. */
constexpr float floorDb = -120.0f;
constexpr float topDb = 0.0f;
/** The frequency axis runs from here to the Nyquist frequency. */
constexpr double lowestFrequency = 20.0;

/** Where the parts of one signal's row are; the same for every picture. */
struct Section
{
    juce::Rectangle<int> left, right; // waveforms
    juce::Rectangle<int> spectrogram;
    juce::Rectangle<int> colourBar;
};

Section inputSection();
Section outputSection();

/** The colour a level in dBFS gets (magma over floorDb to topDb, limited to it). */
juce::Colour colourOfLevel (float decibels);

/** The frequency at the centre of a spectrogram row (row 0 at the top). */
double frequencyOfRow (int row, int numRows, double sampleRate);
/** The row whose band holds the frequency. */
int rowOfFrequency (double frequency, int numRows, double sampleRate);

juce::Image draw (const StereoAudio& input, const StereoAudio& output);

/** Encodes the image as PNG; throws RenderError when the stream fails. */
void writePng (const juce::Image& image, std::unique_ptr<juce::OutputStream> stream);
} // namespace RenderPlot
