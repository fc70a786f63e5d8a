// Loads the built LV2 module and talks to its descriptor as an LV2 host does: the
// features and options at instantiation, the ports, the runs, the state interface.

#include "../../src/params/ParameterTable.h"
#include "StepValues.h"
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <functional>
#include <gtest/gtest.h>
#include <lv2/atom/forge.h>
#include <lv2/atom/util.h>
#include <lv2/buf-size/buf-size.h>
#include <lv2/core/lv2.h>
#include <lv2/options/options.h>
#include <lv2/patch/patch.h>
#include <lv2/state/state.h>
#include <lv2/urid/urid.h>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace
{
/** The host's URID map: every URI it has been asked for, numbered from 1. */
struct UridMap
{
    // The URI at index i has the number i + 1, so this map never hands out 0.
    std::vector<std::string> uris;
    // The handle is this object's address, so a UridMap must stay where it is while a plug-in
    // holds this feature.
    LV2_URID_Map feature { this, map };

    // A linear search: for example, "a" then "b" get 1 and 2, and asking for "a" again returns 1
    // rather than adding it a second time.
    static LV2_URID map (LV2_URID_Map_Handle handle, const char* uri)
    {
        auto& uris = static_cast<UridMap*> (handle)->uris;

        for (size_t i = 0; i < uris.size(); ++i)
            if (uris[i] == uri)
                return (LV2_URID) (i + 1);

        uris.emplace_back (uri);
        return (LV2_URID) uris.size();
    }

    LV2_URID operator() (const char* uri) { return map (this, uri); }
    // Only numbers this map has returned may be passed here; the URI is read from index urid - 1.
    const std::string& unmap (LV2_URID urid) const { return uris[urid - 1]; }
};

/** How a host passes the block lengths, or leaves them out. */
enum class Lengths
{
    int32,
    int64TypedInt, // Audacity: atom:Int with the size of an int64
    int64TypedLong,
    int32TypedLong,
    noLengths,
    // Unlike noLengths, which still passes the options feature with only the sequence size in it,
    // this leaves the options feature out of the features altogether.
    noOptionsFeature,
    // The 8-byte value is given a size of 2, which matches neither a 32-bit nor a 64-bit width;
    // the test expects instantiation to fail.
    unreadableSize,
    negative,
    zero, // JUCE's own host, which prepares the plug-in later
};

// For example, "Filter1_Cutoff" becomes the plug-in's URI, then a colon, then "Filter1_Cutoff".
std::string parameterUri (const std::string& name)
{
    return std::string (MORVANTA_LV2_URI) + ":" + name;
}

/** JUCE's base64 form of a memory block: the byte count, a dot, then six bits a
    character from its own table, least significant bits first. */
std::vector<unsigned char> fromJuceBase64 (const std::string& text)
{
    const auto dot = text.find ('.');
    const size_t size = (size_t) std::strtoul (text.substr (0, dot).c_str(), nullptr, 10);
    static const std::string table = ".ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+";
    // The bytes start at zero, so the loop below only has to OR in the bits that are set.
    std::vector<unsigned char> bytes (size, 0);
    size_t bit = 0;

    // Each character supplies the next six bits, and the loop ends once size × 8 bits are filled.
    // For size 2 (16 bits), three characters cover bits 0–5, 6–11 and 12–17, and the inner loop
    // drops the third character's top two bits.
    for (size_t i = dot + 1; i < text.size() && bit < size * 8; ++i, bit += 6)
    {
        const auto value = table.find (text[i]);

        for (size_t b = 0; b < 6 && bit + b < size * 8; ++b)
            if ((value >> b) & 1)
                bytes[(bit + b) / 8] |= (unsigned char) (1 << ((bit + b) % 8));
    }

    return bytes;
}

class Lv2Instance
{
public:
    // Loads the module and instantiates its first plug-in at 48 kHz, passing the block lengths in
    // the form that `lengths` names. If any step fails, descriptor or handle stays null, and the
    // tests check those two fields.
    Lv2Instance (UridMap& m, Lengths lengths) : map (m)
    {
        // RTLD_NOW resolves every symbol at load, so a module that cannot link fails here with a
        // null module.
        module = dlopen (MORVANTA_LV2_BINARY, RTLD_NOW | RTLD_LOCAL);

        if (module == nullptr)
            return;

        auto entry = reinterpret_cast<const LV2_Descriptor* (*) (uint32_t)> (dlsym (module, "lv2_descriptor"));
        descriptor = entry != nullptr ? entry (0) : nullptr;

        if (descriptor == nullptr)
            return;

        const LV2_URID atomInt = map (LV2_ATOM__Int), atomLong = map (LV2_ATOM__Long);
        // The values point at members, which are initialised before this body runs, so they
        // outlive the options vector built here.
        const auto length = [&] (const char* key, const void* value, uint32_t size, LV2_URID type)
        {
            return LV2_Options_Option { LV2_OPTIONS_INSTANCE, 0, map (key), size, type, value };
        };

        std::vector<LV2_Options_Option> options;

        // The minimum, maximum and nominal lengths all get the same encoding, so each case differs
        // only in how the value is written.
        for (const char* key : { LV2_BUF_SIZE__minBlockLength, LV2_BUF_SIZE__maxBlockLength, LV2_BUF_SIZE__nominalBlockLength })
        {
            switch (lengths)
            {
                case Lengths::int32:
                    options.push_back (length (key, &length32, 4, atomInt));
                    break;
                case Lengths::int64TypedInt:
                    // Here only the size, 8, tells the value's width, since the type claims
                    // atom:Int; the cases list expects this to instantiate.
                    options.push_back (length (key, &length64, 8, atomInt));
                    break;
                case Lengths::int64TypedLong:
                    options.push_back (length (key, &length64, 8, atomLong));
                    break;
                case Lengths::int32TypedLong:
                    options.push_back (length (key, &length32, 4, atomLong));
                    break;
                case Lengths::unreadableSize:
                    options.push_back (length (key, &length64, 2, atomInt));
                    break;
                case Lengths::negative:
                    options.push_back (length (key, &negative, 4, atomInt));
                    break;
                case Lengths::zero:
                    options.push_back (length (key, &zero, 4, atomInt));
                    break;
                case Lengths::noLengths:
                case Lengths::noOptionsFeature:
                    break;
            }
        }

        // Another option the host passes along, which must reach the plug-in untouched.
        options.push_back ({ LV2_OPTIONS_INSTANCE, 0, map (LV2_BUF_SIZE__sequenceSize), 4, atomInt, &sequenceSize });
        // The all-zero entry ends the options array, as the LV2 options feature requires.
        options.push_back ({ LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr });

        const LV2_Feature mapFeature { LV2_URID__map, &map.feature };
        const LV2_Feature bounded { LV2_BUF_SIZE__boundedBlockLength, nullptr };
        const LV2_Feature optionsFeature { LV2_OPTIONS__options, options.data() };
        std::vector<const LV2_Feature*> features { &mapFeature, &bounded };

        // noOptionsFeature leaves out the whole feature, not just the lengths inside it.
        if (lengths != Lengths::noOptionsFeature)
            features.push_back (&optionsFeature);

        // The features list is null-terminated.
        features.push_back (nullptr);
        // The options, the feature structs and this vector are locals of the constructor, so they
        // are valid only for the length of the instantiate call.
        handle = descriptor->instantiate (descriptor, 48000.0, MORVANTA_LV2_BUNDLE, features.data());
    }

    ~Lv2Instance()
    {
        // cleanup must come before dlclose, because the plug-in's code lives in the module.
        if (handle != nullptr)
            descriptor->cleanup (handle);

        if (module != nullptr)
            dlclose (module);
    }

    /** Runs the instance for a block; the events forged by addEvents go in at its start.
        Returns the patch:Set messages the plug-in sent, property URI to value. */
    std::map<std::string, float> run (uint32_t numSamples, const std::function<void (LV2_Atom_Forge&)>& addEvents = {})
    {
        // Constant non-zero inputs give the plug-in a signal to process, not silence.
        std::vector<float> in (numSamples, 0.25f), inR (numSamples, -0.25f), out (numSamples), outR (numSamples);
        float latency = 0.0f, freeWheeling = 0.0f, enabled = 1.0f;

        LV2_Atom_Forge forge;
        lv2_atom_forge_init (&forge, &map.feature);
        lv2_atom_forge_set_buffer (&forge, inputEvents.data(), inputEvents.size());
        LV2_Atom_Forge_Frame sequence;
        // A unit of 0 makes event times audio frames; forgeSet stamps each event at frame 0.
        lv2_atom_forge_sequence_head (&forge, &sequence, 0);

        if (addEvents)
            addEvents (forge);

        lv2_atom_forge_pop (&forge, &sequence);

        auto* output = reinterpret_cast<LV2_Atom_Sequence*> (outputEvents.data());
        // By the LV2 convention for output atom ports, the host fills in the buffer's capacity and
        // the Chunk type so the plug-in knows how much room it has.
        output->atom.size = (uint32_t) (outputEvents.size() - sizeof (LV2_Atom));
        output->atom.type = map (LV2_ATOM__Chunk);

        // Each pointer goes to the port whose index is its position in the array, 0 to 8.
        void* ports[] = { in.data(), inR.data(), out.data(), outR.data(), inputEvents.data(), output, &latency, &freeWheeling, &enabled };

        // The ports are connected again on every run, because the audio buffers and control values
        // are locals of this call.
        for (uint32_t p = 0; p < 9; ++p)
            descriptor->connect_port (handle, p, ports[p]);

        descriptor->run (handle, numSamples);

        std::map<std::string, float> reported;
        const LV2_URID patchSet = map (LV2_PATCH__Set), property = map (LV2_PATCH__property), value = map (LV2_PATCH__value);

        LV2_ATOM_SEQUENCE_FOREACH (output, event)
        {
            const auto* object = reinterpret_cast<const LV2_Atom_Object*> (&event->body);

            if (object->body.otype != patchSet)
                continue;

            const LV2_Atom* key = nullptr;
            const LV2_Atom* number = nullptr;
            lv2_atom_object_get (object, property, &key, value, &number, 0);

            // Only Float values are recorded; if a later message sets the same property, its value
            // overwrites the earlier one in the map.
            if (key != nullptr && number != nullptr && number->type == map (LV2_ATOM__Float))
                reported[map.unmap (((const LV2_Atom_URID*) key)->body)] = ((const LV2_Atom_Float*) number)->body;
        }

        // Only the left output is checked for non-finite samples.
        for (auto sample : out)
            EXPECT_TRUE (std::isfinite (sample));

        return reported;
    }

    /** The instance's saved state: every parameter's normalised value, by name. */
    std::map<std::string, float> savedValues()
    {
        // The first 8 bytes of the decoded block come before the XML text and are skipped.
        const auto chunk = fromJuceBase64 (savedState().c_str());
        const std::string xml (chunk.begin() + 8, chunk.end());
        std::map<std::string, float> values;

        for (const auto& spec : ParameterTable::specs())
        {
            // Each value is looked for as an attribute ` name="…"`. The number starts name.size()
            // + 3 characters after the match, for the space, the equals sign and the quote; for
            // example, for "Dry_Wet" (7 characters) it starts 10 characters in. A name that is not
            // found is left out of the map.
            const auto at = xml.find (" " + spec.name + "=\"");

            if (at != std::string::npos)
                values[spec.name] = std::strtof (xml.c_str() + at + spec.name.size() + 3, nullptr);
        }

        return values;
    }

    /** The instance's saved state string, as a host stores it. */
    std::string savedState()
    {
        const auto* state = static_cast<const LV2_State_Interface*> (descriptor->extension_data (LV2_STATE__interface));
        std::string saved;
        // The lambda captures nothing, so it converts to the function pointer the interface takes.
        // It ignores the key, so if several properties are stored, only the last one's value
        // survives.
        const auto store = [] (LV2_State_Handle h, uint32_t, const void* value, size_t size, uint32_t, uint32_t) -> LV2_State_Status
        {
            static_cast<std::string*> (h)->assign (static_cast<const char*> (value), size);
            return LV2_STATE_SUCCESS;
        };
        state->save (handle, store, &saved, LV2_STATE_IS_POD, nullptr);
        return saved;
    }

    /** Restores a saved state string as a host does when it reopens a session. */
    void restore (const std::string& saved)
    {
        const auto* state = static_cast<const LV2_State_Interface*> (descriptor->extension_data (LV2_STATE__interface));
        // Bundles the text and the map so that both can pass through the single handle pointer the
        // retrieve callback gets.
        struct Stored
        {
            const std::string& text;
            UridMap& map;
        } stored { saved, map };

        const auto retrieve = [] (LV2_State_Handle h, uint32_t key, size_t* size, uint32_t* type, uint32_t* flags) -> const void*
        {
            auto& from = *static_cast<Stored*> (h);
            const auto& uri = from.map.unmap (key);

            // Any key whose URI ends in "StateString", which is 11 characters long, gets the saved
            // string; every other key gets null.
            if (uri.size() < 11 || uri.compare (uri.size() - 11, 11, "StateString") != 0)
                return nullptr;

            *size = from.text.size();
            *type = from.map (LV2_ATOM__String);
            *flags = LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE;
            return from.text.data();
        };
        state->restore (handle, retrieve, &stored, 0, nullptr);
    }

    void* module = nullptr;
    const LV2_Descriptor* descriptor = nullptr;
    LV2_Handle handle = nullptr;

private:
    UridMap& map;
    // The options given at instantiation point at these values.
    int32_t length32 = 512, negative = -512, zero = 0, sequenceSize = 65536;
    int64_t length64 = 512;
    alignas (8) std::vector<uint8_t> inputEvents = std::vector<uint8_t> (1 << 16);
    alignas (8) std::vector<uint8_t> outputEvents = std::vector<uint8_t> (1 << 16);
};

// Forges one patch:Set at frame 0, whose property is the parameter's URID and whose value is a
// float; events forged one after another keep their order.
void forgeSet (LV2_Atom_Forge& forge, UridMap& map, const std::string& name, float value)
{
    LV2_Atom_Forge_Frame frame;
    lv2_atom_forge_frame_time (&forge, 0);
    lv2_atom_forge_object (&forge, &frame, 0, map (LV2_PATCH__Set));
    lv2_atom_forge_key (&forge, map (LV2_PATCH__property));
    lv2_atom_forge_urid (&forge, map (parameterUri (name).c_str()));
    lv2_atom_forge_key (&forge, map (LV2_PATCH__value));
    lv2_atom_forge_float (&forge, value);
    lv2_atom_forge_pop (&forge, &frame);
}
} // namespace

