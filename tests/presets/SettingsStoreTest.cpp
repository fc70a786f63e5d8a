/*
 * Tests the per-user settings file that each MorvantaAudioProcessor reads when constructed and
 * writes back. It holds the editor size, the controller binding of every parameter, and the
 * modulation and tooltip flags. Each test owns a TemporaryHome, so the file starts absent or holds
 * only what the test wrote. The tests check defaults and fallbacks for bad values, and that a file
 * JUCE cannot read is set aside and replaced. They also check that changes reach the disk while an
 * instance is still running.
 */
#include "presets/SettingsStore.h"
#include "TemporaryHome.h"
#include "params/ParameterTable.h"
#include "plugin/MorvantaAudioProcessor.h"
#include <gtest/gtest.h>

namespace
{
// Gives every test its own TemporaryHome, whose settingsFile() is where SettingsStore::options()
// points, as the first test checks.
struct SettingsStoreTest : ::testing::Test
{
    TemporaryHome home;

    // Wraps the given VALUE elements in a PROPERTIES root, the XML form a juce::PropertiesFile
    // reads. The folder is created first, since a fresh home need not have it yet.
    void writeSettings (const juce::String& values)
    {
        home.settingsFile().getParentDirectory().createDirectory();
        home.settingsFile().replaceWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROPERTIES>" + values + "</PROPERTIES>\n");
    }

    // A new PropertiesFile is opened on each call, so it reads what is on disk at that moment
    // rather than anything an instance holds in memory.
    std::unique_ptr<juce::PropertiesFile> storedSettings() const
    {
        return std::make_unique<juce::PropertiesFile> (home.settingsFile(), SettingsStore::options());
    }
};
} // namespace

TEST_F (SettingsStoreTest, FileLivesWhereJuceOptionsPutItUnderHome)
{
    EXPECT_EQ (SettingsStore::options().getDefaultFile(), home.settingsFile());
}

TEST_F (SettingsStoreTest, NoFileGivesDefaults)
{
    MorvantaAudioProcessor p;
    EXPECT_EQ (p.getEditorLink().getEditorWidth(), 1000.0f);
    EXPECT_EQ (p.getEditorLink().getEditorHeight(), 700.0f);

    // With no file, all 132 parameters start unbound, which shows as -1.
    for (int i = 0; i < 132; ++i)
        EXPECT_EQ (p.getParameterRecord (i).getCcNumber(), -1);
}

TEST_F (SettingsStoreTest, EditorSizeIsStoredAndReadByTheNextInstance)
{
    {
        MorvantaAudioProcessor p;
        p.getEditorLink().setEditorSize (800.0f, 560.0f);
        EXPECT_EQ (p.getEditorLink().getEditorWidth(), 800.0f);
    }

    EXPECT_EQ (storedSettings()->getDoubleValue ("LastWidth"), 800.0);
    EXPECT_EQ (storedSettings()->getDoubleValue ("LastHeight"), 560.0);

    MorvantaAudioProcessor next;
    EXPECT_EQ (next.getEditorLink().getEditorWidth(), 800.0f);
    EXPECT_EQ (next.getEditorLink().getEditorHeight(), 560.0f);
}

TEST_F (SettingsStoreTest, StoredSizesAreReadOrFallBack)
{
    struct Case
    {
        const char* values;
        float width, height;
    };

    // A missing key takes its default of 1000 by 700. Text that is not a number reads as 0, and
    // that 0 is kept as the width. NaN, infinities, 1e30 and negative sizes are the values
    // replaced by the default.
    const Case cases[] = {
        { "<VALUE name=\"LastWidth\" val=\"900\"/>", 900.0f, 700.0f },
        { "<VALUE name=\"LastHeight\" val=\"630.5\"/>", 1000.0f, 630.5f },
        { "<VALUE name=\"LastWidth\" val=\"wide\"/>", 0.0f, 700.0f },
        // Sizes no editor can take fall back to the default rather than reach the window.
        { "<VALUE name=\"LastWidth\" val=\"nan\"/><VALUE name=\"LastHeight\" val=\"-inf\"/>", 1000.0f, 700.0f },
        { "<VALUE name=\"LastWidth\" val=\"1e30\"/><VALUE name=\"LastHeight\" val=\"-5\"/>", 1000.0f, 700.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.values);
        writeSettings (c.values);
        // A new instance for each case, so it reads the file this case just wrote.
        MorvantaAudioProcessor p;
        EXPECT_EQ (p.getEditorLink().getEditorWidth(), c.width);
        EXPECT_EQ (p.getEditorLink().getEditorHeight(), c.height);
    }
}

