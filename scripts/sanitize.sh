#!/usr/bin/env bash
# Builds with a sanitizer and runs tests under it.
#   bash scripts/sanitize.sh address              the whole suite under AddressSanitizer + UBSan
#   bash scripts/sanitize.sh thread               the whole suite under ThreadSanitizer
#   bash scripts/sanitize.sh KIND TARGET...       only these test programs (built and run directly)
set -euo pipefail
cd "$(dirname "$0")/.."

kind="${1:-address}"
shift || true

bash scripts/install-deps.sh

build="build/sanitize-$kind"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMORVANTA_BUILD_TESTS=ON -DMORVANTA_SANITIZER="$kind"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/tests/sanitizers/tsan.supp"
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizers/lsan.supp"

if [ $# -gt 0 ]; then
    cmake --build "$build" -j2 --target "$@"
    for target in "$@"; do
        program="$(find "$build/tests" -type f -perm -u+x -name "$target" -print -quit)"
        echo "== $target under $kind sanitizer"
        xvfb-run -a "$program"
    done
else
    cmake --build "$build" -j2
    cd "$build"
    xvfb-run -a ctest --output-on-failure -j2
fi
