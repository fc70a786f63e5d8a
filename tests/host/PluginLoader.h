#pragma once

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>
#include <optional>

/** One built plug-in format and where its bundle lies in the build tree. */
struct FormatCase
{
    const char* formatName;
    const char* path;
};

/** VST3, LV2 and VST (2.4), as built. */
extern const FormatCase builtFormats[3];

/** Adds the format to the manager and describes the built plug-in; empty with a
    message in error when it cannot be found. */
std::optional<juce::PluginDescription> describeBuiltPlugin (juce::AudioPluginFormatManager& manager, const FormatCase& format, juce::String& error);

/** googletest's name for a format case. */
std::string formatCaseName (const ::testing::TestParamInfo<FormatCase>& info);
