// Loads the built VST (2.4) module and talks to it as a host does: the entry point,
// then the dispatcher.

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <pluginterfaces/vst2.x/aeffectx.h>
#include <string>
#include <vector>

namespace
{
t_fstPtrInt hostCallback (AEffect*, int opcode, int, t_fstPtrInt, void*, float)
{
    return opcode == audioMasterVersion ? 2400 : 0;
}

class VstEntry : public ::testing::Test
{
protected:
    void SetUp() override
    {
        module = dlopen (MORVANTA_VST_PATH, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE (module, nullptr) << dlerror();
        auto entry = reinterpret_cast<AEffect* (*) (audioMasterCallback)> (dlsym (module, "VSTPluginMain"));
        ASSERT_NE (entry, nullptr);
        effect = entry (hostCallback);
        ASSERT_NE (effect, nullptr);
        dispatch (effOpen);
    }

    void TearDown() override
    {
        if (effect != nullptr)
            dispatch (effClose);
        if (module != nullptr)
            dlclose (module);
    }

    t_fstPtrInt dispatch (int opcode, int index = 0, t_fstPtrInt value = 0, void* ptr = nullptr, float opt = 0.0f)
    {
        return effect->dispatcher (effect, opcode, index, value, ptr, opt);
    }

    std::string text (int opcode, int index = 0)
    {
        char buffer[256] = {};
        dispatch (opcode, index, 0, buffer);
        return buffer;
    }

    void* module = nullptr;
    AEffect* effect = nullptr;
};
} // namespace

TEST_F (VstEntry, EffectFieldsDescribeTheStereoEffect)
{
    EXPECT_EQ (effect->magic, 0x56737450);
    EXPECT_EQ (effect->uniqueID, ('o' << 24) | ('s' << 16) | ('M' << 8) | 'v');
    EXPECT_EQ (effect->version, 120);
    EXPECT_EQ (effect->numInputs, 2);
    EXPECT_EQ (effect->numOutputs, 2);
    EXPECT_EQ (effect->numParams, 132);
    EXPECT_EQ (effect->numPrograms, 0);
    EXPECT_NE (effect->flags & effFlagsHasEditor, 0);
    EXPECT_NE (effect->flags & effFlagsCanReplacing, 0);
    EXPECT_NE (effect->flags & effFlagsProgramChunks, 0);
    EXPECT_NE (effect->flags & effFlagsNoSoundInStop, 0);
    EXPECT_EQ (effect->flags & effFlagsIsSynth, 0);
    EXPECT_NE (effect->processReplacing, nullptr);
}

TEST_F (VstEntry, DispatcherAnswersNamesVersionsAndCategory)
{
    EXPECT_EQ (text (effGetEffectName), "Morvanta");
    EXPECT_EQ (text (effGetProductString), "Morvanta");
    EXPECT_EQ (text (effGetVendorString), "Ostrel_Vane");
    EXPECT_EQ (dispatch (effGetVendorVersion), 120);
    EXPECT_EQ (dispatch (effGetVstVersion), 2400);
    EXPECT_EQ (dispatch (effGetPlugCategory), 1); // effect
    EXPECT_EQ (text (effGetParamName, 7).rfind ("Filter1", 0), 0u);
}

TEST_F (VstEntry, CapabilityQueriesFollowTheTable)
{
    struct Case
    {
        const char* query;
        t_fstPtrInt answer;
    };

    const Case cases[] = {
        { "receiveVstEvents", 1 },
        { "receiveVstMidiEvent", 1 },
        { "receiveVstMidiEvents", 1 },
        { "receiveVstTimeInfo", 1 },
        { "conformsToWindowRules", 1 },
        { "bypass", 1 },
        { "sendVstEvents", -1 },
        { "sendVstMidiEvent", -1 },
        { "sendVstMidiEvents", -1 },
        { "openCloseAnyThread", -1 },
        { "supportsViewDpiScaling", 0 },
        { "offline", 0 },
        { "", 0 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (dispatch (effCanDo, 0, 0, const_cast<char*> (c.query)), c.answer) << c.query;
}

TEST_F (VstEntry, ProcessesAStereoBlockInPlace)
{
    dispatch (effSetSampleRate, 0, 0, nullptr, 44100.0f);
    dispatch (effSetBlockSize, 0, 64);
    dispatch (effMainsChanged, 0, 1);

    float left[64] = {}, right[64] = {};
    for (int i = 0; i < 64; ++i)
        left[i] = right[i] = 0.25f;

    float* channels[] = { left, right };
    effect->processReplacing (effect, channels, channels, 64);

    for (int i = 0; i < 64; ++i)
        ASSERT_TRUE (std::isfinite (left[i]) && std::isfinite (right[i]));

    dispatch (effMainsChanged, 0, 0);
}

TEST_F (VstEntry, PinsAreNamedByTheirNumberWithinTheDeclaredStruct)
{
    // The free headers' pin struct ends at its short label; a canary right behind it shows
    // any write past the struct.
    struct Guarded
    {
        VstPinProperties pin;
        unsigned char canary[16];
    };

    struct Case
    {
        int opcode;
        int index;
        t_fstPtrInt answer;
        const char* name;
    };

    const Case cases[] = {
        { effGetInputProperties, 0, 1, "1" },
        { effGetInputProperties, 1, 1, "2" },
        { effGetOutputProperties, 0, 1, "1" },
        { effGetOutputProperties, 1, 1, "2" },
        { effGetInputProperties, 2, 0, "" },
        { effGetOutputProperties, -1, 0, "" },
        { effGetOutputProperties, 2, 0, "" },
    };

    for (const auto& c : cases)
    {
        Guarded guarded;
        std::memset (&guarded, 0x5a, sizeof (guarded));

        EXPECT_EQ (dispatch (c.opcode, c.index, 0, &guarded.pin), c.answer) << c.opcode << " " << c.index;

        if (c.answer != 0)
        {
            EXPECT_STREQ (guarded.pin.label, c.name);
            EXPECT_STREQ (guarded.pin.shortLabel, c.name);
        }
        else
        {
            EXPECT_EQ ((unsigned char) guarded.pin.label[0], 0x5a) << "a refused pin is left alone";
        }

        for (auto byte : guarded.canary)
            ASSERT_EQ (byte, 0x5a) << "written past the pin struct: " << c.opcode << " " << c.index;
    }

    EXPECT_EQ (dispatch (effGetInputProperties, 0, 0, nullptr), 0);
}

TEST_F (VstEntry, ParameterLabelsAreEmptyBecauseTheTextCarriesTheUnit)
{
    // Hosts print the label after the value text, which already ends in the unit.
    for (int i = 0; i < effect->numParams; ++i)
    {
        EXPECT_EQ (text (effGetParamLabel, i), "") << i;
        EXPECT_FALSE (text (effGetParamDisplay, i).empty()) << i;
    }

    EXPECT_EQ (text (effGetParamDisplay, 0), "150 ms");
}

// A host that sends a typed value as text has it read as the editor reads it; a text that
// gives no value leaves the value where it is.
TEST_F (VstEntry, AValueTypedInAHostsFieldIsReadAsTheEditorReadsIt)
{
    constexpr int filter1Cutoff = 7;
    const auto typeValue = [&] (const char* typed)
    {
        std::string text (typed);
        return dispatch (effString2Parameter, filter1Cutoff, 0, text.data());
    };

    for (const char* typed : { "2 kHz", "2k", "2000hz" })
    {
        EXPECT_EQ (typeValue (typed), 1) << typed;
        EXPECT_EQ (text (effGetParamDisplay, filter1Cutoff), "2000.00 Hz") << typed;
        typeValue ("11000 Hz");
    }

    typeValue ("0.5k");
    const float before = effect->getParameter (effect, filter1Cutoff);

    for (const char* typed : { "loud", "2000 dB", "12 kHz" })
    {
        typeValue (typed);
        EXPECT_EQ (effect->getParameter (effect, filter1Cutoff), before) << typed;
    }

    EXPECT_EQ (text (effGetParamDisplay, filter1Cutoff), "500.00 Hz");
}

namespace
{
/** A second instance of the module's effect, opened and closed as a host does. */
struct OpenEffect
{
    explicit OpenEffect (void* module)
    {
        auto entry = reinterpret_cast<AEffect* (*) (audioMasterCallback)> (dlsym (module, "VSTPluginMain"));
        effect = entry (hostCallback);
        dispatch (effOpen);
    }

    ~OpenEffect() { dispatch (effClose); }

    t_fstPtrInt dispatch (int opcode, t_fstPtrInt value = 0, float opt = 0.0f)
    {
        return effect->dispatcher (effect, opcode, 0, value, nullptr, opt);
    }

    /** Half a second of a test signal through the effect, in blocks of 64, left channel. */
    std::vector<float> render()
    {
        constexpr int blockSize = 64, numSamples = 24000;
        std::vector<float> out;
        float left[blockSize], right[blockSize];
        float* channels[] = { left, right };

        for (int start = 0; start < numSamples; start += blockSize)
        {
            for (int i = 0; i < blockSize; ++i)
                left[i] = right[i] = 0.5f * std::sin (0.01f * (float) (start + i)) + 0.25f * (float) (((start + i) / 700) % 2);

            effect->processReplacing (effect, channels, channels, blockSize);
            out.insert (out.end(), left, left + blockSize);
        }

        return out;
    }

    AEffect* effect = nullptr;
};
} // namespace

TEST_F (VstEntry, ARateOrBlockSizeSetWhileResumedTakesEffectBeforeTheNextBlock)
{
    // A host may set the rate before resuming or, like Audacity, after it.
    OpenEffect setBefore (module), setWhileResumed (module), neverSet (module);

    setBefore.dispatch (effSetSampleRate, 0, 48000.0f);
    setBefore.dispatch (effSetBlockSize, 64);
    setBefore.dispatch (effMainsChanged, 1);

    setWhileResumed.dispatch (effSetSampleRate, 0, 44100.0f);
    setWhileResumed.dispatch (effSetBlockSize, 512);
    setWhileResumed.dispatch (effMainsChanged, 1);
    setWhileResumed.dispatch (effSetSampleRate, 0, 48000.0f);
    setWhileResumed.dispatch (effSetBlockSize, 64);

    neverSet.dispatch (effSetSampleRate, 0, 44100.0f);
    neverSet.dispatch (effSetBlockSize, 64);
    neverSet.dispatch (effMainsChanged, 1);

    const auto expected = setBefore.render();
    const auto changed = setWhileResumed.render();
    ASSERT_EQ (changed.size(), expected.size());
    EXPECT_EQ (std::memcmp (changed.data(), expected.data(), expected.size() * sizeof (float)), 0)
        << "a rate set while resumed renders as one set before resuming";
    EXPECT_NE (neverSet.render(), expected) << "the Buffers' timing depends on the rate";

    // Suspended and resumed again, the instance runs as before: the change was taken once.
    setWhileResumed.dispatch (effMainsChanged, 0);
    setWhileResumed.dispatch (effMainsChanged, 1);
    setBefore.dispatch (effMainsChanged, 0);
    setBefore.dispatch (effMainsChanged, 1);
    EXPECT_EQ (setWhileResumed.render(), setBefore.render());

    for (auto* e : { &setBefore, &setWhileResumed, &neverSet })
        e->dispatch (effMainsChanged, 0);
}

namespace
{
/** What a host hears that reads as the user's edit: automation, gestures, a display update
    (42 in the interface; the free headers leave it unnumbered). */
std::atomic<int> editsHeard { 0 };

t_fstPtrInt listeningHost (AEffect*, int opcode, int, t_fstPtrInt, void*, float)
{
    if (opcode == audioMasterAutomate || opcode == audioMasterBeginEdit || opcode == audioMasterEndEdit || opcode == 42)
        ++editsHeard;

    return opcode == audioMasterVersion ? 2400 : 0;
}
} // namespace

// A host reopening a session hands the saved chunk back; nothing the plug-in says during
// or after that may read as an edit, or the host marks the session modified at once.
// Qtractor hands it over after setting the rate and block size and before resuming the
// effect; other hosts restore a running effect.
TEST_F (VstEntry, RestoringAChunkTellsTheHostOfNoEdit)
{
    struct Case
    {
        const char* when;
        bool restoreWhileSuspended;
    };

    for (const auto& c : { Case { "while the effect runs", false }, Case { "before the effect resumes, as Qtractor reopens a session", true } })
    {
        SCOPED_TRACE (c.when);
        auto entry = reinterpret_cast<AEffect* (*) (audioMasterCallback)> (dlsym (module, "VSTPluginMain"));
        AEffect* listened = entry (listeningHost);
        ASSERT_NE (listened, nullptr);
        auto call = [listened] (int opcode, int index = 0, t_fstPtrInt value = 0, void* ptr = nullptr, float opt = 0.0f)
        { return listened->dispatcher (listened, opcode, index, value, ptr, opt); };
        call (effOpen);
        call (effSetSampleRate, 0, 0, nullptr, 48000.0f);
        call (effSetBlockSize, 0, 64);
        call (effMainsChanged, 0, 1);

        // The saved session: a few values away from their defaults, set as a host sets them.
        for (int index : { 0, 7, 18, 21 })
            listened->setParameter (listened, index, 0.3f);

        void* chunk = nullptr;
        const auto size = call (effGetChunk, 0, 0, &chunk);
        ASSERT_GT (size, 8);
        const std::vector<char> saved (static_cast<const char*> (chunk), static_cast<const char*> (chunk) + size);

        for (int index : { 0, 7, 18, 21 })
            listened->setParameter (listened, index, 0.9f);

        if (c.restoreWhileSuspended)
            call (effMainsChanged, 0, 0);

        editsHeard = 0;
        call (effSetChunk, 0, (t_fstPtrInt) saved.size(), (void*) saved.data());

        if (c.restoreWhileSuspended)
            call (effMainsChanged, 0, 1);

        // Blocks and idle calls after it, and time for anything sent later on the plug-in's
        // own message thread.
        float left[64] = {}, right[64] = {};
        float* channels[] = { left, right };
        for (int block = 0; block < 20; ++block)
        {
            listened->processReplacing (listened, channels, channels, 64);
            call (effEditIdle);
            std::this_thread::sleep_for (std::chrono::milliseconds (10));
        }

        EXPECT_EQ (editsHeard.load(), 0);
        for (int index : { 0, 7, 18, 21 })
            EXPECT_FLOAT_EQ (listened->getParameter (listened, index), 0.3f) << "the chunk was restored";

        call (effMainsChanged, 0, 0);
        call (effClose);
    }
}
