/*
 * Checks how the processor shows its parameter table to hosts through the JUCE parameter tree. The
 * flat parameter list and the tree's flattened list must match the table row for row, and the
 * groups must follow the modules. groupPath turns the chain of groups holding a parameter into one
 * slash-joined string that the cases compare against. collectGroupIds walks every subgroup so that
 * group IDs can be checked for repeats and counted. Each test builds its own processor, so no
 * state passes between them.
 */
#include "params/ParameterTable.h"
#include "plugin/MorvantaAudioProcessor.h"
#include <gtest/gtest.h>
#include <set>

namespace
{
/** The names of the groups a parameter sits in, outermost first: "Modulation/Filter 1". */
juce::String groupPath (const juce::AudioProcessor& p, const juce::AudioProcessorParameter* param)
{
    juce::StringArray names;

    // getGroupsForParameter takes a non-const pointer, so the const is cast away; the parameter is
    // only looked up here and never changed.
    for (const auto* group : p.getParameterTree().getGroupsForParameter (const_cast<juce::AudioProcessorParameter*> (param)))
        names.add (group->getName());

    return names.joinIntoString ("/");
}

// Depth-first, this adds the ID of every group below the given one but never the given group's
// own, and a multiset keeps repeats so the caller can detect them.
void collectGroupIds (const juce::AudioProcessorParameterGroup& group, std::multiset<juce::String>& ids)
{
    // getSubgroups (false) yields direct children only; the recursion does the descent, so each
    // group is inserted exactly once.
    for (const auto* child : group.getSubgroups (false))
    {
        ids.insert (child->getID());
        collectGroupIds (*child, ids);
    }
}
} // namespace

// Grouping must not renumber anything: for every row i, the flat list, the tree order, the
// parameter's own index, its ID and its name all come from table row i.
TEST (HostParameterGroups, KeepTheTablesIdsAndOrder)
{
    MorvantaAudioProcessor p;
    const auto& flat = p.getParameters();
    // getParameters (true) flattens the tree recursively in tree order, so equal pointers at each
    // index prove that tree order is the table's order.
    const auto fromTree = p.getParameterTree().getParameters (true);
    // Asserted rather than expected, so the loop below never indexes past a shorter list.
    ASSERT_EQ (flat.size(), ParameterTable::numParameters);
    ASSERT_EQ (fromTree.size(), ParameterTable::numParameters);

    for (int i = 0; i < ParameterTable::numParameters; ++i)
    {
        // Only parameters with an ID can report one; a null here ends the test, because ASSERT
        // returns from the test body.
        auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (flat[i]);
        ASSERT_NE (withId, nullptr) << i;
        EXPECT_EQ (withId->getParameterID(), juce::String (ParameterTable::spec (i).name)) << i;
        EXPECT_EQ (flat[i]->getParameterIndex(), i);
        EXPECT_EQ (fromTree[i], flat[i]) << i;
        EXPECT_EQ (p.getParameterName (i), juce::String (ParameterTable::spec (i).name)) << i;
    }
}

TEST (HostParameterGroups, GroupEveryRowUnderItsModule)
{
    MorvantaAudioProcessor p;

    juce::StringArray topLevel;
    // Direct children of the root only, in the order they were added; the expected string fixes
    // both the names and their order, with the two sections last.
    for (const auto* group : p.getParameterTree().getSubgroups (false))
        topLevel.add (group->getName());

    EXPECT_EQ (topLevel.joinIntoString (", "),
               "Buffer 1, Buffer 2, Filter 1, Filter 2, Crusher 1, Crusher 2, Output, LFO 1, LFO 2, LFO 3, LFO 4, "
               "Mixer 1, Mixer 2, Mixer 3, Mixer 4, Multiplier 1, Multiplier 2, Modulation, Inputs");

    struct Case
    {
        int index;
        const char* path;
    };

    // Plain rows sit under their module; modulation rows sit under "Modulation/" plus the module
    // of the row they modulate; input rows sit under "Inputs/" plus their module.
    const Case cases[] = {
        { ParamIndex::Buffer1_Size, "Buffer 1" },
        { ParamIndex::Filter1_Resonance, "Filter 1" },
        { ParamIndex::Crusher1_Bits, "Crusher 1" },
        { ParamIndex::Dry_Wet, "Output" },
        { ParamIndex::Global_Gain, "Output" },
        { ParamIndex::lfoWave (0), "LFO 1" },
        { ParamIndex::lfoSyncedRate (3), "LFO 4" },
        { ParamIndex::mixerMix (3), "Mixer 4" },
        { ParamIndex::Multiplier2_SourceB, "Multiplier 2" },
        { ParameterTable::modulationSourceIndex (ModRouting (0)), "Modulation/Buffer 1" },
        { ParameterTable::modulationDepthIndex (ModRouting (18)), "Modulation/Output" }, // Dry_Wet's slot
        { ParameterTable::modulationSourceIndex (ModRouting (19)), "Modulation/LFO 1" }, // LFO1_Wave's slot
        { ParameterTable::modulationDepthIndex (ModRouting (30)), "Modulation/Mixer 4" },
        { ParamIndex::Buffer1_InputSrc, "Inputs/Buffer 1" },
        { ParamIndex::Crusher2_InputLevel, "Inputs/Crusher 2" },
        { ParamIndex::Dry_Wet_InputSrc, "Inputs/Output" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (groupPath (p, p.getParameters()[c.index]), c.path) << ParameterTable::spec (c.index).name;

    // Every parameter sits in a group named after its own module.
    for (int i = 0; i < ParameterTable::numParameters; ++i)
        EXPECT_TRUE (groupPath (p, p.getParameters()[i]).endsWith (ParameterTable::spec (i).module)) << i;

    // VST3 numbers its units from the group IDs, which must therefore differ in the whole tree.
    std::multiset<juce::String> ids;
    collectGroupIds (p.getParameterTree(), ids);
    // A set built from the same IDs drops repeats, so the two sizes are equal only when no ID
    // occurs twice.
    EXPECT_EQ (ids.size(), std::set<juce::String> (ids.begin(), ids.end()).size());
    // That makes 41 groups; the root is not counted, because collectGroupIds never inserts the
    // group it starts from.
    EXPECT_EQ (ids.size(), 17u + 2u + 15u + 7u); // modules, the two sections, modulated modules, modules with an input
}
