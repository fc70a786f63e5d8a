// Every thread a host uses, at once: the audio thread processes blocks with MIDI, an
// automation thread moves parameters, and a third thread plays the editor (edits,
// polling, preset and state requests, undo and redo). Run under ThreadSanitizer it
// proves the shared values are race-free, and that the edit history stays with the
// editor's thread: the audio thread never reaches it. In a plain build it checks
// nothing crashes and the output stays finite.

#include "plugin/MorvantaAudioProcessor.h"
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <random>
#include <thread>

namespace
{
double runSeconds()
{
    if (const char* s = std::getenv ("MORVANTA_CONCURRENCY_SECONDS"))
        return std::atof (s);
    return 2.0;
}
} // namespace

TEST (Concurrency, AudioAutomationAndEditorThreadsTogether)
{
    MorvantaAudioProcessor processor;
    processor.prepareToPlay (44100.0, 512);

    // Real files to load, so that load requests read and apply presets on the audio
    // thread while the editor thread saves and rescans the list.
    for (auto name : { "First", "Second", "Third" })
        ASSERT_TRUE (processor.getPresets().savePresetToFile (processor.getPresets().getPresetFolder().getChildFile (name)));

    std::atomic<bool> stop { false };
    std::atomic<bool> nonFinite { false };
    std::atomic<long> blocks { 0 };

    std::thread audio ([&]
                       {
        std::mt19937 rng (1);
        juce::AudioBuffer<float> buffer (2, 512);
        juce::MidiBuffer midi;

        while (! stop.load())
        {
            const int n = 1 + (int) (rng() % 512);
            buffer.setSize (2, n, false, false, true);

            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < n; ++i)
                    buffer.setSample (c, i, (float) (rng() % 2001) / 1000.0f - 1.0f);

            midi.clear();
            const int pos = (int) (rng() % (unsigned) n);
            switch (rng() % 4)
            {
                case 0: midi.addEvent (juce::MidiMessage::programChange (1, (int) (rng() % 4)), pos); break;
                case 1: midi.addEvent (juce::MidiMessage::controllerEvent (1 + (int) (rng() % 16), (int) (rng() % 128), (int) (rng() % 128)), pos); break;
                case 2: midi.addEvent (juce::MidiMessage::noteOn (1 + (int) (rng() % 4), (int) (rng() % 128), (juce::uint8) 100), pos); break;
                default: midi.addEvent (juce::MidiMessage::noteOff (1 + (int) (rng() % 4), (int) (rng() % 128)), pos); break;
            }

            processor.processBlock (buffer, midi);

            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < n; ++i)
                    if (! std::isfinite (buffer.getSample (c, i)))
                        nonFinite = true;

            ++blocks;
        } });

    std::thread automation ([&]
                            {
        std::mt19937 rng (2);
        auto& params = processor.getParameters();

        while (! stop.load())
        {
            const int index = (int) (rng() % 132);
            const float value = (float) (rng() % 1001) / 1000.0f;

            if (rng() % 2 == 0)
                processor.setParameter (index, value);
            else
                params[index]->setValueNotifyingHost (value);
        } });

    std::thread editor ([&]
                        {
        std::mt19937 rng (3);
        juce::MemoryBlock state;
        auto& history = processor.getEditHistory();
        int step = 0;

        while (! stop.load())
        {
            const int index = (int) (rng() % 132);
            processor.applyParameterEdit (index, (float) (rng() % 1001) / 1000.0f);
            (void) processor.getParameter (index);
            (void) processor.getParameterText (index);
            (void) processor.getParamDisplayName();
            (void) processor.getParamDisplayText();
            (void) processor.getPresets().getCurrentPresetName();
            (void) processor.getPresets().getPresetNames();
            (void) processor.getHostTempo();
            history.poll();

            const int phase = step++;

            switch (phase % 9)
            {
                case 0:
                    history.recordRequest ([&]
                                           { return processor.getPresets().requestPresetLoad ((int) (rng() % 8)); });
                    break;
                case 1: processor.getStateInformation (state); break;
                case 2: processor.setStateInformation (state.getData(), (int) state.getSize()); break;
                case 3:
                    history.recordRequest ([&]
                                           { return processor.getPresets().requestRandomise(); });
                    break;
                case 4:
                    processor.getEditorLink().requestMidiMapClear();
                    // RANDOM reads what is kept out of it on the audio thread.
                    processor.getExclusions().setExcludedFromRandom (ModuleId ((phase / 9) % numModules), (phase / 9) % 3 != 0);
                    break;
                case 5:
                    // Each save keeps the old name list alive, so saves stay occasional.
                    if (phase % 70 == 5)
                        processor.getPresets().savePresetToFile (processor.getPresets().getPresetFolder().getChildFile ("Saved"));
                    break;
                case 6: history.undo(); break;
                case 7: history.redo(); break;
                default: processor.getMidiLearn().setLearnMode (! processor.getMidiLearn().isLearnModeOn()); break;
            }
        } });

    std::this_thread::sleep_for (std::chrono::duration<double> (runSeconds()));
    stop = true;
    audio.join();
    automation.join();
    editor.join();

    EXPECT_FALSE (nonFinite.load());
    EXPECT_GT (blocks.load(), 0);

    for (int i = 0; i < 132; ++i)
    {
        const float v = processor.getParameter (i);
        EXPECT_TRUE (v >= 0.0f && v <= 1.0f) << i;
    }
}