TEST (Lv2Descriptor, InstantiatesWithTheBlockLengthsAsHostsPassThem)
{
    struct Case
    {
        Lengths lengths;
        bool instantiates;
        const char* what;
    };

    const Case cases[] = {
        { Lengths::int32, true, "32-bit atom:Int" },
        { Lengths::int64TypedInt, true, "8-byte values typed atom:Int (Audacity)" },
        { Lengths::int64TypedLong, true, "atom:Long" },
        { Lengths::int32TypedLong, true, "4-byte values typed atom:Long" },
        { Lengths::noLengths, true, "no block lengths among the options" },
        { Lengths::noOptionsFeature, true, "no options at all" },
        { Lengths::zero, true, "lengths of 0 (JUCE's host)" },
        { Lengths::unreadableSize, false, "2-byte integers" },
        { Lengths::negative, false, "a negative length" },
    };

    for (const auto& c : cases)
    {
        UridMap map;
        // Each case gets a fresh map and instance, so no URIDs or state carry over from one case
        // to the next.
        Lv2Instance instance (map, c.lengths);
        // ASSERT stops the whole test, since without a descriptor none of the cases can run.
        ASSERT_NE (instance.descriptor, nullptr) << dlerror();
        EXPECT_EQ (instance.handle != nullptr, c.instantiates) << c.what;

        if (instance.handle != nullptr)
        {
            // First a run of 512, the stated maximum. Then, for the cases that state no usable
            // maximum, a run of 8192; for the others, a run of 256, within the bounds.
            instance.run (512);
            // Without a stated maximum, a longer run still goes through.
            instance.run (c.lengths == Lengths::noLengths || c.lengths == Lengths::noOptionsFeature || c.lengths == Lengths::zero ? 8192 : 256);
        }
    }
}

