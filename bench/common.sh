# Sourced by the benchmark scripts: installing the peers, timing runs.

# Installs the Debian packages of the peers that are missing (through sudo when not root).
need_packages() {
    local missing=() p sudo=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    ((${#missing[@]})) || return 0
    echo "Installing: ${missing[*]}" >&2
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update >/dev/null
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y "${missing[@]}" >/dev/null
}

# Wall time of one run in milliseconds, output discarded.
milliseconds() {
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null
    end=$(date +%s%N)
    echo $(((end - start) / 1000000))
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# Medians of $runs alternating runs of the commands given (shell function names), after one
# warm-up run each; sets ms[i] for each.
side_by_side() {
    local -a times=() f
    local i j
    for f in "$@"; do "$f" >/dev/null; done
    for ((i = 0; i < runs; i++)); do
        for ((j = 1; j <= $#; j++)); do times[j]+="$(milliseconds "${!j}") "; done
    done
    ms=()
    for ((j = 1; j <= $#; j++)); do ms[j]=$(tr ' ' '\n' <<<"${times[j]}" | grep . | median); done
}
ratio() {  # TOOL_MS PEER_MS GOAL
    awk -v t="$1" -v p="$2" -v g="$3" 'BEGIN {
        r = p > 0 ? t / p : 0; printf "%.2f (goal <= %s) %s", r, g, r <= g ? "met" : "NOT MET" }'
}
