/*
 * Checks the spectrogram picture that the renderer draws with --plot. plotOf writes the input,
 * renders it dry with a plot and loads the PNG. brightestRow picks the brightest row in one column
 * of a section's spectrogram area. The tests compare rows against RenderPlot's frequency axis and
 * pixel colours against colourOfLevel, in both the input and output sections.
 */
#include "RenderPlot.h"
#include "RenderTestSupport.h"

namespace
{
constexpr double rate = 48000.0;

class RenderPlotTest : public ::testing::Test
{
protected:
    /** The picture the renderer draws for this input, with the output left dry. */
    juce::Image plotOf (const juce::AudioBuffer<float>& input)
    {
        writeWav (folder.file ("in.wav"), input, rate);
        // Dry_Wet 0 makes the output section show the same sound as the input section, so both can
        // be checked alike.
        const auto run = runRenderer ({ "in.wav", "out.wav", "--plot", "plot.png", "--set", "Dry_Wet=0", "--quiet" });
        EXPECT_EQ (run.status, 0) << run.err;
        return juce::ImageFileFormat::loadFrom (folder.file ("plot.png"));
    }

    // Rows are counted from the area's top. A row replaces the best only when it is strictly
    // brighter, so a tie keeps the upper row, and starting below any brightness makes row 0 the
    // answer when all rows are equal.
    static int brightestRow (const juce::Image& image, juce::Rectangle<int> area, int column)
    {
        int brightest = 0;
        float best = -1.0f;

        for (int row = 0; row < area.getHeight(); ++row)
        {
            const float lightness = image.getPixelAt (area.getX() + column, area.getY() + row).getPerceivedBrightness();

            if (lightness > best)
            {
                best = lightness;
                brightest = row;
            }
        }

        return brightest;
    }

    const juce::ScopedJuceInitialiser_GUI juce;
    RenderTestFolder folder;
};
} // namespace

TEST_F (RenderPlotTest, PureSineIsBrightestWithinATickOfItsFrequency)
{
    juce::AudioBuffer<float> sine (2, (int) rate * 2);

    for (int i = 0; i < sine.getNumSamples(); ++i)
        for (int c = 0; c < 2; ++c)
            sine.setSample (c, i, 0.5f * (float) std::sin (2.0 * juce::MathConstants<double>::pi * 1000.0 * i / rate));

    const auto image = plotOf (sine);
    ASSERT_EQ (image.getWidth(), RenderPlot::width);
    ASSERT_EQ (image.getHeight(), RenderPlot::height);

    for (const auto& section : { RenderPlot::inputSection(), RenderPlot::outputSection() })
    {
        const auto area = section.spectrogram;
        // The ticks either side of 1 kHz on the axis are 500 Hz and 2 kHz.
        const int above = RenderPlot::rowOfFrequency (2000.0, area.getHeight(), rate);
        const int below = RenderPlot::rowOfFrequency (500.0, area.getHeight(), rate);

        // Three columns, at a quarter, a half and three quarters of the width, sample the whole
        // two seconds.
        for (const int column : { area.getWidth() / 4, area.getWidth() / 2, area.getWidth() * 3 / 4 })
        {
            const int row = brightestRow (image, area, column);
            EXPECT_GE (row, above) << "column " << column << ": " << RenderPlot::frequencyOfRow (row, area.getHeight(), rate) << " Hz";
            EXPECT_LE (row, below) << "column " << column << ": " << RenderPlot::frequencyOfRow (row, area.getHeight(), rate) << " Hz";

            // A sine at half scale is about -6 dBFS: near the top of the scale, not saturated.
            const auto peak = image.getPixelAt (area.getX() + column, area.getY() + row);
            EXPECT_GT (peak.getPerceivedBrightness(), RenderPlot::colourOfLevel (-20.0f).getPerceivedBrightness());
            EXPECT_LT (peak.getPerceivedBrightness(), RenderPlot::colourOfLevel (-1.0f).getPerceivedBrightness());
        }
    }
}

TEST_F (RenderPlotTest, SilenceDrawsTheFloorColour)
{
    juce::AudioBuffer<float> silence (2, (int) rate);
    silence.clear();
    const auto image = plotOf (silence);
    ASSERT_TRUE (image.isValid());
    const auto floor = RenderPlot::colourOfLevel (RenderPlot::floorDb);

    for (const auto& section : { RenderPlot::inputSection(), RenderPlot::outputSection() })
    {
        const auto area = section.spectrogram;
        int others = 0;

        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                others += image.getPixelAt (x, y) != floor ? 1 : 0;

        EXPECT_EQ (others, 0);
    }
}

TEST (RenderPlot, ColourRisesInLightnessWithLevelAndStopsAtTheEnds)
{
    float previous = -1.0f;

    // In 5 dB steps from floor to top, each colour must be strictly brighter than the one before.
    for (float db = RenderPlot::floorDb; db <= RenderPlot::topDb; db += 5.0f)
    {
        const float lightness = RenderPlot::colourOfLevel (db).getPerceivedBrightness();
        EXPECT_GT (lightness, previous) << db << " dBFS";
        previous = lightness;
    }

    // A level beyond either end gives that end's colour.
    EXPECT_EQ (RenderPlot::colourOfLevel (-300.0f), RenderPlot::colourOfLevel (RenderPlot::floorDb));
    EXPECT_EQ (RenderPlot::colourOfLevel (12.0f), RenderPlot::colourOfLevel (RenderPlot::topDb));
}