TEST_F (SettingsStoreTest, ControllerBindingsAreStoredAtCloseAndReadByTheNextInstance)
{
    {
        MorvantaAudioProcessor p;
        // The binding is only set; closing the instance is what stores it.
        p.getParameterRecord (ParamIndex::Filter1_Cutoff).setCcNumber (74);
    }

    const auto stored = storedSettings();
    for (int i = 0; i < 132; ++i)
    {
        // Each key is the parameter's spec name followed by "CC". Unbound parameters are written
        // too, with -1, so all 132 keys must be present.
        const auto key = juce::String (ParameterTable::spec (i).name) + "CC";
        ASSERT_TRUE (stored->containsKey (key)) << key;
        EXPECT_EQ (stored->getIntValue (key), i == ParamIndex::Filter1_Cutoff ? 74 : -1) << key;
    }

    MorvantaAudioProcessor next;
    for (int i = 0; i < 132; ++i)
        EXPECT_EQ (next.getParameterRecord (i).getCcNumber(), i == ParamIndex::Filter1_Cutoff ? 74 : -1);
}

TEST_F (SettingsStoreTest, NonNumericControllerKeyBindsController0)
{
    // The non-numeric "x" binds controller 0 rather than leaving the parameter unbound.
    // Global_Gain has no key at all and stays at -1.
    writeSettings ("<VALUE name=\"Filter1_CutoffCC\" val=\"x\"/><VALUE name=\"Dry_WetCC\" val=\"12\"/>");
    MorvantaAudioProcessor p;
    EXPECT_EQ (p.getParameterRecord (ParamIndex::Filter1_Cutoff).getCcNumber(), 0);
    EXPECT_EQ (p.getParameterRecord (ParamIndex::Dry_Wet).getCcNumber(), 12);
    EXPECT_EQ (p.getParameterRecord (ParamIndex::Global_Gain).getCcNumber(), -1);
}

TEST_F (SettingsStoreTest, FileJuceCannotReadSafelyIsSetAsideAndReplacedAtClose)
{
    std::string deep;
    // Inputs JUCE's reader cannot be given safely: nesting 100000 levels deep, a self-referencing
    // entity, a binary header with a huge count, malformed UTF-8, and a processing instruction
    // with stray text.
    for (int i = 0; i < 100000; ++i)
        deep += "<a>";

    const std::string cases[] = {
        "<PROPERTIES>" + deep + "</PROPERTIES>",
        "<!DOCTYPE p [<!ENTITY e \"&e;\">]><PROPERTIES><VALUE name=\"LastWidth\" val=\"&e;\"/></PROPERTIES>",
        "PROP\xff\xff\xff\x7f", // JUCE's binary format with a huge count
        "<PROPERTIES><VALUE name=\"LastWidth\" val=\"800\"/></PROPERTIES><\xf4", // malformed UTF-8 at the end
        "<PROPERTIES><?pi?>text</PROPERTIES>",
    };

    for (const auto& content : cases)
    {
        SCOPED_TRACE (content.substr (0, 40));
        home.settingsFile().getParentDirectory().createDirectory();
        // replaceWithData writes the raw bytes, so the invalid UTF-8 and binary cases reach the
        // disk unchanged.
        home.settingsFile().replaceWithData (content.data(), content.size());

        {
            MorvantaAudioProcessor p;
            EXPECT_EQ (p.getEditorLink().getEditorWidth(), 1000.0f);
            EXPECT_EQ (p.getParameterRecord (0).getCcNumber(), -1);
        }

        juce::MemoryBlock setAside;
        // The unreadable file must survive byte for byte beside the settings file, under the name
        // Morvanta.prefs.unreadable.
        home.settingsFile().getSiblingFile ("Morvanta.prefs.unreadable").loadFileAsData (setAside);
        EXPECT_TRUE (setAside.matches (content.data(), content.size()));
        // The fallback 99 would come back only if the key were missing. Getting -1 shows that
        // closing wrote a fresh, complete file in place of the bad one.
        EXPECT_EQ (storedSettings()->getIntValue ("Buffer1_SizeCC", 99), -1);
    }
}

