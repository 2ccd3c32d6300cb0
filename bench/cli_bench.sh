#!/usr/bin/env bash
# tunewright-cli's playlist commands against their floors and peers, side by side with warm
# caches: `cat` of 1M entries of each format against a plain Python reader and totem-pl-parser
# (through its GObject bindings), `cat` of 100k entries against `wc -l`, `write` and `convert`
# of 1M entries against `dd conv=fsync` of the same output bytes, the peak memory of `cat` and
# `write` against the file's size, and the start-up of `cat` of three entries against a C++
# program that prints one line. Prints medians of alternating runs and each ratio with its goal.
#
# usage: bench/cli_bench.sh [RUNS]    (default 5 runs of each)
# The tool is built (Release) into $TUNEWRIGHT_BUILD_DIR, default build-bench/, unless
# $TUNEWRIGHT_CLI names a binary to measure instead.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
runs="${1:-5}"
source "$top/bench/build_cli.sh"
source "$top/bench/common.sh"
need_packages gir1.2-totemplparser-1.0 python3-gi time g++

base="$(mktemp -d "${TMPDIR:-/tmp}/cli-bench-XXXXXX")"
trap 'rm -rf "$base"' EXIT
root="$base/device"
mkdir -p "$root/Lists"
python=/usr/bin/python3

# Entries like a real card's music folder; one in eight has accented or CJK names.
entries() {
    "$python" - "$1" <<'PY'
import sys
out = []
for i in range(int(sys.argv[1])):
    artist = ("Bj\u00f6rk Gu\u00f0mundsd\u00f3ttir " if i % 8 == 3 else
              "\u5742\u672c\u9f8d\u4e00 " if i % 8 == 7 else "Artist ")
    out.append(f"\\Storage Card\\Music\\{artist}{i % 500}\\Album {i % 50}\\Track {i}.mp3\n")
sys.stdout.write("".join(out))
PY
}
echo "Writing the playlists under $base ..."
entries 1000000 >"$base/lines1m"
entries 100000 >"$base/lines100k"
entries 3 >"$base/lines3"
# The CJK names do not fit M3U and PLS: the tool says so on standard error, as it should.
for n in 1m 100k 3; do
    for type in asx m3u pls; do
        "$cli" --device-root "$root" write "\\Lists\\l$n.$type" <"$base/lines$n" 2>/dev/null
    done
    "$cli" --device-root "$root" am-write "\\Lists\\l$n" <"$base/lines$n"
done

# Plain readers: each prints the entries of one format, one per line, in UTF-8.
cat >"$base/read.py" <<'PY'
import re, sys
kind, path = sys.argv[1], sys.argv[2]
if kind == "asx":
    text = open(path, encoding="utf-8", errors="replace").read()
    found = re.findall(r'<ref\s+href\s*=\s*"([^"]*)"', text, re.I)
elif kind == "am":
    found = open(path, encoding="utf-16", newline="").read().split("\r\n")[:-1]
else:
    lines = open(path, encoding="cp1252", errors="replace").read().splitlines()
    if kind == "m3u":
        found = [line for line in lines if line and not line.startswith("#")]
    else:
        found = [line.split("=", 1)[1] for line in lines if line.lower().startswith("file")]
sys.stdout.write("".join(entry + "\n" for entry in found))
PY
cat >"$base/totem.py" <<'PY'
import sys, gi
gi.require_version("TotemPlParser", "1.0")
from gi.repository import Gio, TotemPlParser
found = []
parser = TotemPlParser.Parser()
parser.connect("entry-parsed", lambda parser, uri, metadata: found.append(uri))
parser.parse(Gio.File.new_for_path(sys.argv[1]).get_uri(), False)
sys.stdout.write("".join(uri + "\n" for uri in found))
PY
cat >"$base/hello.cpp" <<'CPP'
#include <iostream>
int main() { std::cout << "hello\n"; }
CPP
g++ -O2 -o "$base/hello" "$base/hello.cpp"

# Medians of alternating runs of two commands, each given as the name of a shell function;
# sets ms_a and ms_b.
side_by_side() {
    local a=() b=() i
    "$1" >/dev/null
    "$2" >/dev/null
    for ((i = 0; i < runs; i++)); do
        a+=("$(milliseconds "$1")")
        b+=("$(milliseconds "$2")")
    done
    ms_a=$(printf '%s\n' "${a[@]}" | median)
    ms_b=$(printf '%s\n' "${b[@]}" | median)
}
report() {  # MEASURE TOOL_MS PEER PEER_MS GOAL_RATIO
    awk -v m="$1" -v t="$2" -v p="$3" -v q="$4" -v g="$5" 'BEGIN {
        r = q > 0 ? t / q : 0
        printf "%-34s %7d ms   %-22s %7d ms   ratio %6.3f (goal <= %s) %s\n", m, t, p, q, r, g,
               r <= g ? "met" : "NOT MET"
    }'
}

