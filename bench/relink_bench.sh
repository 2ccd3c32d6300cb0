#!/usr/bin/env bash
# `tunewright-cli relink --all` against `tunewright-cli search` on the same device: 200,000 files
# and 100 playlists of 1,000 entries, half of whose files moved to another top-level folder
# (with the folders below it), side by side with warm caches. The relink walks the device once
# for all playlists, keeping every file as runs of one folder and each spelling of a name once;
# a path the walk found needs no stat, and each playlist is then read, checked and relinked on a
# thread of its own, so it should cost little more than the search's walk (goal: 1.5 times).
#
# usage: bench/relink_bench.sh [RUNS]    (default 5 runs)
# The tool is built (Release) into $TUNEWRIGHT_BUILD_DIR, default build-bench/, unless
# $TUNEWRIGHT_CLI names a binary to measure instead.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
runs="${1:-5}"
source "$top/bench/build_cli.sh"
source "$top/bench/common.sh"

base="$(mktemp -d "${TMPDIR:-/tmp}/relink-bench-XXXXXX")"
trap 'rm -rf "$base"' EXIT
root="$base/device"

# 20 top-level folders x 10 x 100 leaf folders of 10 files; 100 playlists in \Lists of 1,000
# entries each, every second one naming its file under \Old\ instead of where it lies.
echo "== building 200,000 files and 100 playlists under $base ..."
awk -v root="$root" -v base="$base" 'BEGIN {
    srand(7)
    for (t = 0; t < 20; t++) for (s = 0; s < 10; s++) for (l = 0; l < 100; l++) {
        dir = sprintf("T%02d/S%d/L%02d", t, s, l)
        print root "/" dir > (base "/folders")
        for (f = 0; f < 10; f++) print root "/" dir sprintf("/track%02d.mp3", f) > (base "/files")
    }
    for (p = 0; p < 100; p++) {
        list = sprintf("%s/list%03d.m3u", base, p)
        for (e = 0; e < 1000; e++) {
            path = sprintf("\\T%02d\\S%d\\L%02d\\track%02d.mp3", int(rand() * 20), int(rand() * 10),
                           int(rand() * 100), int(rand() * 10))
            print (e % 2 ? "\\Old" path : path) > list
        }
        close(list)
    }
}'
tr '\n' '\0' <"$base/folders" | xargs -0 mkdir -p
tr '\n' '\0' <"$base/files" | xargs -0 touch
mkdir -p "$root/Lists"
for list in "$base"/list*.m3u; do
    "$cli" --device-root "$root" write "\\Lists\\$(basename "$list")" <"$list"
done

cli_search() { "$cli" --device-root "$root" search; }
cli_relink() { "$cli" --device-root "$root" relink --dry-run --all; }
relinked="$(cli_relink | wc -l)"
[ "$relinked" -ge 49000 ] || { echo "relink found only $relinked of the moved entries" >&2; exit 1; }
side_by_side cli_relink cli_search
printf 'relink --all %6d ms   search %6d ms   %s\n' "${ms[1]}" "${ms[2]}" \
    "$(ratio "${ms[1]}" "${ms[2]}" 1.5)"
echo "($relinked entries relinked; medians of $runs runs)"
