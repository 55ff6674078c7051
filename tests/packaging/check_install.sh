#!/usr/bin/env bash
# Installs the build into a scratch root and checks it the way a desktop, a phone shell, a software centre and a
# terminal read it: the desktop entry and AppStream data validate, one application id names everything, the manual
# page renders cleanly and tells of every option the help lists, the package's changelog and manual page carry the
# binary's version, and the installed binary runs on its own, away from the build tree.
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
manual=$root/usr/share/man/man1/quillet.1.gz
completion=$root/usr/share/bash-completion/completions/quillet
copyright=$root/usr/share/doc/quillet/copyright
changelog=$root/usr/share/doc/quillet/changelog.gz
for file in "$desktop" "$metainfo" "$icon" "$binary" "$manual" "$completion" "$copyright" "$changelog"; do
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

grep -q "<project_license>GPL-3.0-or-later</project_license>" "$metainfo" || fail "metainfo names another licence"
grep -q "^License: GPL-3+$" "$copyright" || fail "the copyright file names another licence"

zcat "$manual" | LC_ALL=C groff -man -Tascii -ww -P-cbou >"$root/quillet.txt" 2>"$root/groff.log" ||
    fail "the manual page does not render"
[ ! -s "$root/groff.log" ] || fail "groff warns about the manual page: $(cat "$root/groff.log")"
for option in $("$binary" --help | grep -oE -- '(^|[ [])--?[a-z][a-z-]*' | tr -d ' [' | sort -u); do
    grep -qF -- "$option" "$root/quillet.txt" || fail "the manual page does not tell of $option"
done
version=$("$binary" --version | sed -n 's/^quillet //p')
[ "$(zcat "$changelog" | head -n1)" = "quillet ($version) unstable; urgency=medium" ] ||
    fail "the changelog's newest entry is not version $version"
zcat "$manual" | head -n1 | grep -qF "\"quillet $version\"" || fail "the manual page is not of version $version"

data=$(mktemp -d -p "$root")
QUILLET_DATA_DIR=$data "$binary" library || fail "the installed 'quillet library' failed"
QUILLET_DATA_DIR=$data QT_QPA_PLATFORM=offscreen "$binary" --screenshot "$data/shot.png" --screenshot-after 200 \
    || fail "the installed app could not render its window"
[ -s "$data/shot.png" ] || fail "the installed app wrote no screenshot"
echo "installed layout, desktop entry and metainfo are sound"
