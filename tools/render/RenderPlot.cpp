/*
 * Draws a fixed-size picture of an input and an output signal, stacked as two sections, each
 * holding two waveform lanes, a log-frequency spectrogram and a colour bar, with one time axis
 * under the output. draw fills the background, takes a shared span from the longer signal, and
 * calls drawSection for each signal. drawSection draws text and waveforms through a Graphics,
 * writes spectrogram pixels straight into the image, then opens a new Graphics for the frame,
 * colour bar and frequency axis. frequencyOfRow, rowOfFrequency and binsOfRows share one mapping:
 * row 0 at the top frequency, the last row at lowestFrequency, geometric in between.
 */
#include "RenderPlot.h"
#include "MagmaColourMap.h"
#include "RenderError.h"
#include "Spectrum.h"
#include <cmath>

namespace
{
const juce::Colour background (0xff0c0c10);
const juce::Colour frame (0xff5a5a66);
const juce::Colour text (0xffd8d8e0);
const juce::Colour dimText (0xff9a9aa6);
const juce::Colour zeroLine (0xff7a7a88);
// Blue and orange: apart for every common kind of colour vision.
const juce::Colour channelColours[] = { juce::Colour (0xff4fb3ff), juce::Colour (0xffffa23a) };
const char* const channelNames[] = { "L", "R" };

// Pixel layout: plot areas run from x = left to x = right (78 to 1290, so 1212 columns wide),
// leaving room for labels on the left and the colour bar on the right.
constexpr int left = 78;
constexpr int right = RenderPlot::width - 110;
constexpr int top = 14;
constexpr int titleHeight = 24;
constexpr int laneHeight = 72;
constexpr int laneGap = 4;
constexpr int spectrogramGap = 10;
constexpr int spectrogramHeight = 270;
constexpr int sectionGap = 26;
constexpr int colourBarGap = 14;
constexpr int colourBarWidth = 18;
// FFT length passed to Spectrum, which needs a power of two; at 48000 Hz each bin is 48000 / 4096,
// about 11.7 Hz, wide.
constexpr int spectrumSize = 4096;

const double frequencyTicks[] = { 50, 100, 200, 500, 1000, 2000, 5000, 10000, 20000 };

/** The top of the frequency axis: the Nyquist frequency (kept above the bottom for
    absurdly low sample rates). */
double highestFrequency (double sampleRate) { return std::max (sampleRate * 0.5, 2.0 * RenderPlot::lowestFrequency); }

// y is the section's top; the title takes the first titleHeight pixels. For the input (y = 14) the
// lanes span 38 to 110 and 114 to 186, the spectrogram 196 to 466, and the colour bar starts at x
// = 1304.
RenderPlot::Section sectionAt (int y)
{
    RenderPlot::Section s;
    y += titleHeight;
    s.left = { left, y, right - left, laneHeight };
    s.right = s.left.translated (0, laneHeight + laneGap);
    s.spectrogram = { left, s.right.getBottom() + spectrogramGap, right - left, spectrogramHeight };
    s.colourBar = { right + colourBarGap, s.spectrogram.getY(), colourBarWidth, s.spectrogram.getHeight() };
    return s;
}

// 24 + 144 + 4 + 10 + 270 + 26 = 478, so the output section starts at 492 and its spectrogram ends
// at 944, leaving room for the time axis within the 1000-pixel height.
int sectionHeight() { return titleHeight + 2 * laneHeight + laneGap + spectrogramGap + spectrogramHeight + sectionGap; }

// At 1000 Hz and up the value is divided by 1000 and suffixed with k; below that it is truncated
// to whole hertz.
juce::String frequencyLabel (double hz) { return hz >= 1000.0 ? juce::String (hz / 1000.0) + "k" : juce::String ((int) hz); }

/** A step for about eight labelled ticks over the whole duration. */
double timeStep (double seconds)
{
    // Takes the smallest step giving at most ten intervals: for 3.2 s, 0.2 gives 16 and 0.5 gives
    // 6.4, so 0.5 s; spans over 18000 s fall through to an hour.
    for (const double step : { 0.001, 0.002, 0.005, 0.01, 0.02, 0.05, 0.1, 0.2, 0.5, 1.0, 2.0, 5.0, 10.0, 15.0, 30.0, 60.0, 120.0, 300.0, 600.0, 1200.0, 1800.0 })
        if (seconds / step <= 10.0)
            return step;

    return 3600.0;
}

juce::String timeLabel (double seconds, double step)
{
    // Decimals follow the step, so a 0.5 s step labels 1.5 and a 0.02 s step labels 0.04.
    const int decimals = step >= 1.0 ? 0 : (step >= 0.1 ? 1 : (step >= 0.01 ? 2 : 3));
    return juce::String (seconds, decimals);
}

int columnOfTime (double seconds, double totalSeconds)
{
    // Linear from left to right: 1 s of 4 s lands at 78 + round (0.25 × 1212) = 381.
    return left + (int) std::lround (seconds / totalSeconds * (right - left));
}

void drawTimeGrid (juce::Graphics& g, juce::Rectangle<int> area, double totalSeconds)
{
    const double step = timeStep (totalSeconds);
    g.setColour (frame.withAlpha (0.35f));

    // Starts at i = 1 and stops before the end, so no grid line lies on the frame's edges.
    for (int i = 1; i * step < totalSeconds; ++i)
        g.drawVerticalLine (columnOfTime (i * step, totalSeconds), (float) area.getY(), (float) area.getBottom());
}

void drawWaveform (juce::Graphics& g, juce::Rectangle<int> area, const StereoAudio& audio, int channel, int totalSamples, double totalSeconds)
{
    drawTimeGrid (g, area, totalSeconds);
    g.setColour (zeroLine);
    g.drawHorizontalLine (area.getCentreY(), (float) area.getX(), (float) area.getRight());

    const int n = audio.getNumSamples();
    // One pixel less than half the lane keeps a full-scale ±1 peak inside the frame.
    const float halfHeight = (float) area.getHeight() * 0.5f - 1.0f;
    const float* x = audio.samples.getReadPointer (channel);
    g.setColour (channelColours[channel]);

    for (int column = 0; column < area.getWidth(); ++column)
    {
        // Each column covers a slice of the shared span, computed in 64 bits so column ×
        // totalSamples cannot overflow; 48000 samples over 1212 columns gives column 0 samples 0
        // to 38.
        const auto first = (int) ((juce::int64) column * totalSamples / area.getWidth());
        // Clipped to this signal's length, so a shorter signal's columns past its end are empty
        // and skipped below.
        const auto last = std::min (n, (int) ((juce::int64) (column + 1) * totalSamples / area.getWidth()));

        if (first >= last)
            continue;

        float lo = 0.0f, hi = 0.0f;
        bool any = false;

        for (int i = first; i < last; ++i)
        {
            // Non-finite samples are ignored; a slice with none finite keeps lo and hi at 0 and
            // draws on the zero line.
            if (! std::isfinite (x[i]))
                continue;

            lo = any ? std::min (lo, x[i]) : x[i];
            hi = any ? std::max (hi, x[i]) : x[i];
            any = true;
        }

        lo = juce::jlimit (-1.0f, 1.0f, lo);
        hi = juce::jlimit (-1.0f, 1.0f, hi);
        const float yTop = (float) area.getCentreY() - hi * halfHeight;
        const float yBottom = (float) area.getCentreY() - lo * halfHeight;
        // At least one pixel tall, so a flat or silent slice still shows.
        g.drawVerticalLine (area.getX() + column, yTop, std::max (yBottom, yTop + 1.0f));
    }

    g.setColour (frame);
    g.drawRect (area);

    // Amplitude scale on the left, channel name inside.
    g.setFont (juce::Font (11.0f));
    g.setColour (dimText);
    g.drawText ("+1", area.getX() - 30, area.getY() - 1, 26, 12, juce::Justification::centredRight);
    g.drawText ("0", area.getX() - 30, area.getCentreY() - 6, 26, 12, juce::Justification::centredRight);
    g.drawText ("-1", area.getX() - 30, area.getBottom() - 11, 26, 12, juce::Justification::centredRight);
    g.setFont (juce::Font (13.0f, juce::Font::bold));
    g.setColour (channelColours[channel]);
    g.drawText (channelNames[channel], area.getX() - 62, area.getY(), 24, area.getHeight(), juce::Justification::centred);
}

/** For each row, the first and last spectrum bin its frequency band covers. */
std::vector<std::pair<int, int>> binsOfRows (int numRows, double sampleRate)
{
    std::vector<std::pair<int, int>> bins ((size_t) numRows);
    // nyquist is highestFrequency, so at least twice lowestFrequency.
    const double binWidth = sampleRate / spectrumSize;
    const double nyquist = highestFrequency (sampleRate);
    const auto frequencyAt = [&] (double fraction)
    { return RenderPlot::lowestFrequency * std::pow (nyquist / RenderPlot::lowestFrequency, fraction); };

    for (int row = 0; row < numRows; ++row)
    {
        const double low = frequencyAt (1.0 - (row + 1.0) / numRows);
        const double high = frequencyAt (1.0 - (double) row / numRows);
        // A band takes the bins whose centres lie inside it. With 270 rows at 48000 Hz the bottom
        // row spans about 20 to 20.5 Hz, giving first = 2 and last = 1, so the nearest-bin case
        // below picks bin 2.
        int first = (int) std::ceil (low / binWidth);
        int last = (int) std::floor (high / binWidth);

        if (last < first) // a band narrower than a bin: the nearest bin
            first = last = (int) std::lround (RenderPlot::frequencyOfRow (row, numRows, sampleRate) / binWidth);

        // Clamping to 1..2048 leaves out the DC bin and keeps both ends inside the 2049 levels
        // Spectrum returns.
        bins[(size_t) row] = { juce::jlimit (1, spectrumSize / 2, first), juce::jlimit (1, spectrumSize / 2, last) };
    }

    return bins;
}

/** Each column: the spectrum of both channels around its time, the louder of the two at
    each frequency, the loudest bin of each row's band. */
void drawSpectrogram (juce::Image& image, juce::Rectangle<int> area, const StereoAudio& audio, int totalSamples)
{
    const int n = audio.getNumSamples();
    std::vector<float> channels[2];

    for (int c = 0; c < 2; ++c)
    {
        channels[c].resize ((size_t) n);

        for (int i = 0; i < n; ++i)
        {
            const float v = audio.samples.getSample (c, i);
            // Non-finite samples become zero, so one bad value cannot spoil every frame that
            // overlaps it.
            channels[c][(size_t) i] = std::isfinite (v) ? v : 0.0f;
        }
    }

    Spectrum spectrum (spectrumSize);
    const auto bins = binsOfRows (area.getHeight(), audio.sampleRate);
    std::vector<float> louder ((size_t) spectrumSize / 2 + 1);
    // Writes pixels straight into the image; drawSection ends its first Graphics before this call
    // and opens a new one after it.
    juce::Image::BitmapData pixels (image, area.getX(), area.getY(), area.getWidth(), area.getHeight(), juce::Image::BitmapData::writeOnly);

    for (int column = 0; column < area.getWidth(); ++column)
    {
        // The sample at the middle of the column's slice: (2 × column + 1) × totalSamples / (2 ×
        // width), in 64 bits.
        const auto centre = (int) (((juce::int64) column * 2 + 1) * totalSamples / (2 * area.getWidth()));
        // Columns past this signal's end stay at floorDb, the bottom colour.
        std::fill (louder.begin(), louder.end(), RenderPlot::floorDb);

        if (centre < n)
        {
            for (const auto& samples : channels)
            {
                // The frame starts half a window before centre so the window is centred on it;
                // levels is Spectrum's own buffer, read fully before the next analyse overwrites
                // it.
                const auto& levels = spectrum.analyse (samples.data(), n, centre - spectrumSize / 2);

                for (size_t k = 0; k < louder.size(); ++k)
                    louder[k] = std::max (louder[k], levels[k]);
            }
        }

        for (int row = 0; row < area.getHeight(); ++row)
        {
            const auto [first, last] = bins[(size_t) row];
            // Inclusive of last, so a single-bin row reads exactly one bin.
            const float level = *std::max_element (louder.begin() + first, louder.begin() + last + 1);
            pixels.setPixelColour (column, row, RenderPlot::colourOfLevel (level));
        }
    }
}

void drawFrequencyAxis (juce::Graphics& g, juce::Rectangle<int> area, double sampleRate)
{
    g.setFont (juce::Font (11.0f));

    for (const double hz : frequencyTicks)
    {
        // Ticks ascend, so the first one above the top frequency ends the loop.
        if (hz > highestFrequency (sampleRate))
            break;

        const int y = area.getY() + RenderPlot::rowOfFrequency (hz, area.getHeight(), sampleRate);
        g.setColour (frame);
        g.drawHorizontalLine (y, (float) area.getX() - 5.0f, (float) area.getX());
        g.setColour (dimText);
        g.drawText (frequencyLabel (hz), area.getX() - 40, y - 6, 33, 12, juce::Justification::centredRight);
    }

    g.setColour (text);
    // Rotating about a point left of the labels makes "Hz" read bottom to top; the transform stays
    // on this Graphics for the rest of its life.
    g.addTransform (juce::AffineTransform::rotation (-juce::MathConstants<float>::halfPi, (float) area.getX() - 62.0f, (float) area.getCentreY()));
    g.drawText ("Hz", area.getX() - 62 - 40, area.getCentreY() - 8, 80, 16, juce::Justification::centred);
}

void drawColourBar (juce::Graphics& g, juce::Rectangle<int> bar)
{
    for (int y = 0; y < bar.getHeight(); ++y)
    {
        // Each pixel row shows the level at its centre, from topDb at the top: with 270 rows, row
        // 0 is -120 × 0.5 / 270, about -0.2 dB.
        const float level = RenderPlot::topDb - (RenderPlot::topDb - RenderPlot::floorDb) * ((float) y + 0.5f) / (float) bar.getHeight();
        g.setColour (RenderPlot::colourOfLevel (level));
        g.drawHorizontalLine (bar.getY() + y, (float) bar.getX(), (float) bar.getRight());
    }

    g.setColour (frame);
    g.drawRect (bar);
    g.setFont (juce::Font (11.0f));

    // Ticks every 20 dB from 0 down to -120, seven in all.
    for (int db = (int) RenderPlot::topDb; db >= (int) RenderPlot::floorDb; db -= 20)
    {
        // Mapped onto 0..height-1 so the -120 tick sits on the last row; with 270 rows, -60 gives
        // round (0.5 × 269) = 135.
        const int y = bar.getY() + (int) std::lround ((RenderPlot::topDb - (float) db) / (RenderPlot::topDb - RenderPlot::floorDb) * (float) (bar.getHeight() - 1));
        g.setColour (frame);
        g.drawHorizontalLine (y, (float) bar.getRight(), (float) bar.getRight() + 4.0f);
        g.setColour (dimText);
        g.drawText (juce::String (db), bar.getRight() + 6, y - 6, 40, 12, juce::Justification::centredLeft);
    }

    g.setColour (text);
    g.drawText ("dBFS", bar.getX() - 6, bar.getY() - 16, 50, 14, juce::Justification::centredLeft);
}

void drawSection (juce::Image& image, const RenderPlot::Section& section, const juce::String& title, const StereoAudio& audio, int totalSamples, double totalSeconds)
{
    {
        // Scoped so this Graphics is gone before drawSpectrogram writes pixels directly.
        juce::Graphics g (image);
        g.setColour (text);
        g.setFont (juce::Font (16.0f, juce::Font::bold));
        // The title gets a fixed 80 pixels; the description starts right after it.
        g.drawText (title, left, section.left.getY() - titleHeight, 80, titleHeight - 4, juce::Justification::bottomLeft);
        g.setColour (dimText);
        g.setFont (juce::Font (12.0f));
        g.drawText (juce::String (audio.getSeconds(), 2) + " s at " + juce::String ((int) audio.sampleRate) + " Hz;  waveform linear, spectrogram of the louder channel, Hann window of "
                        + juce::String (spectrumSize) + " samples",
                    left + 80,
                    section.left.getY() - titleHeight,
                    right - left - 80,
                    titleHeight - 4,
                    juce::Justification::bottomLeft);

        drawWaveform (g, section.left, audio, 0, totalSamples, totalSeconds);
        drawWaveform (g, section.right, audio, 1, totalSamples, totalSeconds);
    }

    drawSpectrogram (image, section.spectrogram, audio, totalSamples);

    juce::Graphics g (image);
    g.setColour (frame);
    // Expanded by one so the frame lies outside the spectrogram's pixels instead of covering them.
    g.drawRect (section.spectrogram.expanded (1));
    drawColourBar (g, section.colourBar);
    // Drawn last because it leaves a rotation on g.
    drawFrequencyAxis (g, section.spectrogram, audio.sampleRate);
}

void drawTimeAxis (juce::Graphics& g, int y, double totalSeconds)
{
    const double step = timeStep (totalSeconds);
    g.setFont (juce::Font (11.0f));

    // The small tolerance keeps the final tick when i × step rounds just above totalSeconds, as 3
    // × 0.1 does.
    for (int i = 0; i * step <= totalSeconds + 1.0e-9; ++i)
    {
        const int x = columnOfTime (i * step, totalSeconds);
        g.setColour (frame);
        g.drawVerticalLine (x, (float) y, (float) y + 5.0f);
        g.setColour (dimText);
        g.drawText (timeLabel (i * step, step), x - 30, y + 6, 60, 14, juce::Justification::centred);
    }

    g.setColour (text);
    g.drawText ("time (s)", left, y + 22, right - left, 16, juce::Justification::centred);
}
} // namespace

