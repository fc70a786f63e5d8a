#!/usr/bin/env bash
# Builds the whole project with a sanitizer and runs the test suite under it.
#   bash scripts/sanitize.sh address [ctest regex]   AddressSanitizer + UndefinedBehaviorSanitizer
#   bash scripts/sanitize.sh thread  [ctest regex]   ThreadSanitizer
set -euo pipefail
cd "$(dirname "$0")/.."

kind="${1:-address}"
filter="${2:-}"

bash scripts/install-deps.sh

build="build/sanitize-$kind"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMORVANTA_BUILD_TESTS=ON -DMORVANTA_SANITIZER="$kind"
cmake --build "$build" -j2

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/tests/sanitizers/tsan.supp"
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizers/lsan.supp"

cd "$build"
if [ -n "$filter" ]; then
    xvfb-run -a ctest --output-on-failure -j2 -R "$filter"
else
    xvfb-run -a ctest --output-on-failure -j2
fi