TEST_F (SettingsStoreTest, ShowModulationIsRememberedForTheNextInstance)
{
    {
        MorvantaAudioProcessor p;
        EXPECT_FALSE (p.getEditorLink().isModulationShown());
        p.getEditorLink().setModulationShown (true);
    }

    EXPECT_EQ (storedSettings()->getValue ("ShowModulation"), "1");
    // A temporary instance is enough here: constructing it reads the file.
    EXPECT_TRUE (MorvantaAudioProcessor().getEditorLink().isModulationShown());

    // Only a stored 1 turns it on.
    for (const char* stored : { "0", "", "yes", "2", "-1" })
    {
        SCOPED_TRACE (stored);
        writeSettings (juce::String ("<VALUE name=\"ShowModulation\" val=\"") + stored + "\"/>");
        EXPECT_FALSE (MorvantaAudioProcessor().getEditorLink().isModulationShown());
    }
}

TEST_F (SettingsStoreTest, BindingAndSizeReachTheFileWhileTheInstanceRuns)
{
    // The instance's writes are waited for by running the message dispatch loop on this thread, so
    // the message manager must exist first.
    auto* messageThread = juce::MessageManager::getInstance();
    MorvantaAudioProcessor p;

    // Learned as a user does: learn mode, a knob, then the controller on the audio path.
    p.getMidiLearn().setLearnMode (true);
    // With learn mode on, this edit picks Filter1_Cutoff as the target. Controller 74 arriving in
    // processBlock then binds it.
    p.applyParameterEdit (ParamIndex::Filter1_Cutoff, 0.3f);
    // Two channels of 16 silent samples. The audio is not checked; only the MIDI event matters.
    juce::AudioBuffer<float> audio (2, 16);
    audio.clear();
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 74, 64), 0);
    p.processBlock (audio, midi);
    ASSERT_EQ (p.getParameterRecord (ParamIndex::Filter1_Cutoff).getCcNumber(), 74);
    p.getEditorLink().setEditorSize (800.0f, 560.0f);

    // What a crash would leave: the file as it is while the instance still runs.
    auto written = [this]
    { return storedSettings()->getIntValue ("Filter1_CutoffCC", -2) == 74 && storedSettings()->getDoubleValue ("LastWidth") == 800.0; };

    // Polls in 100 ms dispatch steps for at most 10 seconds, and stops as soon as both values are
    // written.
    for (int waited = 0; waited < 10000 && ! written(); waited += 100)
        messageThread->runDispatchLoopUntil (100);

    // The copy is taken while p is still alive, so nothing from its destructor can have reached
    // it.
    const auto copy = home.getFolder().getChildFile ("crash-copy.prefs");
    ASSERT_TRUE (home.settingsFile().copyFileTo (copy));
    const juce::PropertiesFile stored (copy, SettingsStore::options());

    for (int i = 0; i < 132; ++i)
    {
        const auto key = juce::String (ParameterTable::spec (i).name) + "CC";
        // The fallback -2 tells a missing key apart from an unbound parameter (-1). Every one of
        // the 132 keys must already be present.
        EXPECT_EQ (stored.getIntValue (key, -2), i == ParamIndex::Filter1_Cutoff ? 74 : -1) << key;
    }

    EXPECT_EQ (stored.getDoubleValue ("LastWidth"), 800.0);
    EXPECT_EQ (stored.getDoubleValue ("LastHeight"), 560.0);

    // Written atomically: nothing but the file itself in its folder.
    EXPECT_EQ (home.settingsFile().getParentDirectory().getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 1);
}

TEST_F (SettingsStoreTest, ShowTooltipsIsOnUnlessStoredOff)
{
    struct Case
    {
        const char* values;
        bool shown;
    };

    // Only "0" turns tooltips off. An absent key, "1" and "no" all keep them on, unlike
    // ShowModulation, where only "1" turns it on.
    const Case cases[] = {
        { "", true },
        { "<VALUE name=\"ShowTooltips\" val=\"0\"/>", false },
        { "<VALUE name=\"ShowTooltips\" val=\"1\"/>", true },
        { "<VALUE name=\"ShowTooltips\" val=\"no\"/>", true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.values);
        writeSettings (c.values);
        MorvantaAudioProcessor p;
        EXPECT_EQ (p.getEditorLink().getShowTooltips(), c.shown);
    }
}

TEST_F (SettingsStoreTest, ShowTooltipsSwitchedOffIsReadByTheNextInstance)
{
    {
        MorvantaAudioProcessor p;
        p.getEditorLink().setShowTooltips (false);
        EXPECT_FALSE (p.getEditorLink().getShowTooltips());
    }

    // Switching tooltips off is stored as the text "0".
    EXPECT_EQ (storedSettings()->getValue ("ShowTooltips"), "0");
    EXPECT_FALSE (MorvantaAudioProcessor().getEditorLink().getShowTooltips());
}
