#pragma once

#include <QByteArrayView>
#include <QString>

// Whether the first bytes of a file are those of a video container, and which one: ISO base media (MP4, MOV,
// 3GP), Matroska/WebM, MPEG transport and program streams, FLV, AVI, Ogg. An HTML page, a JSON error or a
// blank file is none of them.
namespace VideoSignature {

enum class Verdict { NeedMore, Video, NotVideo };

// What a video came in; None while none is found.
enum class Container {
    None,
    Mp4,
    QuickTime,
    ThreeGpp,
    ThreeGpp2,
    WebM,
    Matroska,
    MpegTs,
    M2ts,
    Avi,
    Flv,
    Ogg,
    MpegPs
};

struct Finding
{
    Verdict verdict = Verdict::NeedMore;
    Container container = Container::None; // for a video
};

// The bytes a verdict needs at most: a head this long always gets a final one. Fewer are enough for most
// files.
inline constexpr qsizetype headSize = 4096;

// `head` is the start of the file; `complete` says nothing more will come.
[[nodiscard]] Finding inspect(QByteArrayView head, bool complete);

// The file name extension of a container, dot included: ".mp4", ".webm", ...
[[nodiscard]] QString extension(Container container);

} // namespace VideoSignature