echo "== cat of 1M entries"
for kind in asx m3u pls am; do
    if [ "$kind" = am ]; then file="$root/Lists/l1m" arg=am-cat path='\Lists\l1m'
    else file="$root/Lists/l1m.$kind" arg=cat path="\\Lists\\l1m.$kind"; fi
    tool_cat() { "$cli" --device-root "$root" "$arg" "$path"; }
    py_cat() { "$python" "$base/read.py" "$kind" "$file"; }
    totem_cat() { "$python" "$base/totem.py" "$file"; }
    side_by_side tool_cat py_cat
    tool_ms=$ms_a
    report "$arg $kind" "$tool_ms" "python reader" "$ms_b" 0.25
    if [ "$kind" != am ]; then  # totem-pl-parser reads no Audio Manager lists
        side_by_side tool_cat totem_cat
        report "$arg $kind" "$ms_a" "totem-pl-parser" "$ms_b" 0.05
    fi
done

echo "== cat of 100k entries"
for kind in asx m3u pls; do
    tool_cat() { "$cli" --device-root "$root" cat "\\Lists\\l100k.$kind"; }
    wc_lines() { wc -l "$root/Lists/l100k.$kind"; }
    side_by_side tool_cat wc_lines
    report "cat $kind (100k)" "$ms_a" "wc -l" "$ms_b" 15
done

echo "== write and convert of 1M entries"
for kind in asx m3u pls am; do
    if [ "$kind" = am ]; then out='\Lists\w1m' file="$root/Lists/l1m"
        tool_write() { "$cli" --device-root "$root" am-write "$out" <"$base/lines1m"; }
    else out="\\Lists\\w1m.$kind" file="$root/Lists/l1m.$kind"
        tool_write() { "$cli" --device-root "$root" write "$out" <"$base/lines1m" 2>/dev/null; }
    fi
    dd_copy() { dd if="$file" of="$base/dd.out" bs=1M conv=fsync status=none; }
    side_by_side tool_write dd_copy
    report "write $kind" "$ms_a" "dd conv=fsync" "$ms_b" 2
done
for pair in asx:m3u m3u:pls pls:asx; do
    from=${pair%:*} to=${pair#*:}
    tool_convert() {
        "$cli" --device-root "$root" convert "\\Lists\\l1m.$from" "\\Lists\\c.$to" 2>/dev/null
    }
    dd_copy() { dd if="$root/Lists/l1m.$to" of="$base/dd.out" bs=1M conv=fsync status=none; }
    side_by_side tool_convert dd_copy
    report "convert $from to $to" "$ms_a" "dd conv=fsync" "$ms_b" 2
done

echo "== peak memory of 1M entries"
peak_kb() { /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -1; }
for kind in asx m3u pls am; do
    if [ "$kind" = am ]; then file="$root/Lists/l1m"
        cat_kb=$(peak_kb "$cli" --device-root "$root" am-cat '\Lists\l1m')
        write_kb=$(peak_kb sh -c "\"$cli\" --device-root \"$root\" am-write '\\Lists\\m1m' <\"$base/lines1m\"")
    else file="$root/Lists/l1m.$kind"
        cat_kb=$(peak_kb "$cli" --device-root "$root" cat "\\Lists\\l1m.$kind")
        write_kb=$(peak_kb sh -c "\"$cli\" --device-root \"$root\" write '\\Lists\\m1m.$kind' <\"$base/lines1m\" 2>/dev/null")
    fi
    size_kb=$(($(stat -c %s "$file") / 1024))
    awk -v k="$kind" -v c="$cat_kb" -v w="$write_kb" -v s="$size_kb" 'BEGIN {
        printf "%-5s file %7d KiB   cat peak %7d KiB (%.2fx)   write peak %7d KiB (%.2fx)   goal <= 2.5x %s\n",
               k, s, c, c / s, w, w / s, (c <= 2.5 * s && w <= 2.5 * s) ? "met" : "NOT MET"
    }'
done

echo "== start-up: cat of three entries, 200 runs"
many_cat() { for ((j = 0; j < 200; j++)); do "$cli" --device-root "$root" cat '\Lists\l3.asx'; done; }
many_hello() { for ((j = 0; j < 200; j++)); do "$base/hello"; done; }
side_by_side many_cat many_hello
report "200 x cat of three entries" "$ms_a" "200 x C++ hello" "$ms_b" 2
