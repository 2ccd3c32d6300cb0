#!/usr/bin/env bash
# translations_current.sh LUPDATE TRANSLATIONS_DIR OPTION... -- SOURCE_DIR...: gathers the marked
# texts of the sources into copies of the .ts files, as `update_translations` would, and fails
# when that leaves any text of any language unfinished: a text marked in the code but missing or
# untranslated in translations/ (run the target, then translate what it added).
set -euo pipefail
lupdate="$1"
translations="$2"
shift 2
options=()
while [ "$1" != -- ]; do
    options+=("$1")
    shift
done
shift
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
failed=0
for ts in "$translations"/tunewright_*.ts; do
    copy="$scratch/$(basename "$ts")"
    cp "$ts" "$copy"
    plural=()
    [ "$(basename "$ts")" != tunewright_en.ts ] || plural=(-pluralonly)
    "$lupdate" -silent "${options[@]}" "${plural[@]}" -extensions cpp,h "$@" -ts "$copy"
    if grep -q 'type="unfinished"' "$copy"; then
        echo "$(basename "$ts") lacks translations of:" >&2
        grep -B2 'type="unfinished"' "$copy" | sed -n 's|.*<source>\(.*\)</source>.*|    \1|p' >&2
        failed=1
    fi
done
exit "$failed"
