#include "PresetDescription.h"
#include "params/ParameterTable.h"
#include <gtest/gtest.h>
#include <regex>

TEST (PresetDescription, WritesThePresetFileFormat)
{
    PresetDescription preset;
    std::string error;
    ASSERT_TRUE (PresetDescription::parse ("# a comment\nname: Cats & \"Dogs\"\n\nMixer1_SourceA = LFO 1\r\nDry_Wet = 100\n", preset, error)) << error;

    const auto text = preset.toPresetFile();
    EXPECT_EQ (text.rfind ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n \r\n<MORVANTA_PRESET PresetName=\"Cats &amp; &quot;Dogs&quot;\" Buffer1_Size=\"0.14914915\" Buffer1_Repeats=\"0.125491157\" Buffer1_Ratio=\"0.75\" ", 0), 0u) << text.substr (0, 300);
    EXPECT_NE (text.find (" Mixer1_SourceA=\"0.470588237\""), std::string::npos); // 8 / 17
    EXPECT_NE (text.find (" Dry_Wet=\"1\""), std::string::npos);

    // One value attribute per parameter, on the root element's single line.
    const std::regex attribute (" [A-Za-z0-9_]+=\"[-0-9.e]+\"");
    const auto root = text.substr (text.find ("<MORVANTA_PRESET"));
    const auto count = std::distance (std::sregex_iterator (root.begin(), root.end(), attribute), std::sregex_iterator());
    EXPECT_EQ (count, ParameterTable::numParameters);
    EXPECT_EQ (std::count (text.begin(), text.end(), '\n'), 4);
}

TEST (PresetDescription, RefusesBadDescriptionsWithTheLine)
{
    struct Case
    {
        const char* text;
        const char* expectedInError;
    };

    const Case cases[] = {
        { "name: X\nDry_Wet 100\n", "line 2: expected NAME = VALUE" },
        { "name: X\n\nDry_Wett = 100\n", "line 3: unknown parameter" },
        { "name: X\nDry_Wet = 101\n", "line 2: Dry_Wet: 101 is outside" },
        { "Dry_Wet = 50\n", "no 'name:' line" },
        { "name: a/b\n", "file name" },
    };

    for (const auto& c : cases)
    {
        PresetDescription preset;
        std::string error;
        EXPECT_FALSE (PresetDescription::parse (c.text, preset, error)) << c.text;
        EXPECT_NE (error.find (c.expectedInError), std::string::npos) << c.text << " gave: " << error;
    }
}