RenderPlot::Section RenderPlot::inputSection() { return sectionAt (top); }
// The output section sits one sectionHeight below the input.
RenderPlot::Section RenderPlot::outputSection() { return sectionAt (top + sectionHeight()); }

juce::Colour RenderPlot::colourOfLevel (float decibels)
{
    // Maps the level linearly onto 0..1: -60 dB gives 0.5.
    return MagmaColourMap::at ((decibels - floorDb) / (topDb - floorDb));
}

double RenderPlot::frequencyOfRow (int row, int numRows, double sampleRate)
{
    // Row centres from the top: with 270 rows at 48000 Hz, row 269 gives 20 × 1200^(0.5 / 270),
    // about 20.3 Hz.
    const double fraction = 1.0 - (row + 0.5) / numRows;
    return lowestFrequency * std::pow (highestFrequency (sampleRate) / lowestFrequency, fraction);
}

int RenderPlot::rowOfFrequency (double frequency, int numRows, double sampleRate)
{
    // Zero, negative and NaN frequencies go to the bottom row.
    if (! (frequency > 0.0))
        return numRows - 1;

    const double fraction = std::log (frequency / lowestFrequency) / std::log (highestFrequency (sampleRate) / lowestFrequency);
    // Frequencies below lowestFrequency clamp to the last row, those above the top to row 0. At
    // 48000 Hz with 270 rows, 1000 Hz gives fraction ln 50 / ln 1200 ≈ 0.552 and row floor (0.448
    // × 270) = 121.
    return juce::jlimit (0, numRows - 1, (int) std::floor ((1.0 - fraction) * numRows));
}

