#!/usr/bin/env bash
# The preset install adds the bank and never replaces a file the user already has.
#   install-presets-test.sh INSTALL_SCRIPT BANK_FOLDER
set -euo pipefail

script="$1"
bank="$2"
export HOME="$(mktemp -d)"
trap 'rm -rf "$HOME"' EXIT

dest="$HOME/Documents/Ostrel_Vane/Presets/Morvanta"
mkdir -p "$dest"
bank_files=("$bank"/*.mvp)
first="$(basename "${bank_files[0]}")"
echo "edited by the user" > "$dest/$first"

bash "$script" "$bank"
[ "$(cat "$dest/$first")" = "edited by the user" ] || { echo "an existing preset was replaced"; exit 1; }
[ "$(ls "$dest" | wc -l)" = "$(ls "$bank"/*.mvp | wc -l)" ] || { echo "not every preset was installed"; exit 1; }
cmp -s "$bank/$(ls "$bank" | tail -n 1)" "$dest/$(ls "$bank" | tail -n 1)" || { echo "a preset was copied wrongly"; exit 1; }

second="$(bash "$script" "$bank")"
grep -q "^Factory presets: 0 added" <<<"$second" || { echo "a second install added files again"; exit 1; }
echo "ok"
