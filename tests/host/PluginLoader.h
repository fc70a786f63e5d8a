#pragma once

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>
#include <optional>

/** One plug-in format and where its bundle lies in the build tree. */
struct FormatCase
{
    const char* formatName;
    const char* path;
};

/** VST3, LV2 and VST (2.4), as built. */
extern const FormatCase builtFormats[3];

/** Adds the format to the manager and describes our plug-in in it, found by its identity
    (the LV2 URI; for VST3 and VST the one effect of the bundle, checked by name, vendor
    and for VST the unique ID); empty with a message in error when it cannot be found.

    The environment variables MORVANTA_HOST_TEST_VST3 (the .vst3 bundle),
    MORVANTA_HOST_TEST_LV2 (the .lv2 bundle) and MORVANTA_HOST_TEST_VST (the .so) load
    another copy instead of the build's, for example an installed one. */
std::optional<juce::PluginDescription> describeBuiltPlugin (juce::AudioPluginFormatManager& manager, const FormatCase& format, juce::String& error);

/** The shared object the format case loads, with every link resolved. */
juce::File moduleFileOf (const FormatCase& format);

/** Whether the process has this file mapped, that is has loaded it as a module. */
bool isModuleLoaded (const juce::File& module);

/** googletest's name for a format case. */
std::string formatCaseName (const ::testing::TestParamInfo<FormatCase>& info);
