#!/usr/bin/env bash
# Every file or folder that docs/architecture.md names in backticks exists, and every identifier
# it names in backticks (a bare name or Name(...)) occurs in the tree, so the guide cannot drift
# from the code unnoticed. Patterns (<name>, *, {h,cpp}) are skipped.
set -euo pipefail
top="$1"
doc="$top/docs/architecture.md"
failed=0
while read -r path; do
    case "$path" in *'<'* | *'*'* | *'{'* | *'…'*) continue ;; esac
    if [ ! -e "$top/$path" ]; then
        echo "docs/architecture.md names $path, which does not exist" >&2
        failed=1
    fi
done < <(grep -o '`[^`]*/[^` ]*`' "$doc" | tr -d '`' | sed 's/[.,;:]$//' | grep -v '^-' | sort -u)
# Identifiers the guide gives as the names to use must appear in the tree (prefixes such as ID_
# are skipped).
while read -r name; do
    case "$name" in *_) continue ;; esac
    if ! grep -rqw --exclude-dir='build*' --exclude-dir=.git --exclude=architecture.md -- "$name" \
        "$top"; then
        echo "docs/architecture.md names $name, which no source holds" >&2
        failed=1
    fi
done < <(grep -o '`[A-Za-z_][A-Za-z_0-9]*\(([^`]*)\)\?`' "$doc" | tr -d '`' | sed 's/(.*//' | sort -u)
exit "$failed"
