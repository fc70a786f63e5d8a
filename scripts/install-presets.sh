#!/usr/bin/env bash
# Copies the factory presets into this user's preset folder. A preset file that is
# already there is never replaced: the user may have edited it.
#
#   bash scripts/install-presets.sh BANK_FOLDER
set -euo pipefail

bank="${1:?usage: install-presets.sh BANK_FOLDER}"
dest="$HOME/Documents/Ostrel_Vane/Presets/Morvanta"
mkdir -p "$dest"

added=0
kept=0
for preset in "$bank"/*.mvp; do
    [ -e "$preset" ] || continue
    target="$dest/$(basename "$preset")"
    if [ -e "$target" ]; then
        kept=$((kept + 1))
    else
        cp -- "$preset" "$target"
        added=$((added + 1))
    fi
done

echo "Factory presets: $added added, $kept already present, in $dest"