TEST (Lv2Descriptor, ANewInstanceReportsEveryValueAtItsFirstRunOnly)
{
    // A host that shows the plug-in's properties knows their values only from the
    // plug-in's patch:Set messages.
    UridMap map;
    Lv2Instance instance (map, Lengths::int32);
    ASSERT_NE (instance.handle, nullptr);

    const auto first = instance.run (64);
    // The map's keys are unique, so this size check also rules out any property reported beyond
    // the parameters.
    EXPECT_EQ (first.size(), (size_t) ParameterTable::numParameters);

    for (int i = 0; i < ParameterTable::numParameters; ++i)
    {
        const auto& spec = ParameterTable::spec (i);
        const auto reported = first.find (parameterUri (spec.name));
        ASSERT_NE (reported, first.end()) << spec.name;
        // The value is compared exactly, not within a tolerance.
        EXPECT_EQ (reported->second, defaultValueOf (i)) << spec.name;
    }

    EXPECT_TRUE (instance.run (64).empty()) << "later runs report changes only";

    const auto changed = instance.run (64, [&] (LV2_Atom_Forge& forge)
                                       { forgeSet (forge, map, "Filter1_Cutoff", 0.5f); });
    // The run's map comes back empty, so a host-set value is not echoed back and nothing else is
    // reported either.
    EXPECT_TRUE (changed.empty()) << "a value the host set is not echoed back";
}

