#!/usr/bin/env bash
# `tunewright-cli podcasts` against `find -printf '%T@ %p\n' | sort -rn` over a podcast folder of
# 20,000 episodes in 200 show folders with distinct times, side by side with warm caches. Prints
# the median of several runs of each and fails when the two do not list the same files in the
# same order.
#
# usage: bench/podcasts_bench.sh [RUNS]    (default 7 runs of each)
# The tool is built (Release) into $TUNEWRIGHT_BUILD_DIR, default build-bench/.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
runs="${1:-7}"
source "$top/bench/build_cli.sh"

base="$(mktemp -d "${TMPDIR:-/tmp}/podcasts-bench-XXXXXX")"
trap 'rm -rf "$base"' EXIT
folder="$base/device/Podcasts"

echo "Building 20,000 episodes under $base ..."
python3 - "$folder" <<'PY'
import os, random, sys
folder = sys.argv[1]
times = random.Random(5).sample(range(1_500_000_000, 1_700_000_000), 20_000)
for show in range(200):
    os.makedirs(f"{folder}/Show {show:03d}")
    for episode in range(100):
        path = f"{folder}/Show {show:03d}/episode {episode:03d}.mp3"
        open(path, "w").close()
        t = times[show * 100 + episode]
        os.utime(path, (t, t))
PY

milliseconds() {
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null
    end=$(date +%s%N)
    echo $(((end - start) / 1000000))
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
pipeline() { find "$folder" -type f -printf '%T@ %p\n' | sort -rn; }
tool() { "$cli" --device-root "$base/device" podcasts '\Podcasts\'; }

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
printf '%-46s %6s ms\n' "find -printf '%T@ %p\\n' | sort -rn" \
    "$(printf '%s\n' "${pipeline_times[@]}" | median)"
printf '%-46s %6s ms\n' "tunewright-cli podcasts" "$(printf '%s\n' "${tool_times[@]}" | median)"
echo "(median of $runs runs, 20,000 episodes in 200 folders)"
