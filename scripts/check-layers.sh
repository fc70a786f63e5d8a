#!/usr/bin/env bash
# Fails when an #include goes up a layer or across to a sibling it must not use.
#
#   src/params  <  src/engine  <  src/presets, src/midi, tools/common  <  src/plugin  <  src/editor
#
# Each folder includes only itself and the folders below it; src/presets, src/midi and
# tools/common do not include each other. params, engine, midi and tools/common are built
# as plain C++ and include no JUCE header. The processor meets the editor only in its
# createEditor, in src/editor/CreateEditor.cpp. tools/ sits on src/plugin and tools/common
# (the screenshot tool, which pictures the editor, on src/editor too); bench/ sits on
# src/plugin. reference/, the per-sample model of the engine that the engine tests and the
# benchmarks compare with, sits on src/engine as plain C++, and nothing in src/ or tools/
# includes it. Tests include what they test: the engine and parameter tests stay JUCE-free
# like their code (the engine tests also use reference/), the persistence, MIDI and
# processor tests stay below the editor.
#
#   scripts/check-layers.sh              checks the tree
#   scripts/check-layers.sh --self-test  checks that planted offences of each kind are reported
set -euo pipefail
cd "$(dirname "$0")/.."

rules='
BEGIN {
    # What each layer may include besides itself.
    split("", allowed)
    allowed["params"] = ""
    allowed["engine"] = "params"
    allowed["presets"] = "params engine"
    allowed["midi"] = "params engine"
    allowed["common"] = "params engine"
    allowed["reference"] = "params engine"
    allowed["enginetests"] = "params engine reference"
    allowed["plugin"] = "params engine presets midi"
    allowed["editor"] = "params engine presets midi plugin"
    allowed["bench"] = "params engine presets midi plugin reference"
    allowed["tools"] = "params engine presets midi plugin common"
    allowed["screenshot"] = "params engine presets midi plugin common tools editor"
    allowed["tests"] = "params engine presets midi plugin editor common tools screenshot bench reference"
    plainCpp["params"] = plainCpp["engine"] = plainCpp["midi"] = plainCpp["common"] = 1
    plainCpp["reference"] = plainCpp["enginetests"] = 1
    names["common"] = "tools/common"
    names["tools"] = "tools"
    names["screenshot"] = "screenshot tool"
    names["enginetests"] = "engine tests"
}

function mayInclude(layer, target,    list, n, i) {
    if (layer == target || layer == "tests") return 1
    n = split(allowed[layer], list, " ")
    for (i = 1; i <= n; ++i) if (list[i] == target) return 1
    return 0
}

function named(layer) { return layer in names ? names[layer] : layer }

# The layer of a path in the tree, or nothing (test support, files outside the layers).
function pathLayer(path,    parts) {
    split(path, parts, "/")
    if (parts[1] == "src") return (parts[2] in allowed) ? parts[2] : ""
    if (parts[1] == "tools") return parts[2] == "common" ? "common" : (parts[2] == "screenshot" ? "screenshot" : "tools")
    if (parts[1] == "bench") return "bench"
    if (parts[1] == "reference") return "reference"
    return ""
}

# The layer whose rules a source file follows.
function fileLayer(file,    parts) {
    split(file, parts, "/")
    if (parts[1] == "tests") {
        if (parts[2] == "params") return parts[2]
        if (parts[2] == "engine") return "enginetests"
        if (parts[2] == "presets" || parts[2] == "midi" || parts[2] == "plugin" || parts[2] == "soak") return "plugin"
        return "tests"
    }
    return pathLayer(file)
}

# The path with "." and ".." steps resolved.
function normalise(path,    parts, n, i, out, k) {
    n = split(path, parts, "/")
    k = 0
    for (i = 1; i <= n; ++i) {
        if (parts[i] == "" || parts[i] == ".") continue
        if (parts[i] == ".." && k > 0 && out[k] != "..") { --k; continue }
        out[++k] = parts[i]
    }
    path = ""
    for (i = 1; i <= k; ++i) path = path (i > 1 ? "/" : "") out[i]
    return path
}

