#!/usr/bin/env bash
# Measures morvanta-render on a 60-second stereo file: the whole render (decoding,
# processing, writing) against the time spent inside the processor alone.
#
#   bash scripts/bench-render.sh [BUILD_DIR] [extra renderer options...]
set -euo pipefail
cd "$(dirname "$0")/.."

build="${1:-build/release}"
shift || true
render="$build/tools/morvanta-render"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The test file: the demo with its effect, then 52 s of the effect's tail, 60 s in all.
# Rendered in a scratch HOME so no user preset or setting is touched.
HOME="$work" "$render" --quiet --float -o "$work/input.wav" --tail 52 > /dev/null

for run in 1 2 3; do
    HOME="$work" "$render" --quiet -o "$work/out$run.wav" "$work/input.wav" "$@"
done | while IFS= read -r line; do
    echo "$line"
    times="$(echo "$line" | sed -n 's/.*(\([0-9.]*\) s, processor \([0-9.]*\) s).*/\1 \2/p')"
    if [ -n "$times" ]; then
        echo "$times" | awk '$2 > 0 { printf "  render / processor = %.3f\n", $1 / $2 }'
    fi
done