TEST (Concurrency, EditorAndAudioThreadServingAtOnceServeEachRequestOnce)
{
    // The editor serves requests on the message thread when it sees no blocks; a host that
    // resumes at that moment starts a block that serves too. Here both sides call the
    // serving step all the time. Each served load tells the host of all 132 parameters,
    // each randomise of the randomised ones: the count shows every request served exactly
    // once, and under ThreadSanitizer two serves overlapping would show as a race.
    MorvantaAudioProcessor processor;
    processor.prepareToPlay (44100.0, 64);
    ASSERT_TRUE (processor.getPresets().savePresetToFile (processor.getPresets().getPresetFolder().getChildFile ("Served")));

    struct ChangeCounter : juce::AudioProcessorListener
    {
        void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override { ++changes; }
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
        std::atomic<long> changes { 0 };
    } counter;

    processor.addListener (&counter);

    std::atomic<bool> stop { false };
    std::thread audio ([&]
                       {
        juce::AudioBuffer<float> buffer (2, 64);
        juce::MidiBuffer midi;

        while (! stop.load())
        {
            buffer.clear();
            processor.processBlock (buffer, midi);
        } });

    int randomisedCount = 0;

    for (int i = 0; i < MorvantaAudioProcessor::numParameters; ++i)
        randomisedCount += Randomiser::isRandomised (i) ? 1 : 0;

    struct Request
    {
        std::function<RequestMailbox::Receipt()> post;
        long hostChanges;
    };

    // Loads name list position 0.
    auto& mailbox = processor.getRequests();
    const Request requests[] = { { [&]
                                   { return mailbox.postPresetLoad (0); },
                                   MorvantaAudioProcessor::numParameters },
                                 { [&]
                                   { return mailbox.postMidiMapClear(); },
                                   0 },
                                 { [&]
                                   { return mailbox.postRandomise(); },
                                   randomisedCount } };

    long expected = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double> (runSeconds() / 4.0);

    for (int step = 0; std::chrono::steady_clock::now() < end; ++step)
    {
        // One request at a time, each made only when the last is served: two made before
        // anyone serves them would rightly be served once.
        const auto& request = requests[step % 3];
        expected += request.hostChanges;
        const auto receipt = request.post();

        while (! mailbox.hasServed (receipt))
            processor.serveRequests();
    }

    stop = true;
    audio.join();
    processor.removeListener (&counter);

    EXPECT_EQ (counter.changes.load(), expected);
}

TEST (Concurrency, TheReadoutNeverPairsANameWithAnotherEditsValue)
{
    // The read-out's two writers at once: a MIDI controller moving Filter 1's Cutoff on
    // the audio thread and the editor's edits of Dry/Wet on its own. Their value texts
    // differ in unit, so a name read with the other edit's value shows at once.
    MorvantaAudioProcessor processor;
    processor.prepareToPlay (44100.0, 64);
    processor.getParameterRecord (ParamIndex::Filter1_Cutoff).setCcNumber (74);

    std::atomic<bool> stop { false };
    std::thread audio ([&]
                       {
        juce::AudioBuffer<float> buffer (2, 64);
        juce::MidiBuffer midi;

        for (int value = 0; ! stop.load(); value = (value + 1) % 128)
        {
            midi.clear();
            midi.addEvent (juce::MidiMessage::controllerEvent (1, 74, value), 0);
            buffer.clear();
            processor.processBlock (buffer, midi);
        } });

    std::thread editor ([&]
                        {
        for (int step = 0; ! stop.load(); ++step)
            processor.applyParameterEdit (ParamIndex::Dry_Wet, (float) (step % 101) / 100.0f); });

    long cutoffReads = 0, dryWetReads = 0, mixed = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double> (runSeconds() / 2.0);

    while (std::chrono::steady_clock::now() < end)
    {
        const auto readout = processor.getReadout();

        if (readout.name == "Filter1_Cutoff")
        {
            ++cutoffReads;
            mixed += ! readout.valueText.endsWith (" Hz");
        }
        else if (readout.name == "Dry_Wet")
        {
            ++dryWetReads;
            mixed += ! readout.valueText.endsWith (" %");
        }
        else
        {
            mixed += ! (readout.name.isEmpty() && readout.valueText.isEmpty());
        }
    }

    stop = true;
    audio.join();
    editor.join();

    EXPECT_EQ (mixed, 0) << "of " << cutoffReads + dryWetReads << " reads";
    EXPECT_GT (cutoffReads, 0);
    EXPECT_GT (dryWetReads, 0);
}
