#!/usr/bin/env bash
# The device search (`tunewright-cli search`) against `fd` on all cores and `find`, each pruning
# the same system folders, and the folder scan (`scan '\' --recurse`) against `find`, over trees
# of 20,000, 200,000 and 1,000,000 files, side by side with warm caches. Prints the median of
# several runs of each with the ratios and their goals, and fails when any two do not print the
# same set of files.
#
# usage: bench/walks_bench.sh [RUNS [SIZES...]]    (default 5 runs; sizes 20k 200k 1m)
# The tool is built (Release) into $TUNEWRIGHT_BUILD_DIR, default build-bench/, unless
# $TUNEWRIGHT_CLI names a binary to measure instead.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
runs="${1:-5}"
shift || true
sizes=("${@:-20k 200k 1m}")
read -r -a sizes <<<"${sizes[*]}"
source "$top/bench/build_cli.sh"
source "$top/bench/common.sh"
need_packages fd-find

base="$(mktemp -d "${TMPDIR:-/tmp}/walks-bench-XXXXXX")"
trap 'rm -rf "$base"' EXIT
root="$base/device"

# 20 top-level folders x SUBS x 100 leaf folders, 10 files in each leaf; two playlists in every
# 50th leaf, one of them with a type in capitals, and a decoy "mix.asx.bak". Among the top-level
# folders are the excluded ones and two whose names only begin like them; deep inside two
# others sit a "Program Files" and an "Application Data" folder with playlists in them.
make_tree() {
    rm -rf "$root"
    awk -v root="$root" -v subs="$1" '
    BEGIN {
        split("My Documents|Storage Card|Music|Windows|Temp|Application Data|ConnMgr|Templates|" \
              "WindowsBackup|Conn Mgr|SD Card|Podcasts|D12|D13|D14|D15|D16|D17|D18|D19", top, "|")
        for (t = 1; t <= 20; t++) {
            for (s = 0; s < subs; s++) {
                for (l = 0; l < 100; l++) {
                    leaf = sprintf("L%02d", l)
                    if (t == 2 && s == 0 && l == 50) leaf = "Program Files"
                    if (t == 10 + (subs > 1) && s == subs - 1 && l == 0) leaf = "Application Data"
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
}

# The same exclusions as find and fd expressions: the rules test a folder path ending in "\",
# so only folders are pruned, case-sensitively; the "at the start" rules look at top-level names
# only. The scan also leaves out the folders beginning with "\Conn Mgr".
find_search() {
    find "$root" -mindepth 1 -type d \( -path '*/Program Files*' -o -path '*/Application Data*' \
        -o -path "$root/Windows*" -o -path "$root/ConnMgr*" -o -path "$root/Temp*" \) -prune \
        -o -type f \( -iname '*.asx' -o -iname '*.m3u' -o -iname '*.pls' \) -print
}
fd_search() {
    fdfind --type f --hidden --no-ignore --exclude 'Program Files*' --exclude 'Application Data*' \
        --exclude '/Windows*' --exclude '/ConnMgr*' --exclude '/Temp*' \
        --extension asx --extension m3u --extension pls . "$root"
}
cli_search() { "$cli" --device-root "$root" search; }
find_scan() {
    find "$root" -mindepth 1 -type d \( -path '*/Program Files*' -o -path '*/Application Data*' \
        -o -path "$root/Windows*" -o -path "$root/ConnMgr*" -o -path "$root/Temp*" \
        -o -path "$root/Conn Mgr*" \) -prune \
        -o -type f \( -iname '?*.mp3*' -o -iname '?*.wma*' -o -iname '?*.wmv*' \) -print
}
cli_scan() { "$cli" --device-root "$root" scan '\' --recurse; }

# Same set: the host paths as device paths.
same_files() {
    "$1" | sort >"$base/a.out"
    "$2" | sed -e "s|^$root||" -e 's|/|\\|g' | sort >"$base/b.out"
    if ! cmp -s "$base/a.out" "$base/b.out"; then
        echo "$1 and $2 differ:" >&2
        diff "$base/a.out" "$base/b.out" | head -20 >&2
        exit 1
    fi
}

for size in "${sizes[@]}"; do
    case "$size" in
        20k) subs=1 ;; 200k) subs=10 ;; 1m) subs=50 ;;
        *) echo "unknown size $size" >&2; exit 2 ;;
    esac
    echo "== $size files: building the tree under $base ..."
    make_tree "$subs"
    same_files cli_search find_search
    same_files cli_search fd_search
    same_files cli_scan find_scan
    side_by_side cli_search fd_search find_search
    printf 'search   %6d ms   fd %6d ms   find %6d ms   vs fd %s   vs find %s\n' \
        "${ms[1]}" "${ms[2]}" "${ms[3]}" "$(ratio "${ms[1]}" "${ms[2]}" 1)" \
        "$(ratio "${ms[1]}" "${ms[3]}" 0.5)"
    side_by_side cli_scan find_scan
    printf 'scan --recurse %6d ms   find %6d ms   vs find %s\n' "${ms[1]}" "${ms[2]}" \
        "$(ratio "${ms[1]}" "${ms[2]}" 0.5)"
done
echo "(medians of $runs runs)"
