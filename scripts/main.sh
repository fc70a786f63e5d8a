#!/usr/bin/env bash
# Sets up a fresh machine, builds every plug-in format and installs them for this user.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DMORVANTA_BUILD_TESTS=OFF
cmake --build build/release -j2

artefacts=build/release/Morvanta_artefacts/Release
mkdir -p ~/.vst ~/.vst3 ~/.lv2 ~/.local/bin
cp -f "$artefacts/VST/libMorvanta.so" ~/.vst/Morvanta.so
rm -rf ~/.vst3/Morvanta.vst3 ~/.lv2/Morvanta.lv2
cp -r "$artefacts/VST3/Morvanta.vst3" ~/.vst3/
cp -r "$artefacts/LV2/Morvanta.lv2" ~/.lv2/
cp -f "$artefacts/Standalone/Morvanta" ~/.local/bin/Morvanta

echo "Installed:"
echo "  VST (2.4)  ~/.vst/Morvanta.so"
echo "  VST3       ~/.vst3/Morvanta.vst3"
echo "  LV2        ~/.lv2/Morvanta.lv2"
echo "  Standalone ~/.local/bin/Morvanta"
