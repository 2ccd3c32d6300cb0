#!/usr/bin/env bash
# man_page_matches_help.sh PROGRAM PAGE.scd VERSION: the program's --help, --version and usage
# errors have the usual form, and the manual page lists the same synopsis, options and commands
# as --help, in the same order. A new option or command fails here until the page has it too.
set -uo pipefail
program="$1" page="$2" version="$3"
name="$(basename "$program")"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

"$program" --help >"$scratch/help" 2>"$scratch/err" || fail "--help exits $?"
[ -s "$scratch/err" ] && fail "--help writes to standard error"
printed="$("$program" --version)" || fail "--version exits $?"
[ "$printed" = "$name $version" ] || fail "--version prints '$printed'"
# Without a display too: the option is refused before one is opened.
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" --no-such-option \
    >"$scratch/out" 2>"$scratch/err"
status=$?
[ "$status" -eq 2 ] || fail "an unknown option exits $status"
[ -s "$scratch/out" ] && fail "an unknown option writes to standard output"
grep -q "^usage: $name " "$scratch/err" || fail "an unknown option prints no usage on standard error"

# --help: "usage: SYNOPSIS", then a "  TERM  description" line for each option and command.
help_terms() {
    sed -n 's/^usage: //p' "$scratch/help"
    sed -n 's/^  \([^ ]\)/\1/p' "$scratch/help" | sed 's/  .*//'
}
# The page: its SYNOPSIS line, then each term (a line that starts with "*") of OPTIONS and
# COMMANDS, without the bold and underline marks.
page_terms() {
    awk '/^# / { section = $0; next }
         section == "# SYNOPSIS" && NF && !synopsis { print; synopsis = 1 }
         (section == "# OPTIONS" || section == "# COMMANDS") && /^\*/' "$page" |
        sed 's/[*_]//g; s/\\\\/\\/g'
}
if ! diff <(help_terms) <(page_terms) >"$scratch/diff"; then
    fail "$page differs from $name --help (< help, > page):"
    cat "$scratch/diff" >&2
fi
exit "$failed"
