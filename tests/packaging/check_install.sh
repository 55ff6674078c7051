#!/usr/bin/env bash
# Installs the build into a scratch root and checks it the way a desktop, a phone shell and a software centre read
# it: the desktop entry and AppStream data validate, one application id names everything, and the installed
# binary runs on its own, away from the build tree.
set -euo pipefail
build=$1
id=app.quillet.Quillet

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
DESTDIR="$root" cmake --install "$build" --prefix /usr >/dev/null

fail() { echo "FAIL: $*" >&2; exit 1; }

desktop=$root/usr/share/applications/$id.desktop
metainfo=$root/usr/share/metainfo/$id.metainfo.xml
icon=$root/usr/share/icons/hicolor/scalable/apps/$id.svg
binary=$root/usr/bin/quillet
for file in "$desktop" "$metainfo" "$icon" "$binary"; do
    [ -s "$file" ] || fail "not installed: ${file#"$root"}"
done

desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the desktop entry"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects the metainfo"

entry() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(entry Icon)" = "$id" ] || fail "desktop entry names icon '$(entry Icon)'"
grep -q "<id>$id</id>" "$metainfo" || fail "metainfo has another component id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || fail "metainfo launches another entry"
grep -q "<icon type=\"stock\">$id</icon>" "$metainfo" || fail "metainfo names another icon"
[[ "$(entry X-Purism-FormFactor)" == *Mobile* ]] || fail "phone shells would hide the entry"

data=$(mktemp -d -p "$root")
QUILLET_DATA_DIR=$data "$binary" library || fail "the installed 'quillet library' failed"
QUILLET_DATA_DIR=$data QT_QPA_PLATFORM=offscreen "$binary" --screenshot "$data/shot.png" --screenshot-after 200 \
    || fail "the installed app could not render its window"
[ -s "$data/shot.png" ] || fail "the installed app wrote no screenshot"
echo "installed layout, desktop entry and metainfo are sound"