juce::Image RenderPlot::draw (const StereoAudio& input, const StereoAudio& output)
{
    juce::Image image (juce::Image::RGB, width, height, true, juce::SoftwareImageType());
    {
        juce::Graphics g (image);
        g.fillAll (background);
    }

    // Both rows share one time axis: the longer of the two.
    const int totalSamples = std::max (1, std::max (input.getNumSamples(), output.getNumSamples()));
    // The span in seconds uses the sample rate of the longer signal.
    const double totalSeconds = totalSamples / (input.getNumSamples() >= output.getNumSamples() ? input.sampleRate : output.sampleRate);
    drawSection (image, inputSection(), "Input", input, totalSamples, totalSeconds);
    drawSection (image, outputSection(), "Output", output, totalSamples, totalSeconds);

    juce::Graphics g (image);
    // Two pixels below the output spectrogram.
    drawTimeAxis (g, outputSection().spectrogram.getBottom() + 2, totalSeconds);
    return image;
}

void RenderPlot::writePng (const juce::Image& image, std::unique_ptr<juce::OutputStream> stream)
{
    juce::PNGImageFormat png;

    // Takes ownership of the stream; a null stream or a failed encode throws, and the stream is
    // flushed only after a full write.
    if (stream == nullptr || ! png.writeImageToStream (image, *stream))
        throw RenderError ("the plot could not be written");

    stream->flush();
}
