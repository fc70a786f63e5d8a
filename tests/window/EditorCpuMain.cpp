// Not a test: what the open editor costs, idle and while audio runs. First an empty window
// of the editor's size shows what the framework's window costs by itself (on Linux it is
// woken for every display refresh, 100 times a second on a virtual display). Then the
// editor takes its place; the processor runs 512-sample blocks at real-time pace on a
// thread of its own, with a patch whose modulations move all the time. For each step it
// prints the CPU time of the whole process less that of the audio thread, as a share of
// one core.
//
//   xvfb-run -a morvanta_editor_cpu [seconds per measurement]    (scripts/editor-cpu-with-audio.sh)
#include "editor/MorvantaAudioProcessorEditor.h"
#include "plugin/MorvantaAudioProcessor.h"
#include <atomic>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <iterator>
#include <sys/resource.h>

using namespace ParamIndex;

namespace
{
double threadCpuSeconds()
{
    timespec t {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &t);
    return (double) t.tv_sec + 1.0e-9 * (double) t.tv_nsec;
}

double processCpuSeconds()
{
    rusage usage {};
    getrusage (RUSAGE_SELF, &usage);
    const auto seconds = [] (const timeval& t)
    { return (double) t.tv_sec + 1.0e-6 * (double) t.tv_usec; };
    return seconds (usage.ru_utime) + seconds (usage.ru_stime);
}

/** processBlock at the pace of a sound card: one 512-sample block every 11.6 ms. */
class AudioThread : public juce::Thread
{
public:
    explicit AudioThread (MorvantaAudioProcessor& p) : Thread ("audio"), processor (p) {}

    std::atomic<double> cpuSeconds { 0.0 };

    void run() override
    {
        constexpr int blockSize = 512;
        constexpr double blockMs = 1000.0 * blockSize / 44100.0;
        juce::AudioBuffer<float> audio (2, blockSize);
        juce::MidiBuffer midi;
        auto next = juce::Time::getMillisecondCounterHiRes();
        long position = 0;

        while (! threadShouldExit())
        {
            for (int c = 0; c < 2; ++c)
                for (int s = 0; s < blockSize; ++s)
                    audio.setSample (c, s, 0.5f * std::sin (0.03f * (float) (position + s)));

            position += blockSize;
            processor.processBlock (audio, midi);
            cpuSeconds = threadCpuSeconds();

            next += blockMs;
            const auto wait = next - juce::Time::getMillisecondCounterHiRes();

            if (wait > 0.0)
                juce::Thread::sleep ((int) wait);
        }
    }

private:
    MorvantaAudioProcessor& processor;
};

/** Slow LFOs moving knobs in every panel, and the input moving a few more. */
void modulatedPatch (MorvantaAudioProcessor& p)
{
    auto modulate = [&p] (int target, Source source, float depth)
    {
        const auto k = *ParameterTable::routingOf (target);
        p.setParameter (ParameterTable::modulationSourceIndex (k), (float) source / 17.0f);
        p.setParameter (ParameterTable::modulationDepthIndex (k), depth);
    };

    p.setParameter (lfoRate (0), 0.2f);
    p.setParameter (lfoRate (1), 0.12f);
    p.setParameter (Filter1_Morph, 0.4f);
    p.setParameter (Filter1_Cutoff, 0.5f);
    p.setParameter (Crusher1_Mix, 0.5f);

    for (int target : std::initializer_list<int> { Buffer1_Size, Filter1_Morph, Filter1_Cutoff, Crusher1_Bits, Dry_Wet, lfoRate (2), mixerMix (0) })
        modulate (target, Src_Lfo1, 0.8f);

    for (int target : std::initializer_list<int> { Buffer2_Ratio, filterCutoff (1), Crusher1_Mix, lfoWave (3) })
        modulate (target, Src_Lfo2, 0.6f);

    for (int target : std::initializer_list<int> { Filter1_Resonance, crusherRate (1) })
        modulate (target, Src_Input, 0.5f);
}

/** The measurements one after the other, each after three seconds to settle, while the
    message loop runs as an application's does. */
class Measurements : private juce::Timer
{
public:
    Measurements (MorvantaAudioProcessor& p, AudioThread& a, int secondsEach)
        : processor (p), audio (a), seconds (secondsEach)
    {
        begin();
    }

