#pragma once

#include <QByteArray>

namespace TestVideos {

// Media bytes that differ from one to the next, so that a copy out of order shows.
inline QByteArray media(qsizetype size)
{
    QByteArray bytes(size, '\0');
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char(i * 7 + 3);
    return bytes;
}

inline QByteArray bigEndian32(quint32 value)
{
    const char bytes[] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    return QByteArray(bytes, 4);
}

} // namespace TestVideos

// A video as a service hands it out, `size` bytes in all: an MP4 file's type box, then its media box.
inline QByteArray mp4Video(qsizetype size)
{
    const QByteArray fileType("\x00\x00\x00\x18"
                              "ftypisom\x00\x00\x02\x00isommp41",
                              24);
    const qsizetype media = size - fileType.size();
    return fileType + TestVideos::bigEndian32(quint32(media)) + "mdat" + TestVideos::media(media - 8);
}

// A WebM file, `size` bytes in all: the EBML header that names the document type, then the segment.
inline QByteArray webmVideo(qsizetype size)
{
    const QByteArray header(
        "\x1A\x45\xDF\xA3\x9F\x42\x86\x81\x01\x42\xF7\x81\x01\x42\xF2\x81\x04\x42\xF3\x81\x08"
        "\x42\x82\x84webm\x42\x87\x81\x04\x42\x85\x81\x02"
        "\x18\x53\x80\x67\x01\xFF\xFF\xFF\xFF\xFF\xFF\xFF",
        48);
    return header + TestVideos::media(size - header.size());
}
