#!/usr/bin/env bash
# The device search of `tunewright-cli search` against `find` pruning the same system folders,
# over a tree of 200,000 files in 20,000 folders, side by side with warm caches. Prints the
# median of several runs of each and fails when the two do not print the same set of files.
#
# usage: bench/search_bench.sh [RUNS]    (default 7 runs of each)
# The tool is built (Release) into $TUNEWRIGHT_BUILD_DIR, default build-bench/.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
runs="${1:-7}"
source "$top/bench/build_cli.sh"

base="$(mktemp -d "${TMPDIR:-/tmp}/search-bench-XXXXXX")"
trap 'rm -rf "$base"' EXIT
root="$base/device"

# 20 top-level folders x 10 x 100 leaf folders, 10 files in each leaf; two playlists in every
# 50th leaf, one of them with a type in capitals, and a decoy "mix.asx.bak". Among the top-level
# folders are the excluded ones and two whose names only begin like them; deep inside two
# others sit a "Program Files" and an "Application Data" folder with playlists in them.
echo "Building the tree under $base ..."
awk -v root="$root" '
BEGIN {
    split("My Documents|Storage Card|Music|Windows|Temp|Application Data|ConnMgr|Templates|" \
          "WindowsBackup|Data|SD Card|Podcasts|D12|D13|D14|D15|D16|D17|D18|D19", top, "|")
    for (t = 1; t <= 20; t++) {
        for (s = 0; s < 10; s++) {
            for (l = 0; l < 100; l++) {
                leaf = sprintf("L%02d", l)
                if (t == 2 && s == 3 && l == 50) leaf = "Program Files"
                if (t == 10 && s == 7 && l == 0) leaf = "Application Data"
                dir = root "/" top[t] "/S" s "/" leaf
                print dir > "/dev/stderr"
                for (f = 0; f < 10; f++) {
                    if (l % 50 == 0 && f == 0) name = "mix.asx"
                    else if (l % 50 == 0 && f == 1) name = "Party.M3U"
                    else if (l % 50 == 0 && f == 2) name = "mix.asx.bak"
                    else name = sprintf("track%02d.mp3", f)
                    print dir "/" name
                }
            }
        }
    }
}' 2>"$base/folders" >"$base/files"
tr '\n' '\0' <"$base/folders" | xargs -0 mkdir -p
tr '\n' '\0' <"$base/files" | xargs -0 touch
echo "$(wc -l <"$base/files") files in $(find "$root" -mindepth 1 -type d | wc -l) folders"

# The same exclusions as find expressions: the rules test a folder path ending in "\", so only
# folders are pruned, case-sensitively; the "at the start" rules look at top-level names only.
find_search() {
    find "$root" -mindepth 1 -type d \( -path '*/Program Files*' -o -path '*/Application Data*' \
        -o -path "$root/Windows*" -o -path "$root/ConnMgr*" -o -path "$root/Temp*" \) -prune \
        -o -type f \( -iname '*.asx' -o -iname '*.m3u' -o -iname '*.pls' \) -print
}
cli_search() { "$cli" --device-root "$root" search; }

# Same set: find's host paths as device paths.
cli_search | sort >"$base/cli.out"
find_search | sed -e "s|^$root||" -e 's|/|\\|g' | sort >"$base/find.out"
if ! cmp -s "$base/cli.out" "$base/find.out"; then
    echo "The search and find differ:" >&2
    diff "$base/cli.out" "$base/find.out" | head -20 >&2
    exit 1
fi
echo "Both print the same $(wc -l <"$base/cli.out") playlists."

# Wall time of one run in milliseconds, output discarded.
time_ms() {
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null
    end=$(date +%s%N)
    echo $(((end - start) / 1000000))
}
median() { sort -n | awk '{ t[NR] = $1 } END { print t[int((NR + 1) / 2)] }'; }

# One warm-up run each, then the two alternate so both see the same cache state.
cli_search >/dev/null
find_search >/dev/null
cli_times=()
find_times=()
for ((i = 0; i < runs; i++)); do
    cli_times+=("$(time_ms cli_search)")
    find_times+=("$(time_ms find_search)")
done
cli_ms=$(printf '%s\n' "${cli_times[@]}" | median)
find_ms=$(printf '%s\n' "${find_times[@]}" | median)
printf 'tunewright-cli search  %6d ms (median of %d: %s)\n' "$cli_ms" "$runs" "${cli_times[*]}"
printf 'find with prunes       %6d ms (median of %d: %s)\n' "$find_ms" "$runs" "${find_times[*]}"
if ((cli_ms > find_ms)); then
    echo "The search is slower than find." >&2
fi
