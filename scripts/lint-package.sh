#!/usr/bin/env bash
# Runs lintian, Debian's package checker, over a Quillet package: any error or warning fails. Installs lintian
# first when it is missing. Usage: scripts/lint-package.sh PACKAGE.deb
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
deb=$(realpath "$1")
"$here/scripts/install-deps.sh" lintian
# lintian only reads the package; started by root it runs as nobody, as it asks to.
as_user=()
[ "$(id -u)" -ne 0 ] || as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups env HOME=/tmp)
echo "lintian $(basename "$deb")"
"${as_user[@]}" lintian --fail-on error,warning "$deb"
echo "lintian: no error, no warning"
