#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each reader's fuzzer at low priority.
#   scripts/fuzz.sh [SECONDS_PER_TARGET [READER...]]   (default 600, every reader)
# Readers: StateChunk, PresetFile, SettingsFile (the plug-in's) and PresetDescription
# (morvanta-preset build's). Findings land in build/fuzz/findings/<reader>/, logs in
# build/fuzz/<reader>.log.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-600}"
shift || true
readers=("$@")
[ ${#readers[@]} -gt 0 ] || readers=(StateChunk PresetFile SettingsFile PresetDescription)

cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DMORVANTA_BUILD_FUZZERS=ON -DMORVANTA_BUILD_TESTS=OFF
cmake --build build/fuzz -j2 --target "${readers[@]/#/morvanta_fuzz_}"

declare -A seeds=([StateChunk]=tests/fuzz/corpus/state [PresetFile]=tests/fuzz/corpus/preset
                  [SettingsFile]=tests/fuzz/corpus/settings [PresetDescription]=presets/factory)
pids=()
for reader in "${readers[@]}"; do
    work="build/fuzz/corpus/$reader"
    mkdir -p "$work" "build/fuzz/findings/$reader"
    cp -n "${seeds[$reader]}"/* "$work"/ 2>/dev/null || true
    nice -n 19 "build/fuzz/tests/fuzz/morvanta_fuzz_$reader" "$work" \
        -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=4096 -timeout=10 \
        -artifact_prefix="build/fuzz/findings/$reader/" > "build/fuzz/$reader.log" 2>&1 &
    pids+=($!)
done

status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done

for reader in "${readers[@]}"; do
    echo "$reader: $(grep -E '^(#[0-9]+|Done)' "build/fuzz/$reader.log" | tail -1)"
done
exit $status
