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
    return juce::File::getCurrentWorkingDirectory().getChildFile (juce::String::fromUTF8 (path.c_str()));
}

std::string summaryLine (const juce::File& output, const StereoAudio& audio, double wallSeconds, double processingSeconds)
{
    char text[512];
    const double realTime = wallSeconds > 0.0 ? audio.getSeconds() / wallSeconds : 0.0;
    std::snprintf (text, sizeof (text), "%s: %.2f s at %d Hz; %s; %.1fx real time (%.2f s, processor %.2f s)", output.getFileName().toRawUTF8(), audio.getSeconds(), (int) audio.sampleRate, SignalStats::measure (audio).describe().c_str(), realTime, wallSeconds, processingSeconds);
    return text;
}

int render (const RenderOptions& options, std::ostream& out)
{
    const auto started = juce::Time::getHighResolutionTicks();
    const auto inputFile = options.inputPath.empty() ? juce::File() : fileFromArgument (options.inputPath);
    const auto outputFile = fileFromArgument (options.outputPath);

    // Every file the render reads; no output may replace one of them.
    juce::Array<juce::File> inputs { inputFile };

    for (const auto* path : { &options.presetPath, &options.statePath, &options.midiPath })
        if (! path->empty())
            inputs.add (fileFromArgument (*path));

    OutputTarget wavTarget (outputFile, options.force, inputs, "output");
    std::unique_ptr<OutputTarget> plotTarget;

    if (! options.plotPath.empty())
    {
        inputs.add (outputFile);
        plotTarget = std::make_unique<OutputTarget> (fileFromArgument (options.plotPath), options.force, inputs, "plot");
    }

    const auto input = inputFile == juce::File() ? DemoSignal::create() : AudioFileIO::read (inputFile);

    MorvantaAudioProcessor processor;

    if (options.seed.has_value())
        ProcessorSetup::seed (processor, *options.seed);

    if (! options.statePath.empty())
        ProcessorSetup::loadState (processor, fileFromArgument (options.statePath));

    if (! options.presetPath.empty())
        ProcessorSetup::loadPreset (processor, fileFromArgument (options.presetPath));

    for (const auto& assignment : options.assignments)
        ParameterAssignment::parse (assignment).applyTo (processor);

    MidiSchedule midi;

    if (! options.midiPath.empty())
        midi = MidiSchedule::load (fileFromArgument (options.midiPath), input.sampleRate);

    OfflineRenderer renderer (processor, { options.blockSize, options.tempo, options.tailSeconds, options.midiPath.empty() ? nullptr : &midi });
    ProgressBar progressBar (! options.quiet);
    const auto output = renderer.render (input, [&] (double fraction)
                                         { progressBar.update (fraction); });
    progressBar.finish();

    AudioFileIO::writeWav (output, options.floatOutput, wavTarget.openStream(), outputFile.getFullPathName());

    if (plotTarget != nullptr)
        RenderPlot::writePng (RenderPlot::draw (input, output), plotTarget->openStream());

    wavTarget.commit();

    if (plotTarget != nullptr)
        plotTarget->commit();

    const double wallSeconds = juce::Time::highResolutionTicksToSeconds (juce::Time::getHighResolutionTicks() - started);
    out << summaryLine (outputFile, output, wallSeconds, renderer.getProcessingSeconds()) << std::endl;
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
        return 2;
    }
    catch (const std::bad_alloc&)
    {
        err << "morvanta-render: not enough memory for this input" << std::endl;
        return 2;
    }
}
