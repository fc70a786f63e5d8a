#include "RenderPlot.h"
#include "RenderError.h"
#include "Spectrum.h"
#include <cmath>

namespace
{
const juce::Colour background (0xff000000);
const juce::Colour accent (0xff5bffff);
const juce::Colour accentHalf (0x805bffff);
const juce::Colour grid (0xff1c2a2a);

constexpr int margin = 10;
constexpr int labelHeight = 22;
constexpr int waveHeight = 130;
constexpr int spectrogramHeight = 220;
constexpr float floorDb = -96.0f;

void drawWaveform (juce::Graphics& g, juce::Rectangle<int> area, const StereoAudio& audio, int totalSamples)
{
    g.setColour (grid);
    g.drawHorizontalLine (area.getCentreY(), (float) area.getX(), (float) area.getRight());
    g.drawRect (area);

    const int n = audio.getNumSamples();
    const float halfHeight = area.getHeight() * 0.5f;

    for (int c = 0; c < 2; ++c)
    {
        g.setColour (c == 0 ? accent : accentHalf);
        const float* x = audio.samples.getReadPointer (c);

        for (int column = 0; column < area.getWidth(); ++column)
        {
            const auto first = (int) ((juce::int64) column * totalSamples / area.getWidth());
            const auto last = std::min (n, (int) ((juce::int64) (column + 1) * totalSamples / area.getWidth()));

            if (first >= last)
                continue;

            float lo = x[first], hi = x[first];

            for (int i = first + 1; i < last; ++i)
            {
                lo = std::min (lo, x[i]);
                hi = std::max (hi, x[i]);
            }

            lo = juce::jlimit (-1.0f, 1.0f, std::isfinite (lo) ? lo : 0.0f);
            hi = juce::jlimit (-1.0f, 1.0f, std::isfinite (hi) ? hi : 0.0f);
            const float top = area.getCentreY() - hi * halfHeight;
            const float bottom = area.getCentreY() - lo * halfHeight;
            g.drawVerticalLine (area.getX() + column, top, std::max (bottom, top + 1.0f));
        }
    }
}

/** Black through deep teal and the accent to white as the level rises. */
juce::Colour heat (float level)
{
    static const juce::Colour stops[] = { background, juce::Colour (0xff0b4f6c), accent, juce::Colours::white };
    const float t = juce::jlimit (0.0f, 1.0f, (level - floorDb) / -floorDb) * 2.999f;
    const int i = (int) t;
    return stops[i].interpolatedWith (stops[i + 1], t - (float) i);
}

/** Log-frequency spectrogram of the mid signal (left plus right), 30 Hz to Nyquist. */
void drawSpectrogram (juce::Image& image, juce::Rectangle<int> area, const StereoAudio& audio, int totalSamples)
{
    const int n = audio.getNumSamples();
    std::vector<float> mid ((size_t) n);

    for (int i = 0; i < n; ++i)
    {
        const float v = 0.5f * (audio.samples.getSample (0, i) + audio.samples.getSample (1, i));
        mid[(size_t) i] = std::isfinite (v) ? v : 0.0f;
    }

    Spectrum spectrum (2048);
    const double nyquist = audio.sampleRate * 0.5;
    const double lowest = 30.0;
    std::vector<int> binForRow ((size_t) area.getHeight());

    for (int row = 0; row < area.getHeight(); ++row)
    {
        const double fraction = 1.0 - (row + 0.5) / area.getHeight();
        const double frequency = lowest * std::pow (nyquist / lowest, fraction);
        binForRow[(size_t) row] = juce::jlimit (1, spectrum.getSize() / 2, (int) std::lround (frequency / nyquist * spectrum.getSize() / 2));
    }

    juce::Image::BitmapData pixels (image, area.getX(), area.getY(), area.getWidth(), area.getHeight(), juce::Image::BitmapData::writeOnly);

    for (int column = 0; column < area.getWidth(); ++column)
    {
        const auto centre = (int) ((juce::int64) column * totalSamples / area.getWidth());
        const auto& levels = spectrum.analyse (mid.data(), n, centre - spectrum.getSize() / 2);

        for (int row = 0; row < area.getHeight(); ++row)
            pixels.setPixelColour (column, row, heat (centre < n ? levels[(size_t) binForRow[(size_t) row]] : floorDb));
    }
}

void drawSection (juce::Image& image, int top, const juce::String& title, const StereoAudio& audio, int totalSamples)
{
    juce::Graphics g (image);
    g.setColour (accent);
    g.setFont (juce::Font (15.0f, juce::Font::bold));
    const auto seconds = juce::String (audio.getSeconds(), 2);
    g.drawText (title + "  (" + seconds + " s, " + juce::String ((int) audio.sampleRate) + " Hz; waveform L bright, R dim; spectrogram 30 Hz to " + juce::String ((int) (audio.sampleRate / 2000.0)) + " kHz)",
                margin,
                top,
                RenderPlot::width - 2 * margin,
                labelHeight,
                juce::Justification::centredLeft);

    const juce::Rectangle<int> wave (margin, top + labelHeight, RenderPlot::width - 2 * margin, waveHeight);
    drawWaveform (g, wave, audio, totalSamples);
    drawSpectrogram (image, { margin, wave.getBottom() + 6, wave.getWidth(), spectrogramHeight }, audio, totalSamples);
}
} // namespace

juce::Image RenderPlot::draw (const StereoAudio& input, const StereoAudio& output)
{
    juce::Image image (juce::Image::RGB, width, height, true, juce::SoftwareImageType());
    {
        juce::Graphics g (image);
        g.fillAll (background);
    }

    // Both rows share one time axis: the longer of the two.
    const int totalSamples = std::max (1, std::max (input.getNumSamples(), output.getNumSamples()));
    const int sectionHeight = labelHeight + waveHeight + 6 + spectrogramHeight + 12;
    drawSection (image, margin, "Input", input, totalSamples);
    drawSection (image, margin + sectionHeight, "Output", output, totalSamples);
    return image;
}

void RenderPlot::writePng (const juce::Image& image, std::unique_ptr<juce::OutputStream> stream)
{
    juce::PNGImageFormat png;

    if (stream == nullptr || ! png.writeImageToStream (image, *stream))
        throw RenderError ("the plot could not be written");

    stream->flush();
}
