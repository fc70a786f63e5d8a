/*
 * Turns a list of presets into the Turtle text of an LV2 presets file and of manifest entries
 * pointing at it, deriving each preset's URI from the plug-in URI and a slug of its name and
 * embedding each preset's payload as base64.
 */
#include "Lv2PresetTurtle.h"
#include "HostPresetPayload.h"
#include "RenderError.h"
#include <set>

namespace
{
const char* const presetsPrefixes = "@prefix lv2:   <http://lv2plug.in/ns/lv2core#> .\n"
                                    "@prefix pset:  <http://lv2plug.in/ns/ext/presets#> .\n"
                                    "@prefix rdfs:  <http://www.w3.org/2000/01/rdf-schema#> .\n"
                                    "@prefix state: <http://lv2plug.in/ns/ext/state#> .\n";
} // namespace

Lv2PresetTurtle::Lv2PresetTurtle (const std::vector<PresetDescription>& presetsToWrite, const std::string& uri)
    : presets (presetsToWrite), pluginUri (uri)
{
    // Slugs collapse names, so "Warm Pad" and "warm-pad!" both give ":preset/warm-pad"; such a
    // clash is refused here, before any text is produced.
    std::set<std::string> uris;

    for (const auto& preset : presets)
        if (! uris.insert (presetUri (pluginUri, preset.name)).second)
            throw RenderError ("two presets share the LV2 preset URI " + presetUri (pluginUri, preset.name) + " ('" + preset.name + "')");
}

std::string Lv2PresetTurtle::presetUri (const std::string& uri, const std::string& presetName)
{
    std::string slug;

    for (const char c : presetName)
    {
        // Bytes outside ASCII letters and digits, including each byte of a UTF-8 character, count
        // as separators.
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
            slug += c;
        else if (c >= 'A' && c <= 'Z')
            slug += (char) (c - 'A' + 'a');
        else if (! slug.empty() && slug.back() != '-')
            slug += '-';
    }

    // Trailing separators are dropped; a name with no letter or digit gives a URI ending in
    // ":preset/".
    while (! slug.empty() && slug.back() == '-')
        slug.pop_back();

    return uri + ":preset/" + slug;
}

std::string Lv2PresetTurtle::quoted (const std::string& text)
{
    std::string out = "\"";

    for (const char c : text)
    {
        // Only backslash, double quote, newline, carriage return and tab are escaped; every other
        // byte is copied unchanged.
        switch (c)
        {
            case '\\':
                out += "\\\\";
                break;
            case '"':
                out += "\\\"";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                out += c;
        }
    }

    return out + "\"";
}

std::string Lv2PresetTurtle::presetsFile() const
{
    // The prefixes declared first are the ones each preset block below uses.
    std::string ttl = presetsPrefixes;

    for (const auto& preset : presets)
    {
        // A plain literal: lilv hands it to the plug-in as an atom:String, the only type
        // JUCE's wrapper restores.
        const auto payload = HostPresetPayload::of (preset).toBase64Encoding().toStdString();

        ttl += "\n<" + presetUri (pluginUri, preset.name) + ">\n"
               + "\ta pset:Preset ;\n"
               + "\tlv2:appliesTo <" + pluginUri + "> ;\n"
               + "\trdfs:label " + quoted (preset.name) + " ;\n"
               + "\tstate:state [\n"
               + "\t\t<" + pluginUri + ":StateString> " + quoted (payload) + "\n"
               + "\t] .\n";
    }

    return ttl;
}

std::string Lv2PresetTurtle::manifestEntries() const
{
    // Full IRIs: the entries do not depend on the prefixes the manifest declares.
    std::string ttl;

    // Each entry's seeAlso names presets.ttl relative to the manifest, so the host finds the state
    // beside it.
    for (const auto& preset : presets)
        ttl += "\n<" + presetUri (pluginUri, preset.name) + ">\n"
               + "\ta <http://lv2plug.in/ns/ext/presets#Preset> ;\n"
               + "\t<http://lv2plug.in/ns/lv2core#appliesTo> <" + pluginUri + "> ;\n"
               + "\t<http://www.w3.org/2000/01/rdf-schema#label> " + quoted (preset.name) + " ;\n"
               + "\t<http://www.w3.org/2000/01/rdf-schema#seeAlso> <" + presetsFileName + "> .\n";

    return ttl;
}
