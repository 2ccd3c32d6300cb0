#!/usr/bin/env bash
# package_test.sh PACKAGE.deb: checks the Debian package without installing it: the files it
# holds, the command-line tool unpacked from it, the desktop entry, the AppStream metadata,
# the manual pages and lintian. Prints each failure and exits 1 when there is any.
set -uo pipefail
package="$(realpath "$1")"
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

metainfo=usr/share/metainfo/invalid.tunewright.tunewright.metainfo.xml
desktop=usr/share/applications/tunewright.desktop
expected=(usr/bin/tunewright usr/bin/tunewright-cli "$desktop" "$metainfo"
          usr/share/man/man1/tunewright.1.gz usr/share/man/man1/tunewright-cli.1.gz
          usr/share/doc/tunewright/copyright usr/share/doc/tunewright/changelog.gz
          usr/lib/tunewright/tunewright-locale.so)
for language in de fr en; do
    expected+=("usr/share/tunewright/translations/tunewright_${language}.qm")
done
for size in 16 22 24 32 48 64 128 256 512; do
    expected+=("usr/share/icons/hicolor/${size}x${size}/apps/tunewright.png")
done
dpkg-deb --contents "$package" | awk '{print $6}' | sed 's|^\./||' >"$scratch/contents"
for file in "${expected[@]}"; do
    grep -qx "$file" "$scratch/contents" || fail "the package lacks $file"
done

dpkg-deb -x "$package" "$scratch/root"
root="$scratch/root"
# Each icon is the size its folder names.
for icon in "$root"/usr/share/icons/hicolor/*/apps/tunewright.png; do
    folder="$(basename "$(dirname "$(dirname "$icon")")")"
    read -r width height < <(od -An -j16 -N8 -tu1 "$icon" |
        awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
    [ "${width}x${height}" = "$folder" ] || fail "$icon is ${width}x${height}"
done

# Playing hands files to the desktop through xdg-open and xdg-mime.
sed -n 's/^Depends: //p' < <(dpkg-deb --field "$package") | tr ',' '\n' | sed 's/^ *//' |
    grep -qx 'xdg-utils' || fail "the package does not depend on xdg-utils"

# The unpacked tool runs: its version, and a small playlist read back.
cli="$root/usr/bin/tunewright-cli"
version="$(sed -n 's/^Version: //p' < <(dpkg-deb --field "$package"))"
[ "$("$cli" --version)" = "tunewright-cli $version" ] || fail "tunewright-cli --version: $("$cli" --version)"
mkdir -p "$scratch/device/Lists"
printf '#EXTM3U\r\n\\Music\\a.mp3\r\nhttp://radio.example.org/live\r\n' >"$scratch/device/Lists/mix.m3u"
entries="$("$cli" --device-root "$scratch/device" cat '\Lists\mix.m3u')"
[ "$entries" = $'\\Music\\a.mp3\nhttp://radio.example.org/live' ] || fail "tunewright-cli cat printed: $entries"
# The podcast times come from the locale module, found beside the unpacked tool.
touch "$scratch/device/Lists/episode.mp3"
LD_DEBUG=files "$cli" --device-root "$scratch/device" podcasts '\Lists' 2>"$scratch/loads" |
    grep -q $'\t\\\\Lists\\\\episode.mp3$' || fail "tunewright-cli podcasts printed no episode"
grep -q "calling init: $root/.*/tunewright-locale.so" "$scratch/loads" ||
    fail "tunewright-cli did not load the locale module of the package"

desktop-file-validate "$root/$desktop" || fail "desktop-file-validate"
# The desktop entry and the metadata speak German and French too.
for key in 'Name[de]' 'Comment[de]' 'Name[fr]' 'Comment[fr]'; do
    grep -qF "$key=" "$root/$desktop" || fail "the desktop entry has no $key"
done
for language in de fr; do
    grep -q "<summary xml:lang=\"$language\">" "$root/$metainfo" || fail "the metadata has no $language summary"
    grep -q "<p xml:lang=\"$language\">" "$root/$metainfo" || fail "the metadata has no $language description"
done
appstreamcli validate --no-net "$root/$metainfo" || fail "appstreamcli validate"
# The whole tree as well: the launchable desktop entry is there and agrees with the metadata.
appstreamcli validate-tree --no-net "$root" >"$scratch/tree" 2>&1 || {
    cat "$scratch/tree" >&2
    fail "appstreamcli validate-tree"
}
# The metadata names the desktop entry's MIME types and the screenshots of docs/.
mime_types="$(sed -n 's/^MimeType=//p' "$root/$desktop" | tr ';' '\n' | sed '/^$/d' | sort)"
media_types="$(sed -n 's|.*<mediatype>\(.*\)</mediatype>.*|\1|p' "$root/$metainfo" | sort)"
[ "$mime_types" = "$media_types" ] || fail "metainfo media types '$media_types' differ from '$mime_types'"
for shot in $(sed -n 's|.*<image>.*/docs/\(.*\)</image>.*|\1|p' "$root/$metainfo"); do
    [ -f "$top/docs/$shot" ] || fail "metainfo names the screenshot $shot, not in docs/"
done
for page in "$root"/usr/share/man/man1/*.gz; do
    warnings="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)"
    [ -z "$warnings" ] || fail "$page: $warnings"
done

lintian --fail-on error,warning "$package" >"$scratch/lintian" 2>&1 || fail "lintian"
grep -v 'running with root privileges' "$scratch/lintian" >&2
exit "$failed"
