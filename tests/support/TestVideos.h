#pragma once

#include <QByteArray>

// A video as a service hands it out: the first bytes of an MP4 file, then filler up to `size` bytes.
inline QByteArray mp4Video(qsizetype size)
{
    QByteArray video("\x00\x00\x00\x20"
                     "ftypisom",
                     12);
    video.append(QByteArray(size - video.size(), 'v'));
    return video;
}