TEST (Lv2Descriptor, EveryStateRestoreReportsEveryRestoredValueAtTheNextRun)
{
    // A host reopening a session restores the state into a running instance; its view
    // knows the restored values only from the plug-in's patch:Set messages.
    UridMap map;
    Lv2Instance instance (map, Lengths::int32);
    ASSERT_NE (instance.handle, nullptr);
    // The first run takes in the initial full report, so later runs show only what follows it.
    instance.run (64);

    const std::map<std::string, float> moved { { "Filter1_Cutoff", 0.25f }, { "Dry_Wet", 0.75f }, { "LFO1_Sync", 1.0f } };
    instance.run (64, [&] (LV2_Atom_Forge& forge)
                  {
                      for (const auto& [name, value] : moved)
                          forgeSet (forge, map, name, value); });
    instance.run (64);
    const auto saved = instance.savedState();

    // Back to the defaults, then the saved state again, twice over.
    instance.run (64, [&] (LV2_Atom_Forge& forge)
                  {
                      for (const auto& [name, value] : moved)
                          forgeSet (forge, map, name, defaultValueOf (ParameterTable::indexOf (name))); });
    instance.run (64);

    // The second restore brings back values the instance already holds, yet every value must still
    // be reported, not only the ones that changed.
    for (int restore = 0; restore < 2; ++restore)
    {
        SCOPED_TRACE (restore);
        instance.restore (saved);
        const auto reported = instance.run (64);
        EXPECT_EQ (reported.size(), (size_t) ParameterTable::numParameters);

        for (int i = 0; i < ParameterTable::numParameters; ++i)
        {
            const auto& name = ParameterTable::spec (i).name;
            const auto value = reported.find (parameterUri (name));
            ASSERT_NE (value, reported.end()) << name;
            // The parameters that were moved expect their moved values; every other parameter
            // expects its default.
            const auto expected = moved.count (name) > 0 ? moved.at (name) : defaultValueOf (i);
            EXPECT_FLOAT_EQ (value->second, expected) << name;
        }

        EXPECT_TRUE (instance.run (64).empty()) << "the runs after report changes only";
    }
}

