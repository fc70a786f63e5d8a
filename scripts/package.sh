#!/usr/bin/env bash
# Builds the Debian package build/package/morvanta_<version>_amd64.deb, installing system-wide
# where hosts search, and checks it on this machine: lintian reports no error and no
# warning, apt-get installs it, the in-repo host loads the installed VST3, LV2 and VST by
# their system paths and applies the installed LV2 and VST3 presets, and apt-get remove
# leaves no file of it behind. Needs root or sudo for the install check.
#
#   bash scripts/package.sh            build and check
#   bash scripts/package.sh --no-check build only
set -euo pipefail
cd "$(dirname "$0")/.."

check=1
[ "${1:-}" = "--no-check" ] && check=0

sudo_cmd=""
[ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"

bash scripts/install-deps.sh
packaging_tools=(dpkg-dev fakeroot lintian)
missing=()
for p in "${packaging_tools[@]}"; do
    [ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)" = "install ok installed" ] || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y --no-install-recommends "${missing[@]}"
fi

# The test build folder: the package's binaries are the ones the suite tests, and the
# in-repo host that checks the installed package is built beside them.
build=build/tests
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DMORVANTA_BUILD_TESTS=ON
cmake --build "$build" -j2 --target Morvanta_VST Morvanta_VST3 Morvanta_LV2 Morvanta_Standalone \
    morvanta-render morvanta-preset morvanta_factory_presets morvanta_host_presets morvanta_host_tests

version=$(sed -n 's/^project (Morvanta VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
arch=$(dpkg --print-architecture)
artefacts="$build/Morvanta_artefacts/Release"
out=build/package
root="$out/root"
deb="$out/morvanta_${version}_${arch}.deb"
rm -rf "$root" "$deb"
mkdir -p "$root/DEBIAN"

# Plug-ins where hosts search system-wide. A VST goes in /usr/lib/vst, which hosts that
# read LXVST_PATH also search by default; a second copy in /usr/lib/lxvst would list
# the plug-in twice in a host that searches both.
install -d "$root/usr/lib/lv2" "$root/usr/lib/vst3" "$root/usr/lib/vst"
cp -r "$artefacts/LV2/Morvanta.lv2" "$root/usr/lib/lv2/"
cp -r "$artefacts/VST3/Morvanta.vst3" "$root/usr/lib/vst3/"
install -m 644 "$artefacts/VST/libMorvanta.so" "$root/usr/lib/vst/Morvanta.so"
find "$root/usr/lib" -type d -exec chmod 755 {} +
find "$root/usr/lib" -type f -exec chmod 644 {} +

# The factory presets as VST3 preset files, in the system VST3 preset folder (the LV2 bundle
# carries its own).
vst3_presets="$root/usr/share/vst3/presets/Ostrel_Vane/Morvanta"
install -d "$vst3_presets"
install -m 644 "$build"/presets/vst3/*.vstpreset "$vst3_presets/"

# Programs: the Standalone and the command-line tools (each tool on its own line).
install -d "$root/usr/bin"
install -m 755 "$artefacts/Standalone/Morvanta" "$root/usr/bin/morvanta"
tools=(
    morvanta-render
    morvanta-preset
)
for tool in "${tools[@]}"; do
    install -m 755 "$build/tools/$tool" "$root/usr/bin/$tool"
done
strip --strip-unneeded --remove-section=.comment --remove-section=.note \
    "$root/usr/bin/"* "$root/usr/lib/vst/Morvanta.so" \
    "$root/usr/lib/lv2/Morvanta.lv2/"*.so "$root/usr/lib/vst3/Morvanta.vst3/Contents/"*/*.so

# Menu entry and icon; the factory bank, which the plug-in copies into a new user's preset
# folder on its first run.
install -d "$root/usr/share/applications" "$root/usr/share/icons/hicolor/scalable/apps" \
    "$root/usr/share/morvanta/presets" "$root/usr/share/doc/morvanta"
sed 's/^Exec=.*/Exec=morvanta/' packaging/morvanta.desktop > "$root/usr/share/applications/morvanta.desktop"
chmod 644 "$root/usr/share/applications/morvanta.desktop"
install -m 644 packaging/morvanta.svg "$root/usr/share/icons/hicolor/scalable/apps/morvanta.svg"
install -m 644 "$build"/presets/factory/*.mvp "$root/usr/share/morvanta/presets/"

# Documentation Debian asks of every package: the manual pages of the programs and the
# copyright notice, for the years of the project's history.
install -d "$root/usr/share/man/man1"
for page in packaging/man/*.1; do
    gzip -9n -c "$page" > "$root/usr/share/man/man1/$(basename "$page").gz"
done
chmod 644 "$root/usr/share/man/man1/"*
# Under pipefail a reader that stops early (head) fails the pipe once the writer gets SIGPIPE,
# which depends on the length of the history: every reader here reads its input to the end.
first_year=$(git log --reverse --format=%ad --date=format:%Y 2>/dev/null | sed -n 1p || true)
last_year=$(git log -1 --format=%ad --date=format:%Y 2>/dev/null || true)
[ -n "$last_year" ] || last_year=$(date +%Y)
[ -n "$first_year" ] || first_year=$last_year
years=$first_year
[ "$first_year" = "$last_year" ] || years="$first_year-$last_year"
cat > "$root/usr/share/doc/morvanta/copyright" <<EOF
Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Morvanta
Upstream-Contact: Ostrel_Vane <morvanta@ostrel-vane.example>
Source: https://ostrel-vane.example/morvanta

Files: *
Copyright: $years Ostrel_Vane <morvanta@ostrel-vane.example>
License: GPL-3+

License: GPL-3+
 This program is free software: you can redistribute it and/or modify it under the
 terms of the GNU General Public License as published by the Free Software Foundation,
 either version 3 of the License, or (at your option) any later version.
 .
 On Debian systems, the full text of the GNU General Public License version 3 can be
 found in the file '/usr/share/common-licenses/GPL-3'.
EOF
cat > "$out/changelog" <<EOF
morvanta ($version) unstable; urgency=medium

  * Release $version.

 -- Ostrel_Vane <packages@ostrel-vane.example>  $(date -R -d "@$(git log -1 --format=%ct 2>/dev/null || date +%s)")
EOF
gzip -9n -c "$out/changelog" > "$root/usr/share/doc/morvanta/changelog.gz"
chmod 644 "$root/usr/share/doc/morvanta/"*

# Dependencies from the shared libraries the binaries link.
mkdir -p "$out/debian"
printf 'Source: morvanta\n\nPackage: morvanta\nArchitecture: any\n' > "$out/debian/control"
binaries=$(find "$root/usr" -type f \( -name '*.so' -o -path '*/usr/bin/*' \) | sed "s|^|$(pwd)/|")
depends=$(cd "$out" && dpkg-shlibdeps -O --ignore-missing-info $binaries | sed -n 's/^shlibs:Depends=//p')
installed_size=$(du -sk --exclude=DEBIAN "$root" | cut -f1)

cat > "$root/DEBIAN/control" <<EOF
Package: morvanta
Version: $version
Architecture: $arch
Maintainer: Ostrel_Vane <packages@ostrel-vane.example>
Installed-Size: $installed_size
Depends: $depends
Section: sound
Priority: optional
Homepage: https://ostrel-vane.example/morvanta
Description: stereo modular multi-effect plug-in (LV2, VST3, VST, standalone)
 Morvanta patches two stutter buffers, two resonant morphing filters, two
 crushers, four LFOs, four mixers and two ring-modulating multipliers together
 freely, with 31 modulation routings and 132 automatable parameters.
 .
 This package installs the LV2, VST3 and VST plug-ins where hosts search for
 them, the standalone program with its menu entry, the morvanta-render
 command-line renderer, the morvanta-preset tool and the factory presets,
 which also appear in the hosts' own preset menus.
EOF

dpkg-deb --root-owner-group -Zxz --build "$root" "$deb" >/dev/null
echo "Built $deb"

[ "$check" -eq 1 ] || exit 0

# lintian: no error and no warning (notes are printed for reading).
lintian_out=$(lintian --fail-on none "$deb" || true)
[ -n "$lintian_out" ] && echo "$lintian_out"
if grep -q '^[EW]:' <<<"$lintian_out"; then
    echo "lintian reports errors or warnings" >&2
    exit 1
fi

# Install, load the installed plug-ins by their system paths, remove.
files=$(dpkg-deb --fsys-tarfile "$deb" | tar -t | sed 's|^\./|/|' | grep -v '/$')
$sudo_cmd env DEBIAN_FRONTEND=noninteractive apt-get install -y "./$deb"
# The checks run in a subshell of their own, so that the package is removed even when one fails.
set +e
(
    set -e
    export MORVANTA_HOST_TEST_VST3=/usr/lib/vst3/Morvanta.vst3
    export MORVANTA_HOST_TEST_LV2=/usr/lib/lv2/Morvanta.lv2
    export MORVANTA_HOST_TEST_VST=/usr/lib/vst/Morvanta.so
    export MORVANTA_HOST_TEST_VST3_PRESETS=/usr/share/vst3/presets/Ostrel_Vane/Morvanta
    xvfb-run -a "$build/tests/host/morvanta_host_tests_artefacts/Release/morvanta_host_tests" \
        --gtest_filter='*/HostLoad.*:*/HostPresets.*:Lv2Info.*'

    # A new user: the first run fills the preset folder with the installed bank.
    fresh_home=$(mktemp -d)
    trap 'rm -rf "$fresh_home"' EXIT
    HOME="$fresh_home" env -u XDG_DATA_DIRS /usr/bin/morvanta-render --quiet --force -o "$fresh_home/check.wav"
    bank=$(find /usr/share/morvanta/presets -name '*.mvp' | wc -l)
    copied=$(find "$fresh_home/Documents/Ostrel_Vane/Presets/Morvanta" -name '*.mvp' | wc -l)
    echo "Factory presets: $copied of $bank copied into a new user's folder"
    [ "$bank" -gt 0 ] && [ "$copied" -eq "$bank" ]
)
status=$?
set -e
$sudo_cmd env DEBIAN_FRONTEND=noninteractive apt-get remove -y morvanta

left=0
for f in $files; do
    if [ -e "$f" ]; then
        echo "left behind: $f" >&2
        left=1
    fi
done
for d in /usr/lib/lv2/Morvanta.lv2 /usr/lib/vst3/Morvanta.vst3 /usr/share/morvanta /usr/share/doc/morvanta \
    /usr/share/vst3/presets/Ostrel_Vane; do
    if [ -e "$d" ]; then
        echo "left behind: $d" >&2
        left=1
    fi
done

if [ "$status" -ne 0 ] || [ "$left" -ne 0 ]; then
    echo "package check failed" >&2
    exit 1
fi
echo "Checked $deb: lintian without errors or warnings, installed, loaded from the system folders, removed without a trace"
