#!/usr/bin/env bash
# Sets up a fresh machine, builds the plug-in and the tests, and runs them.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

cmake -S . -B build/tests -DCMAKE_BUILD_TYPE=Release -DMORVANTA_BUILD_TESTS=ON
cmake --build build/tests -j2

cd build/tests
xvfb-run -a ctest --output-on-failure -j2
