#!/usr/bin/env bash
# Copy to Storage Card (`tunewright-cli copy-to`) against `cp -r` of the same 1 GB of files (64
# files of 16 MB in four folders) to the same card, side by side with warm caches: the card is a
# tmpfs volume mounted under /media/<user>/ in a mount namespace of the benchmark's own (unshare,
# so root), so the machine's mount table never changes. Prints the median of several runs of each
# with the ratio and its goal, and fails when the copies differ from the files or the goal is not
# met.
#
# usage: bench/card_copy_bench.sh [RUNS]    (default 5 runs)
# The tool is built (Release) into $TUNEWRIGHT_BUILD_DIR, default build-bench/, unless
# $TUNEWRIGHT_CLI names a binary to measure instead.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
runs="${1:-5}"
goal=1.1

if [ -z "${CARD_BENCH_CLI:-}" ]; then
    if ! unshare -m --propagation private true 2>/dev/null; then
        echo "card_copy_bench: a mount namespace is needed for the card (run as root)" >&2
        exit 1
    fi
    source "$top/bench/build_cli.sh"
    CARD_BENCH_CLI="$cli" exec unshare -m --propagation private "$BASH" "$0" "$@"
fi
cli="$CARD_BENCH_CLI"
source "$top/bench/common.sh"

base="$(mktemp -d "${TMPDIR:-/tmp}/card-copy-bench-XXXXXX")"
trap 'rm -rf "$base"' EXIT
home="$base/home"
user="$(id -un)"
mount -t tmpfs tmpfs /media
card="/media/$user/Card"
mkdir -p "$card"
mount -t tmpfs -o size=3g tmpfs "$card"

for folder in A B C D; do
    mkdir -p "$home/Music/$folder"
    for i in $(seq -w 1 16); do
        head -c $((16 << 20)) /dev/urandom >"$home/Music/$folder/Track $i.mp3"
        printf '\\Music\\%s\\Track %s.mp3\r\n' "$folder" "$i" >>"$home/list.m3u"
    done
done
export HOME="$home"

copy_with_cp() { cp -r "$home/Music" "$card/cp"; }
copy_with_tool() { "$cli" copy-to '\list.m3u' '\Card\tool' 2>/dev/null; }

# Each run copies to an empty card: what is already there is not copied again.
declare -a cp_times=() tool_times=()
for ((run = 0; run <= runs; run++)); do
    rm -rf "$card/cp" "$card/tool"
    cp_ms="$(milliseconds copy_with_cp)"
    tool_ms="$(milliseconds copy_with_tool)"
    # The first run of each warms the caches.
    if ((run > 0)); then
        cp_times+=("$cp_ms")
        tool_times+=("$tool_ms")
    fi
done
diff -r "$home/Music" "$card/tool" --exclude=list.m3u >/dev/null ||
    { echo "card_copy_bench: the tool's copies differ from the files" >&2; exit 1; }
cp_median="$(printf '%s\n' "${cp_times[@]}" | median)"
tool_median="$(printf '%s\n' "${tool_times[@]}" | median)"
printf 'copy 1 GB (64 files) to a card, median of %d runs\n' "$runs"
printf '  cp -r                      %6d ms\n' "$cp_median"
printf '  tunewright-cli copy-to     %6d ms\n' "$tool_median"
printf '  ratio %s\n' "$(ratio "$tool_median" "$cp_median" "$goal")"
awk -v t="$tool_median" -v p="$cp_median" -v g="$goal" 'BEGIN { exit !(t <= g * p) }'
