#!/usr/bin/env bash
# Runs the soak program: by default one hour of 44.1 kHz stereo audio.
#   bash scripts/soak.sh [seconds of audio] [seed]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-3600}"
seed="${2:-1}"

bash scripts/install-deps.sh
cmake -S . -B build/tests -DCMAKE_BUILD_TYPE=Release -DMORVANTA_BUILD_TESTS=ON
cmake --build build/tests -j2 --target morvanta_soak

home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
HOME="$home" build/tests/tests/soak/morvanta-soak --seconds "$seconds" --seed "$seed"
