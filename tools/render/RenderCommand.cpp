/*
 * Parses the arguments, then prints help, prints the parameter list, or runs one render. For a
 * render, the output files are checked and their temporary files created before any input is
 * opened. The processor is set up from the seed, the state, the preset, the --set values and Beat
 * Lock, in that order. The renderer then streams chunks into the WAV writer, the statistics and,
 * with --plot, into whole-length buffers for the plot. Outputs are committed only after all of
 * them are written, and a RenderError or bad_alloc becomes one line on err and exit status 2.
 */
#include "RenderCommand.h"
#include "AudioFileIO.h"
#include "DemoSignal.h"
#include "OfflineRenderer.h"
#include "OutputTarget.h"
#include "ParameterAssignment.h"
#include "ParameterListing.h"
#include "ProcessorSetup.h"
#include "ProgressBar.h"
#include "RenderError.h"
#include "RenderPlot.h"
#include "SignalStats.h"
#include "plugin/MorvantaAudioProcessor.h"
#include <cstdio>
#include <ostream>

namespace
{
juce::File fileFromArgument (const std::string& path)
{
    // Relative paths resolve against the current working directory, and the argument is read as
    // UTF-8.
    return juce::File::getCurrentWorkingDirectory().getChildFile (juce::String::fromUTF8 (path.c_str()));
}

std::string summaryLine (const juce::File& output, double seconds, double sampleRate, const SignalStats& stats, double wallSeconds, double processingSeconds)
{
    char text[512];
    // A zero elapsed time reports 0x instead of dividing by zero.
    const double realTime = wallSeconds > 0.0 ? seconds / wallSeconds : 0.0;
    // snprintf cuts a summary longer than 511 characters instead of writing past text.
    std::snprintf (text, sizeof (text), "%s: %.2f s at %d Hz; %s; %.1fx real time (%.2f s, processor %.2f s)", output.getFileName().toRawUTF8(), seconds, (int) sampleRate, stats.describe().c_str(), realTime, wallSeconds, processingSeconds);
    return text;
}

int render (const RenderOptions& options, std::ostream& out)
{
    const auto started = juce::Time::getHighResolutionTicks();
    const auto inputFile = options.inputPath.empty() ? juce::File() : fileFromArgument (options.inputPath);
    const auto outputFile = fileFromArgument (options.outputPath);

    // Every file the render reads; no output may replace one of them.
    juce::Array<juce::File> inputs { inputFile };

    // Preset, state and MIDI paths join the list only when they were given; an empty inputFile for
    // the demo stays in the list as juce::File().
    for (const auto* path : { &options.presetPath, &options.statePath, &options.midiPath })
        if (! path->empty())
            inputs.add (fileFromArgument (*path));

    OutputTarget wavTarget (outputFile, options.force, inputs, "output");
    std::unique_ptr<OutputTarget> plotTarget;

    if (! options.plotPath.empty())
    {
        // With the WAV output in the list, the plot cannot be aimed at the same file as the WAV.
        inputs.add (outputFile);
        plotTarget = std::make_unique<OutputTarget> (fileFromArgument (options.plotPath), options.force, inputs, "plot");
    }

    // Without an input path, the built-in demo signal is rendered from memory.
    auto input = inputFile == juce::File() ? RenderInput::fromMemory (DemoSignal::create()) : RenderInput::openFile (inputFile);
    const double sampleRate = input->getSampleRate();

    MorvantaAudioProcessor processor;

    // The order of these steps decides what wins. A --set overrides the state or preset for its
    // parameter, and later --set arguments override earlier ones.
    if (options.seed.has_value())
        ProcessorSetup::seed (processor, *options.seed);

    if (! options.statePath.empty())
        ProcessorSetup::loadState (processor, fileFromArgument (options.statePath));

    if (! options.presetPath.empty())
        ProcessorSetup::loadPreset (processor, fileFromArgument (options.presetPath));

    for (const auto& assignment : options.assignments)
        ParameterAssignment::parse (assignment, (float) options.tempo).applyTo (processor);

    if (options.beatLock)
        processor.getPresets().setBeatLocked (true);

    MidiSchedule midi;

    if (! options.midiPath.empty())
        midi = MidiSchedule::load (fileFromArgument (options.midiPath), sampleRate);

    // The schedule pointer stays null without --midi, so the renderer skips filling MIDI per
    // block.
    OfflineRenderer renderer (processor, { options.blockSize, options.tempo, options.tailSeconds, options.midiPath.empty() ? nullptr : &midi, options.startBeat });
    const auto total = renderer.getTotalLength (*input);

    WavOutput wav (wavTarget.openStream(), sampleRate, options.floatOutput, outputFile.getFullPathName());
    SignalStats stats;

    // The plot needs both signals whole; without it nothing is kept.
    StereoAudio plotInput, plotOutput;

    if (plotTarget != nullptr)
    {
        for (auto* audio : { &plotInput, &plotOutput })
        {
            audio->sampleRate = sampleRate;
            // Both plot buffers hold the whole render, tail included. A long render can therefore
            // run out of memory, which is reported through the bad_alloc handler below.
            audio->samples.setSize (2, (int) total);
        }
    }

    ProgressBar progressBar (! options.quiet);
    OfflineRenderer::Handlers handlers;
    // Chunks arrive in sample order and one at a time, because render waits for each helper before
    // starting the next. So the writer, the statistics and plotOutput need no locking.
    handlers.output = [&] (const juce::AudioBuffer<float>& chunk, juce::int64 start, int num)
    {
        wav.write (chunk, num);
        stats.add (chunk, num);

        if (plotTarget != nullptr)
            plotOutput.copyIn (chunk, start, num);
    };
    handlers.progress = [&] (double fraction)
    { progressBar.update (fraction); };

    if (plotTarget != nullptr)
        handlers.input = [&] (const juce::AudioBuffer<float>& chunk, juce::int64 start, int num)
        { plotInput.copyIn (chunk, start, num); };

    renderer.render (*input, handlers);
    // The bar line is blanked before the summary is printed to out.
    progressBar.finish();
    wav.finish();

    if (plotTarget != nullptr)
    {
        // The input row shows the input as given, without the silent tail.
        plotInput.samples.setSize (2, (int) input->getLength(), true);
        // The input plot buffer keeps its first getLength() samples, and the PNG goes to the
        // plot's own temporary file.
        RenderPlot::writePng (RenderPlot::draw (plotInput, plotOutput), plotTarget->openStream());
    }

    // Commits happen only after the WAV and the plot are complete. An exception anywhere above
    // leaves the targets untouched.
    wavTarget.commit();

    if (plotTarget != nullptr)
        plotTarget->commit();

    const double wallSeconds = juce::Time::highResolutionTicksToSeconds (juce::Time::getHighResolutionTicks() - started);
    // The reported duration includes the tail: total samples divided by the sample rate.
    out << summaryLine (outputFile, (double) total / sampleRate, sampleRate, stats, wallSeconds, renderer.getProcessingSeconds()) << std::endl;
    return 0;
}
} // namespace

int runRenderCommand (const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)
{
    try
    {
        const auto options = RenderOptions::parse (arguments);

        if (options.showHelp)
        {
            out << RenderOptions::usage();
            return 0;
        }

        if (options.listParameters)
        {
            out << ParameterListing::text();
            return 0;
        }

        return render (options, out);
    }
    catch (const RenderError& e)
    {
        err << "morvanta-render: " << e.what() << std::endl;
        // Only these two exception types are turned into status 2; anything else leaves this
        // function.
        return 2;
    }
    catch (const std::bad_alloc&)
    {
        err << "morvanta-render: not enough memory for this input" << std::endl;
        return 2;
    }
}