# The layer an include names: the file it finds beside the including file or on the
# include paths the targets use, else a src/ layer its path names.
function includeLayer(dir, name,    roots, n, i, path, parts) {
    n = split(dir " src tools/common tools/render tools/presets tests .", roots, " ")
    for (i = 1; i <= n; ++i) {
        path = normalise(roots[i] "/" name)
        if (path in exists) return pathLayer(path)
    }
    path = normalise(dir "/" name)
    if (path ~ /^(src|tools|bench|reference)\//) return pathLayer(path)
    split(name, parts, "/")
    if ((parts[1] in allowed) && parts[2] != "" && parts[1] != "tests") return parts[1]
    return ""
}

FNR == NR { exists[$0] = 1; next }

{
    colon = index($0, ":"); file = substr($0, 1, colon - 1); rest = substr($0, colon + 1)
    colon = index(rest, ":"); line = substr(rest, 1, colon - 1); text = substr(rest, colon + 1)

    layer = fileLayer(file)
    if (layer == "") next

    if (text ~ /include[[:space:]]*<juce_/) {
        if (layer in plainCpp) { print file ":" line ": the " named(layer) " layer is plain C++ and includes no JUCE header: " text; ++failures }
        next
    }

    if (! match(text, /"[^"]+"/)) next
    name = substr(text, RSTART + 1, RLENGTH - 2)
    dir = file; sub(/\/[^\/]*$/, "", dir)
    target = includeLayer(dir, name)

    if (target != "" && ! mayInclude(layer, target)) { print file ":" line ": the " named(layer) " layer must not include " named(target) ": " text; ++failures }
}

END {
    if (failures > 0) { print "check-layers: " failures " include(s) against the layers"; exit 1 }
    print "check-layers: every include follows the layers"
}'

check() { awk "$rules" <(find src tools tests bench reference -type f | LC_ALL=C sort) -; }

if [ "${1:-}" = "--self-test" ]; then
    # Each planted line must be reported, and the allowed ones must pass.
    planted=(
        'bench/Planted.cpp:1:#include "editor/MorvantaAudioProcessorEditor.h"'
        'tools/common/Planted.cpp:1:#include <juce_core/juce_core.h>'
        'tools/common/Planted.cpp:1:#include "presets/PresetFile.h"'
        'tools/common/Planted.cpp:1:#include "plugin/MorvantaAudioProcessor.h"'
        'tools/common/Planted.cpp:1:#include "../render/RenderError.h"'
        'src/presets/Planted.cpp:1:#include "../../tools/common/ParameterValue.h"'
        'src/plugin/Planted.cpp:1:#include "ParameterValue.h"'
        'src/midi/Planted.cpp:1:#include <juce_core/juce_core.h>'
        'src/midi/Planted.cpp:1:#include "../presets/PresetFile.h"'
        'src/engine/Planted.cpp:1:#include "presets/PresetFile.h"'
        'src/params/Planted.cpp:1:#include <juce_core/juce_core.h>'
        'src/plugin/Planted.cpp:1:#include "../editor/MorvantaAudioProcessorEditor.h"'
        'tests/presets/Planted.cpp:1:#include "editor/MorvantaAudioProcessorEditor.h"'
        'src/engine/Planted.cpp:1:#include "reference/ReferenceEngine.h"'
        'src/plugin/Planted.cpp:1:#include "../../reference/ReferenceEngine.h"'
        'tools/render/Planted.cpp:1:#include "reference/ReferenceEngine.h"'
        'reference/Planted.cpp:1:#include <juce_core/juce_core.h>'
        'reference/Planted.cpp:1:#include "plugin/MorvantaAudioProcessor.h"'
        'tests/engine/Planted.cpp:1:#include <juce_core/juce_core.h>'
        'tests/engine/Planted.cpp:1:#include "plugin/MorvantaAudioProcessor.h"'
    )
    fine=(
        'bench/Planted.cpp:1:#include "plugin/MorvantaAudioProcessor.h"'
        'bench/Planted.cpp:1:#include "reference/ReferenceEngine.h"'
        'tests/engine/Planted.cpp:1:#include "reference/ReferenceEngine.h"'
        'reference/Planted.cpp:1:#include "engine/ModuleBank.h"'
        'reference/Planted.cpp:1:#include "PerSampleModulation.h"'
        'tools/common/Planted.cpp:1:#include "params/ParameterTable.h"'
        'tools/common/Planted.cpp:1:#include "ExactDecimal.h"'
        'tools/render/Planted.cpp:1:#include "ParameterValue.h"'
        'tools/presets/Planted.cpp:1:#include "RenderError.h"'
        'src/presets/Planted.cpp:1:#include <juce_core/juce_core.h>'
        'tests/tools/Planted.cpp:1:#include "PresetCommand.h"'
    )
    status=0
    for offence in "${planted[@]}"; do
        if printf '%s\n' "$offence" | check > /dev/null; then
            echo "not reported: $offence"; status=1
        fi
    done
    if ! reported=$(printf '%s\n' "${fine[@]}" | check); then
        echo "reported but allowed:"; echo "$reported"; status=1
    fi
    [ $status -eq 0 ] && echo "check-layers self-test: ${#planted[@]} planted offences reported, ${#fine[@]} allowed includes pass"
    exit $status
fi

grep -rn --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include' src tools tests bench reference 2>/dev/null | LC_ALL=C sort | check
