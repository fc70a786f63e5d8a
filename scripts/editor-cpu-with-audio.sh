#!/usr/bin/env bash
# Measures the CPU the open editor costs under Xvfb. First an empty window of the
# editor's size (what the framework's window costs by itself), then the editor idle, then
# with the processor running 512-sample blocks at real-time pace on its own thread and a
# patch whose modulations keep moving. Prints, for each view and with "Show Modulation"
# off and on, the process's CPU time less the audio thread's.
#   bash scripts/editor-cpu-with-audio.sh [build folder] [seconds per measurement]
set -euo pipefail
cd "$(dirname "$0")/.."

build="${1:-build/tests}"
seconds="${2:-20}"
[ -f "$build/CMakeCache.txt" ] || { echo "no build folder at $build (scripts/test.sh makes build/tests)" >&2; exit 2; }

nice -n 10 cmake --build "$build" -j2 --target morvanta_editor_cpu > /dev/null
xvfb-run -a -s "-screen 0 1920x1080x24" "$build/tests/morvanta_editor_cpu" "$seconds"
