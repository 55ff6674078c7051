#!/usr/bin/env bash
# Saving a 1 GiB file through FileExport beside mv and cp of the same file, turn about: on one file system (the
# disk the build is on) and across two (a memory file system to that disk). Then the longest time between two
# frames of the app's save sheet, over an animation, while its Save moves the file across, beside the same
# window without an export, and with the export run by the window's own thread.
set -euo pipefail
build="$(cd "$1" && pwd)"; runs="${RUNS:-5}"; size="${SIZE:-1G}"
bench="$build/bench/export/exportbench"
disk=$(mktemp -d "$build/bench-export.XXXXXX")
memory=$(mktemp -d -p /dev/shm 2>/dev/null || true)
trap 'rm -rf "$disk" ${memory:+"$memory"}' EXIT
mkdir -p "$disk/out"

ms() { local s e; s=$(date +%s%N); "$@" >/dev/null; e=$(date +%s%N); echo $(( (e - s) / 1000000 )); }
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
settle() { rm -f "$disk/out"/*; sync; } # every run starts with nothing waiting to be written
mib() { echo $(( $(stat -c %s "$1") / 1048576 )); }

head -c "$size" /dev/urandom > "$disk/video.mp4"
inode=$(stat -c %i "$disk/video.mp4")
sync

# One file system: the file goes back after each run, so every run moves the same 1 GiB file.
app=(); inner=(); ref=()
for _ in $(seq "$runs"); do
  s=$(date +%s%N); inner+=("$("$bench" move "$disk/video.mp4" "$disk/out" clip.mp4)"); e=$(date +%s%N)
  app+=($(( (e - s) / 1000000 )))
  [ "$(stat -c %i "$disk/out/clip.mp4")" = "$inode" ] || { echo "FileExport copied on one file system"; exit 1; }
  mv "$disk/out/clip.mp4" "$disk/video.mp4"
  ref+=("$(ms mv "$disk/video.mp4" "$disk/out/mv.mp4")"); mv "$disk/out/mv.mp4" "$disk/video.mp4"
done
echo "one file system, $(mib "$disk/video.mp4") MiB (median of $runs): FileExport move $(printf '%s\n' "${app[@]}" | median) ms" \
  "(the export itself $(printf '%s\n' "${inner[@]}" | median) ms), mv $(printf '%s\n' "${ref[@]}" | median) ms;" \
  "the same inode after: a rename"

if [ -z "$memory" ] || [ "$(stat -c %d "$memory")" = "$(stat -c %d "$disk")" ]; then
  echo "across file systems: skipped, /dev/shm is no file system of its own here"; exit 0
fi
mv "$disk/video.mp4" "$memory/master"
fresh() { cp "$memory/master" "$memory/video.mp4"; settle; }

copy=(); cpr=(); cps=(); move=(); mvr=()
for _ in $(seq "$runs"); do
  fresh; copy+=("$(ms "$bench" copy "$memory/video.mp4" "$disk/out" clip.mp4)")
  settle; cpr+=("$(ms cp "$memory/video.mp4" "$disk/out/cp.mp4")")
  settle; cps+=("$(ms sh -c 'cp "$1" "$2" && sync "$2"' sh "$memory/video.mp4" "$disk/out/cp.mp4")")
  fresh; move+=("$(ms "$bench" move "$memory/video.mp4" "$disk/out" clip.mp4)")
  fresh; mvr+=("$(ms mv "$memory/video.mp4" "$disk/out/mv.mp4")")
done
m() { printf '%s\n' "$@" | median; }
awk -v c="$(m "${copy[@]}")" -v r="$(m "${cpr[@]}")" -v s="$(m "${cps[@]}")" -v mo="$(m "${move[@]}")" \
    -v mr="$(m "${mvr[@]}")" -v n="$runs" -v b="$(mib "$memory/master")" 'BEGIN {
  printf "across file systems, %d MiB (median of %d): FileExport copy %d ms, cp %d ms, cp and sync of the file %d ms:" \
    " %.2fx cp (goal < 1.1x), %.2fx cp and sync\n", b, n, c, r, s, c / r, c / s
  printf "across file systems, %d MiB (median of %d): FileExport move %d ms, mv %d ms: %.2fx\n", b, n, mo, mr, mo / mr }'

export QT_QPA_PLATFORM=offscreen
# the sheet remembers where it saved: in a settings file of this run's, not the user's
export QUILLET_DATA_DIR="$disk/data"; mkdir -p "$QUILLET_DATA_DIR"
frames() { fresh; "$bench" frames "$memory/video.mp4" "$disk/out" clip.mp4 "$@" 2>/dev/null; }
ref=(); gap=(); took=()
for _ in $(seq "$runs"); do
  read -r r g t < <(frames); ref+=("$r"); gap+=("$g"); took+=("$t")
done
read -r _ blocked blockedTook < <(frames --on-gui-thread)
echo "frames of the save sheet while its Save moves $(mib "$memory/master") MiB across (median of $runs): longest gap" \
  "$(m "${gap[@]}") ms (goal < 50 ms; the export $(m "${took[@]}") ms), the same window without an export" \
  "$(m "${ref[@]}") ms; the export on the window's thread: $blocked ms (the export $blockedTook ms)"
