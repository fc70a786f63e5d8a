#!/usr/bin/env bash
# Measures the CPU the plug-in's editor costs while nothing changes: the Standalone
# runs under Xvfb with its window open, and its CPU time is read over ten seconds.
#   bash scripts/idle-editor-cpu.sh [path to the Standalone] [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."

app="${1:-build/tests/Morvanta_artefacts/Release/Standalone/Morvanta}"
seconds="${2:-10}"
[ -x "$app" ] || { echo "no Standalone at $app: build it first (scripts/test.sh)" >&2; exit 2; }

home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT

HOME="$home" xvfb-run -a -s "-screen 0 1920x1080x24" bash -c '
    "$0" > /dev/null 2>&1 &
    pid=$!
    sleep 5 # let the window open and settle
    ticks=$(getconf CLK_TCK)
    read -r u0 s0 < <(awk "{print \$14, \$15}" /proc/$pid/stat)
    sleep "$1"
    read -r u1 s1 < <(awk "{print \$14, \$15}" /proc/$pid/stat)
    kill $pid
    wait $pid 2>/dev/null || true
    awk -v d=$(( (u1 + s1) - (u0 + s0) )) -v t=$ticks -v s="$1" \
        "BEGIN { printf \"idle editor: %.2f %% of one core over %d s\n\", 100 * d / t / s, s }"
' "$app" "$seconds"
