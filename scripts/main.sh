#!/usr/bin/env bash
# Sets up a fresh machine, builds every plug-in format and installs them for this user,
# with the factory presets, the renderer, the preset tool and the Standalone's menu
# entry; then renders the demo through the effect so there is something to hear at once.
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
# The factory presets for VST3 hosts' preset menus (the LV2 bundle carries its own).
vst3_presets=~/.vst3/presets/Ostrel_Vane/Morvanta
mkdir -p "$vst3_presets"
cp -f build/release/presets/vst3/*.vstpreset "$vst3_presets/"
cp -f "$artefacts/Standalone/Morvanta" ~/.local/bin/Morvanta
cp -f build/release/tools/morvanta-render ~/.local/bin/morvanta-render
cp -f build/release/tools/morvanta-preset ~/.local/bin/morvanta-preset

bash scripts/install-presets.sh build/release/presets/factory

apps=~/.local/share/applications
icons=~/.local/share/icons/hicolor/scalable/apps
mkdir -p "$apps" "$icons"
cp -f packaging/morvanta.svg "$icons/morvanta.svg"
# The menu entry starts the Standalone by its full path, quoted in case HOME has spaces.
while IFS= read -r line; do
    case "$line" in
        Exec=*) printf 'Exec="%s"\n' "$HOME/.local/bin/Morvanta" ;;
        *) printf '%s\n' "$line" ;;
    esac
done < packaging/morvanta.desktop > "$apps/morvanta.desktop"
desktop-file-validate "$apps/morvanta.desktop"

demo=build/release/demo
mkdir -p "$demo"
build/release/tools/morvanta-render --force --quiet -o "$demo/morvanta-demo.wav" --plot "$demo/morvanta-demo.png"

echo "Installed:"
echo "  VST (2.4)  ~/.vst/Morvanta.so"
echo "  VST3       ~/.vst3/Morvanta.vst3 (presets in $vst3_presets)"
echo "  LV2        ~/.lv2/Morvanta.lv2 (with its presets)"
echo "  Standalone ~/.local/bin/Morvanta (menu entry $apps/morvanta.desktop, icon $icons/morvanta.svg)"
echo "  Renderer   ~/.local/bin/morvanta-render"
echo "  Preset tool ~/.local/bin/morvanta-preset"
echo "  Presets    ~/Documents/Ostrel_Vane/Presets/Morvanta"
echo "  Demo       $(pwd)/$demo/morvanta-demo.wav and morvanta-demo.png"
