#!/usr/bin/env bash
# The bash completion as bash runs it on <Tab>: the completion function is given the words typed so far and
# must offer the commands, the options, and only folders after `save ... --to`.
set -euo pipefail
script=$1
fail() { echo "FAIL: $*" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/videos" "$work/vacation clips"
touch "$work/video.mp4"

# The offers for the command line "$@", the last word being the one under the cursor, one a line, sorted.
offers() {
    bash -c '
        source "$1"
        shift
        COMP_WORDS=("$@")
        COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
        _quillet
        [ ${#COMPREPLY[@]} -eq 0 ] || printf "%s\n" "${COMPREPLY[@]}"
    ' bash "$script" "$@" | sort
}

expect() {
    local want=$1
    shift
    local got
    got=$(cd "$work" && offers "$@" | tr '\n' ' ')
    [ "$got" = "$want" ] || fail "'$*' offers '$got', not '$want'"
}

expect "--help --screenshot --version help library save " quillet ""
expect "save " quillet s
expect "--help --screenshot --version " quillet --
expect "--help --to " quillet save https://youtu.be/abc --
expect "vacation clips videos " quillet save https://youtu.be/abc --to v
expect "videos " quillet save link --to vi
expect "" quillet save link --to video.
expect "--screenshot-after " quillet --screenshot shot.png ""
expect "" quillet --screenshot shot.png --screenshot-after ""
grep -q "^complete -F _quillet quillet$" "$script" || fail "the completion is not bound to quillet"
echo "the completion offers the commands, the options and folders after --to"
