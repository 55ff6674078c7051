#pragma once

#include <QByteArrayView>

// Whether the first bytes of a file are those of a video or audio container: ISO base media (MP4, MOV,
// 3GP, M4A), Matroska/WebM, MPEG transport and program streams, FLV, AVI, WAVE, Ogg, FLAC, MP3 with an ID3
// tag. An HTML page, a JSON error or a blank file is none of them.
namespace VideoSignature {

enum class Verdict { NeedMore, Video, NotVideo };

// The bytes a verdict needs at most; fewer are enough for most containers.
inline constexpr qsizetype headSize = 189;

// `head` is the start of the file; `complete` says nothing more will come.
[[nodiscard]] Verdict inspect(QByteArrayView head, bool complete);

} // namespace VideoSignature
