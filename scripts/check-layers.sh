#!/usr/bin/env bash
# Fails when an #include goes up a layer or across to a sibling it must not use.
#
#   src/params  <  src/engine  <  src/presets, src/midi  <  src/plugin  <  src/editor
#
# Each folder includes only itself and the folders below it; src/presets and src/midi do
# not include each other. params and engine are plain C++ and include no JUCE header.
# The processor meets the editor only in its createEditor, in src/editor/CreateEditor.cpp.
# tools/ sits on src/plugin (the screenshot tool, which pictures the editor, on
# src/editor). Tests include what they test: the engine and parameter tests stay JUCE-free
# like their code, the persistence, MIDI and processor tests stay below the editor.
set -euo pipefail
cd "$(dirname "$0")/.."

grep -rn --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include' src tools tests bench 2>/dev/null | LC_ALL=C sort | awk '
function rank(layer) {
    if (layer == "params") return 1
    if (layer == "engine") return 2
    if (layer == "presets" || layer == "midi") return 3
    if (layer == "plugin") return 4
    if (layer == "editor") return 5
    return 0
}

# The layer a source file belongs to, for the rules above.
function fileLayer(file,    parts) {
    split(file, parts, "/")
    if (parts[1] == "src") return parts[2]
    if (parts[1] == "tools") return parts[2] == "screenshot" ? "editor" : "plugin"
    if (parts[1] == "tests") {
        if (parts[2] == "params" || parts[2] == "engine") return parts[2]
        if (parts[2] == "presets" || parts[2] == "midi" || parts[2] == "plugin" || parts[2] == "soak") return "plugin"
        return "editor"
    }
    return ""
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

# The src/ layer an include names (beside the including file, or from src/), or nothing.
function includeLayer(dir, name,    path, parts) {
    path = normalise(dir "/" name)
    if (path ~ /^src\//) { split(path, parts, "/"); return parts[2] }
    split(name, parts, "/")
    if (rank(parts[1]) > 0 && parts[2] != "") return parts[1]
    return ""
}

{
    colon = index($0, ":"); file = substr($0, 1, colon - 1); rest = substr($0, colon + 1)
    colon = index(rest, ":"); line = substr(rest, 1, colon - 1); text = substr(rest, colon + 1)

    layer = fileLayer(file)
    if (layer == "") next
    r = rank(layer)

    if (text ~ /include[[:space:]]*<juce_/) {
        if (r <= 2) { print file ":" line ": the " layer " layer is plain C++ and includes no JUCE header: " text; ++failures }
        next
    }

    if (! match(text, /"[^"]+"/)) next
    name = substr(text, RSTART + 1, RLENGTH - 2)
    dir = file; sub(/\/[^\/]*$/, "", dir)
    target = includeLayer(dir, name)
    if (target == "") next
    t = rank(target)

    if (t > r || (t == r && target != layer)) { print file ":" line ": the " layer " layer must not include " target ": " text; ++failures }
}

END {
    if (failures > 0) { print "check-layers: " failures " include(s) against the layers"; exit 1 }
    print "check-layers: every include follows the layers"
}'
