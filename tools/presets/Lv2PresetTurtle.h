#pragma once

#include "PresetDescription.h"
#include <string>
#include <vector>

/** The factory presets as LV2 presets of the plug-in's bundle, which lilv-based hosts
    list in their own preset menu.

    presets.ttl holds each preset: its label and its state, the plug-in's state property
    (the JUCE LV2 wrapper's "<plug-in URI>:StateString", an atom:String of the payload in
    JUCE's base64) holding the preset payload. The manifest entries name each preset for
    the host's discovery and point it at presets.ttl; they are appended to the bundle's
    manifest.ttl. */
class Lv2PresetTurtle
{
public:
    static constexpr const char* presetsFileName = "presets.ttl";

    /** Throws RenderError when two presets would get the same URI. */
    Lv2PresetTurtle (const std::vector<PresetDescription>& presets, const std::string& pluginUri);

    std::string presetsFile() const;
    std::string manifestEntries() const;

    /** The preset's URI: the plug-in's, then ":preset/" and the name in lower case with
        every run of other characters than ASCII letters and digits as one '-'. */
    static std::string presetUri (const std::string& pluginUri, const std::string& presetName);

    /** The text as a Turtle string literal, quotes included. */
    static std::string quoted (const std::string& text);

private:
    std::vector<PresetDescription> presets;
    std::string pluginUri;
};
