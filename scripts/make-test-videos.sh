#!/usr/bin/env bash
# Writes the small media files the container check is tested with (tests/saving/download/videos/). They are
# committed: the tests read them and never need ffmpeg. Run again only to change the set; bit-exact flags keep
# the encoder's name and the date out, so the same ffmpeg writes the same files.
set -euo pipefail
out="${1:-$(dirname "$0")/../tests/saving/download/videos}"
mkdir -p "$out"
cd "$out"

quiet=(-hide_banner -loglevel error -y)
exact=(-flags +bitexact -fflags +bitexact -map_metadata -1)
picture=(-f lavfi -i testsrc=size=64x36:rate=5 -t 0.4)
small=(-f lavfi -i testsrc=size=128x96:rate=5 -t 0.4) # the sizes H.263 takes
tone=(-f lavfi -i sine=frequency=440:sample_rate=8000 -t 0.2)

video() { local name="$1"; shift; ffmpeg "${quiet[@]}" "$@" "${exact[@]}" "$name"; }

# Videos: every container a service may hand out.
video clip.mp4 "${picture[@]}" "${tone[@]}" -c:v libx264 -c:a aac
video faststart.mp4 "${picture[@]}" -c:v libx264 -movflags +faststart
video fragmented.mp4 "${picture[@]}" -c:v libx264 -movflags frag_keyframe+empty_moov+default_base_moof
video clip.mov "${picture[@]}" -c:v mpeg4
video clip.3gp "${small[@]}" -c:v h263
video clip.3g2 "${small[@]}" -c:v h263
video clip.webm "${picture[@]}" "${tone[@]}" -c:v libvpx -c:a libopus
video clip.mkv "${picture[@]}" -c:v mpeg4
video clip.ts "${picture[@]}" -c:v mpeg2video
video clip.m2ts "${picture[@]}" -c:v mpeg2video
video clip.avi "${picture[@]}" -c:v mpeg4
video clip.flv "${picture[@]}" -c:v flv
# The sound's header page comes first: the picture's is found behind it.
video clip.ogv "${tone[@]}" "${picture[@]}" -map 0:a -map 1:v -c:a libvorbis -c:v libtheora
# MPEG-1 and MPEG-2 program streams (MPEG-1 video takes only the standard frame rates).
video clip.mpg -f lavfi -i testsrc=size=64x36:rate=25 -t 0.12 -c:v mpeg1video -f mpeg
video clip-mpeg2.mpg "${picture[@]}" -c:v mpeg2video -f vob

# Sound alone: not a video.
video tone.wav "${tone[@]}"
video tone.flac "${tone[@]}"
video tone.mp3 "${tone[@]}" -c:a libmp3lame
video tone.ogg "${tone[@]}" -c:a libvorbis
video tone.opus "${tone[@]}" -c:a libopus
video tone.m4a "${tone[@]}" -c:a aac
video tone.mpg "${tone[@]}" -c:a mp2 -f mpeg