TEST (Lv2Descriptor, SixDigitHostValuesSelectTheirOwnStep)
{
    // Every step of every stepped parameter, as a host stores it with six significant
    // digits and sets it again; the plug-in's saved state tells the step it took.
    UridMap map;
    Lv2Instance instance (map, Lengths::int32);
    ASSERT_NE (instance.handle, nullptr);
    instance.run (16);

    int failures = 0, roundTrips = 0;

    // One step of each parameter per run: round r sets the r-th step of each.
    for (const auto& batch : stepRounds())
    {
        // Each value is sent the way a host stores it, with six significant digits.
        instance.run (16, [&] (LV2_Atom_Forge& forge)
                      {
            for (const auto& s : batch)
                forgeSet (forge, map, s.name, throughSixDigits (s.value)); });

        const auto saved = instance.savedValues();

        for (const auto& s : batch)
        {
            ++roundTrips;

            // Only the first 10 failures are reported in detail; the rest are only counted.
            if (stepSelectedBy (s.index, saved.at (s.name)) != s.step && ++failures <= 10)
                ADD_FAILURE() << s.name << " step " << s.step << " sent as " << throughSixDigits (s.value) << " came back as step " << stepSelectedBy (s.index, saved.at (s.name));
        }
    }

    EXPECT_EQ (failures, 0) << "of " << roundTrips;
    // This guards against stepRounds yielding too few rounds for the test to mean anything.
    EXPECT_GT (roundTrips, 3000);
}