    ~Measurements() override
    {
        stopTimer();
        editor = nullptr;
    }

private:
    struct Phase
    {
        const char* name;
        bool emptyWindow, audioRuns, patchView, shown;
    };

    static constexpr Phase phases[] = {
        { "an empty window of the same size, no editor", true, false, false, false },
        { "no audio, controls view, Show Modulation off", false, false, false, false },
        { "audio, controls view, Show Modulation off", false, true, false, false },
        { "audio, controls view, Show Modulation on", false, true, false, true },
        { "audio, patch view, Show Modulation off", false, true, true, false },
        { "audio, patch view, Show Modulation on", false, true, true, true },
    };

    void begin()
    {
        const auto& phase = phases[next];
        showWindow (phase.emptyWindow);

        if (phase.audioRuns && ! audio.isThreadRunning())
            audio.startThread();

        if (editor != nullptr && phase.patchView != editor->getPanelSwitcher().button.getToggleState())
            editor->getPanelSwitcher().button.triggerClick();

        processor.getEditorLink().setModulationShown (phase.shown);
        settling = true;
        startTimer (3000);
    }

    /** The empty window or the editor, each at the editor's stored size. */
    void showWindow (bool empty)
    {
        if (empty)
        {
            emptyWindow.setSize ((int) processor.getEditorLink().getEditorWidth(), (int) processor.getEditorLink().getEditorHeight());
            emptyWindow.addToDesktop (0);
            emptyWindow.setVisible (true);
            return;
        }

        if (editor != nullptr)
            return;

        emptyWindow.removeFromDesktop();
        editor = std::make_unique<MorvantaAudioProcessorEditor> (processor);
        editor->addToDesktop (0);
        editor->setVisible (true);
    }

    void timerCallback() override
    {
        if (settling)
        {
            settling = false;
            process0 = processCpuSeconds();
            audio0 = audio.cpuSeconds.load();
            startTimer (seconds * 1000);
            return;
        }

        const auto processUsed = processCpuSeconds() - process0, audioUsed = audio.cpuSeconds.load() - audio0;
        results[next] = 100.0 * (processUsed - audioUsed) / seconds;
        std::printf ("%s: %.2f %% of one core, besides the audio thread's %.2f %% (%d s)\n",
                     phases[next].name,
                     results[next],
                     100.0 * audioUsed / seconds,
                     seconds);
        std::fflush (stdout);

        if (next == 1)
            std::printf ("the idle editor less the empty window: %+.2f %%\n", results[1] - results[0]);

        if (++next < std::size (phases))
        {
            begin();
            return;
        }

        stopTimer();
        juce::MessageManager::getInstance()->stopDispatchLoop();
    }

    MorvantaAudioProcessor& processor;
    juce::Component emptyWindow;
    std::unique_ptr<MorvantaAudioProcessorEditor> editor;
    AudioThread& audio;
    const int seconds;
    size_t next = 0;
    double results[std::size (phases)] {};
    bool settling = true;
    double process0 = 0.0, audio0 = 0.0;
};
} // namespace

int main (int argc, char** argv)
{
    const int seconds = argc > 1 ? juce::jmax (1, atoi (argv[1])) : 20;
    juce::ScopedJuceInitialiser_GUI gui;

    MorvantaAudioProcessor processor;
    modulatedPatch (processor);
    processor.prepareToPlay (44100.0, 512);

    AudioThread audio (processor);

    {
        Measurements measurements (processor, audio, seconds);
        juce::MessageManager::getInstance()->runDispatchLoop();
        processor.getEditorLink().setModulationShown (false);
        audio.stopThread (1000);
    }

    return 0;
}
