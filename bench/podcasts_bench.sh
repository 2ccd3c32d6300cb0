#!/usr/bin/env bash
# `tunewright-cli podcasts` against `find -printf '%T@ %p\n' | sort -rn` over podcast folders of
# 20,000 and 200,000 episodes (100 in each show folder) with distinct times, side by side with
# warm caches. Prints the median of several runs of each with the ratio and its goal, and fails
# when the two do not list the same files in the same order.
#
# usage: bench/podcasts_bench.sh [RUNS]    (default 7 runs of each)
# The tool is built (Release) into $TUNEWRIGHT_BUILD_DIR, default build-bench/, unless
# $TUNEWRIGHT_CLI names a binary to measure instead.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
runs="${1:-7}"
source "$top/bench/build_cli.sh"
source "$top/bench/common.sh"

base="$(mktemp -d "${TMPDIR:-/tmp}/podcasts-bench-XXXXXX")"
trap 'rm -rf "$base"' EXIT
folder="$base/device/Podcasts"

make_folder() {  # SHOWS
    rm -rf "$folder"
    python3 - "$folder" "$1" <<'PY'
import os, random, sys
folder, shows = sys.argv[1], int(sys.argv[2])
times = random.Random(5).sample(range(1_500_000_000, 1_700_000_000), shows * 100)
for show in range(shows):
    os.makedirs(f"{folder}/Show {show:04d}")
    for episode in range(100):
        path = f"{folder}/Show {show:04d}/episode {episode:03d}.mp3"
        open(path, "w").close()
        t = times[show * 100 + episode]
        os.utime(path, (t, t))
PY
}

pipeline() { find "$folder" -type f -printf '%T@ %p\n' | sort -rn; }
tool() { "$cli" --device-root "$base/device" podcasts '\Podcasts\'; }

for shows in 200 2000; do
    echo "== $((shows * 100)) episodes in $shows folders, under $base"
    make_folder "$shows"
    # Same files, same order: the tool's device paths against the pipeline's host paths.
    diff <(tool | cut -f2 | tr '\\' '/') \
         <(pipeline | cut -d' ' -f2- | sed "s|^$base/device||") >/dev/null ||
        { echo "tunewright-cli podcasts and find | sort disagree" >&2; exit 1; }
    pipeline >/dev/null
    tool >/dev/null
    pipeline_times=() tool_times=()
    for ((i = 0; i < runs; i++)); do
        pipeline_times+=("$(milliseconds pipeline)")
        tool_times+=("$(milliseconds tool)")
    done
    pipeline_ms=$(printf '%s\n' "${pipeline_times[@]}" | median)
    tool_ms=$(printf '%s\n' "${tool_times[@]}" | median)
    printf '%-40s %6s ms\n' "find -printf '%T@ %p\\n' | sort -rn" "$pipeline_ms"
    awk -v t="$tool_ms" -v p="$pipeline_ms" 'BEGIN {
        r = t / p; printf "%-40s %6d ms   ratio %.2f (goal <= 0.5) %s\n", "tunewright-cli podcasts", t, r,
               r <= 0.5 ? "met" : "NOT MET" }'
done
echo "(medians of $runs runs)"