TEST (Lv2Descriptor, AHostValueFurtherBelowABoundaryStillTruncates)
{
    struct Case
    {
        const char* name;
        float value;
        int step;
    };

    // Mixer 1 Source A: step 6 ("Crusher 1") starts at 6/17.
    const Case cases[] = {
        { "Mixer1_SourceA", 0.352941f, 6 }, // a host's six digits: within the tolerance
        { "Mixer1_SourceA", 6.0f / 17.0f - 2.0e-6f, 5 }, // beyond it: the step below
        { "Mixer1_SourceA", 6.0f / 17.0f - 0.5e-6f, 6 },
        { "Buffer1_Size", 0.5f - 1.5e-6f, 500 }, // (1 + 0.5 × 999) = 500.5
        { "Buffer1_Size", 499.0f / 999.0f - 0.9e-6f, 500 },
        { "Buffer1_Size", 499.0f / 999.0f - 1.2e-6f, 499 },
        { "Global_Gain", 0.5f - 0.5e-6f, 0 }, // continuous: untouched
    };

    UridMap map;
    Lv2Instance instance (map, Lengths::int32);
    ASSERT_NE (instance.handle, nullptr);

    // Each case is one run followed by a read of the saved normalised value. Stepped parameters
    // are compared by the step they select, continuous ones by exact equality with the value sent.
    for (const auto& c : cases)
    {
        instance.run (16, [&] (LV2_Atom_Forge& forge)
                      { forgeSet (forge, map, c.name, c.value); });
        // at() throws if the saved state has no attribute for the name.
        const auto saved = instance.savedValues().at (c.name);
        const int index = ParameterTable::indexOf (c.name);

        if (ParameterTable::spec (index).isStepped())
            EXPECT_EQ (stepSelectedBy (index, saved), c.step) << c.name << " " << c.value;
        else
            EXPECT_EQ (saved, c.value) << c.name;
    }
}
