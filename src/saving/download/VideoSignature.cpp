#include "saving/download/VideoSignature.h"

#include "saving/download/FileHead.h"
#include "saving/download/IsoBaseMedia.h"

#include <utility>

namespace VideoSignature {

namespace {

// An EBML variable-size integer: 1 to 8 bytes, as many as the first byte's leading zeros say, plus one.
struct VarInt
{
    qsizetype length = 0;
    quint64 value = 0;
};

// An element ID keeps the length marker in its value; a size drops it.
Stop readVarInt(const FileHead &head, qsizetype at, int longest, bool keepMarker, VarInt &varInt)
{
    if (const Stop stop = head.need(at + 1))
        return stop;
    const quint8 first = head.byte(at);
    int length = 1;
    while (length <= 8 && !(first & (0x80 >> (length - 1))))
        ++length;
    if (length > longest)
        return Verdict::NotVideo;
    if (const Stop stop = head.need(at + length))
        return stop;
    varInt = {length, keepMarker ? first : quint64(first & (0xFF >> length))};
    for (int i = 1; i < length; ++i)
        varInt.value = varInt.value << 8 | head.byte(at + i);
    return std::nullopt;
}

// Matroska and WebM: the EBML header names the document type.
Finding matroska(const FileHead &head)
{
    constexpr quint32 docTypeId = 0x4282;
    constexpr quint64 longestHeader = 256; // a few dozen bytes in practice
    if (const Stop stop = head.expect(0, "\x1A\x45\xDF\xA3"))
        return {*stop};
    VarInt headerSize;
    if (const Stop stop = readVarInt(head, 4, 8, false, headerSize))
        return {*stop};
    if (headerSize.value > longestHeader)
        return {Verdict::NotVideo};
    const qsizetype end = 4 + headerSize.length + qsizetype(headerSize.value);
    for (qsizetype at = 4 + headerSize.length; at < end;) {
        VarInt id, size;
        if (const Stop stop = readVarInt(head, at, 4, true, id))
            return {*stop};
        if (const Stop stop = readVarInt(head, at + id.length, 8, false, size))
            return {*stop};
        const qsizetype data = at + id.length + size.length;
        if (data > end || size.value > quint64(end - data))
            return {Verdict::NotVideo};
        if (id.value == docTypeId) {
            if (const Stop stop = head.need(data + qsizetype(size.value)))
                return {*stop};
            QByteArrayView docType = head.bytes(data, qsizetype(size.value));
            while (docType.endsWith('\0'))
                docType.chop(1);
            if (docType == "webm")
                return {Verdict::Video, Container::WebM};
            if (docType == "matroska")
                return {Verdict::Video, Container::Matroska};
            return {Verdict::NotVideo};
        }
        at = data + qsizetype(size.value);
    }
    return {Verdict::NotVideo};
}

// MPEG transport packets: a sync byte, no error flag and a valid adaptation field control, packet after
// packet.
Finding packets(const FileHead &head, qsizetype first, qsizetype stride, Container container)
{
    constexpr int checked = 8;
    constexpr int fewest = 4; // a complete file may be shorter than `checked` packets
    for (int n = 0; n < checked; ++n) {
        if (head.isComplete() && n >= fewest && head.size() == n * stride)
            break;
        const qsizetype at = first + n * stride;
        if (const Stop stop = head.expect(at, "\x47"))
            return {*stop};
        if (const Stop stop = head.need(at + 4))
            return {*stop};
        if ((head.byte(at + 1) & 0x80) || !(head.byte(at + 3) & 0x30))
            return {Verdict::NotVideo};
    }
    return {Verdict::Video, container};
}

Finding transportStream(const FileHead &head)
{
    return packets(head, 0, 188, Container::MpegTs);
}

// Blu-ray's transport stream: each packet behind a 4-byte time stamp.
Finding m2ts(const FileHead &head)
{
    return packets(head, 4, 192, Container::M2ts);
}

// An MPEG program stream: a pack header with its marker bits (MPEG-1 or MPEG-2), then another start code. A
// system header right behind it counts the video streams: none is sound alone.
Finding programStream(const FileHead &head)
{
    if (const Stop stop = head.expect(0, QByteArrayView("\x00\x00\x01\xBA", 4)))
        return {*stop};
    if (const Stop stop = head.need(5))
        return {*stop};
    const quint8 kind = head.byte(4);
    const bool mpeg2 = (kind & 0xC0) == 0x40;
    const qsizetype packEnd = mpeg2 ? 14 : 12;
    if (const Stop stop = head.need(packEnd))
        return {*stop};
    const auto bit = [&](qsizetype at, quint8 mask) { return (head.byte(at) & mask) == mask; };
    const bool marked =
        mpeg2 ? (kind & 0xC4) == 0x44 && bit(6, 0x04) && bit(8, 0x04) && bit(9, 0x01) && bit(12, 0x03)
              : (kind & 0xF1) == 0x21 && bit(6, 0x01) && bit(8, 0x01) && bit(9, 0x80) && bit(11, 0x01);
    if (!marked)
        return {Verdict::NotVideo};
    const qsizetype next = mpeg2 ? packEnd + (head.byte(13) & 0x07) : packEnd;
    if (const Stop stop = head.expect(next, QByteArrayView("\x00\x00\x01", 3)))
        return {*stop};
    if (const Stop stop = head.need(next + 4))
        return {*stop};
    const quint8 stream = head.byte(next + 3);
    if (stream < 0xB9)
        return {Verdict::NotVideo};
    if (stream == 0xBB) {
        if (const Stop stop = head.need(next + 11))
            return {*stop};
        const bool videoBound = (head.byte(next + 10) & 0x1F) > 0;
        if (!bit(next + 6, 0x80) || !bit(next + 8, 0x01) || !bit(next + 10, 0x20) || !videoBound)
            return {Verdict::NotVideo};
    }
    return {Verdict::Video, Container::MpegPs};
}

// AVI: a RIFF file of form "AVI " whose first chunk is the header list, held within the file's size.
Finding avi(const FileHead &head)
{
    for (const auto &[at, code] :
         {std::pair{0, "RIFF"}, {8, "AVI "}, {12, "LIST"}, {20, "hdrl"}, {24, "avih"}}) {
        if (const Stop stop = head.expect(at, code))
            return {*stop};
    }
    const quint64 riffSize = head.littleEndian32(4);
    const quint64 listSize = head.littleEndian32(16);
    if (listSize < 4 + 8 || riffSize < 4 + 8 + listSize)
        return {Verdict::NotVideo};
    return {Verdict::Video, Container::Avi};
}

// FLV: version 1 with video, a 9-byte header, an empty first back-pointer and a tag of a known type.
Finding flv(const FileHead &head)
{
    if (const Stop stop = head.expect(0, "FLV\x01"))
        return {*stop};
    if (const Stop stop = head.need(14))
        return {*stop};
    const quint8 flags = head.byte(4);
    const quint8 tag = head.byte(13);
    const quint8 tagType = tag & 0x1F; // sound, video or script data
    const bool knownTag = (tag & 0xC0) == 0 && (tagType == 8 || tagType == 9 || tagType == 18);
    if ((flags & 0xFA) || !(flags & 0x01) || head.bigEndian32(5) != 9 || head.bigEndian32(9) != 0 ||
        !knownTag)
        return {Verdict::NotVideo};
    return {Verdict::Video, Container::Flv};
}

// Ogg: the first page of every stream comes before any other page; one of them must begin a video stream.
Finding ogg(const FileHead &head)
{
    // Theora, VP8, Daala (0x80, in octal), Dirac
    const QByteArrayView videoHeaders[] = {"\x80theora", "OVP80", "\200daala", QByteArrayView("BBCD\0", 5)};
    for (qsizetype at = 0;;) {
        if (const Stop stop = head.expect(at, "OggS"))
            return {*stop};
        if (const Stop stop = head.need(at + 27))
            return {*stop};
        const quint8 type = head.byte(at + 5);
        const bool firstOfStream = type & 0x02;
        if (head.byte(at + 4) != 0 || (type & 0xF9) != 0 || !firstOfStream)
            return {Verdict::NotVideo};
        const int segments = head.byte(at + 26);
        const qsizetype packet = at + 27 + segments;
        if (const Stop stop = head.need(packet))
            return {*stop};
        qsizetype body = 0, firstPacket = 0;
        bool packetEnded = false;
        for (int i = 0; i < segments; ++i) {
            const quint8 lacing = head.byte(at + 27 + i);
            body += lacing;
            firstPacket += packetEnded ? 0 : lacing;
            packetEnded = packetEnded || lacing < 255;
        }
        for (const QByteArrayView header : videoHeaders) {
            if (header.size() > firstPacket)
                continue;
            if (const Stop stop = head.need(packet + header.size()))
                return {*stop};
            if (head.bytes(packet, header.size()) == header)
                return {Verdict::Video, Container::Ogg};
        }
        at = packet + body;
    }
}

} // namespace

// Every check has its say before the verdict, so that it is the same however the head arrives: the first
// container that fits, in this order.
Finding inspect(QByteArrayView bytes, bool complete)
{
    const FileHead head(bytes, complete);
    Finding verdict{Verdict::NotVideo};
    for (const auto check :
         {IsoBaseMedia::inspect, matroska, transportStream, m2ts, programStream, avi, flv, ogg}) {
        const Finding finding = check(head);
        if (finding.verdict == Verdict::NeedMore)
            return finding;
        if (finding.verdict == Verdict::Video && verdict.verdict != Verdict::Video)
            verdict = finding;
    }
    return verdict;
}

QString extension(Container container)
{
    switch (container) {
    case Container::None:
    case Container::Mp4:
        break;
    case Container::QuickTime:
        return QStringLiteral(".mov");
    case Container::ThreeGpp:
        return QStringLiteral(".3gp");
    case Container::ThreeGpp2:
        return QStringLiteral(".3g2");
    case Container::WebM:
        return QStringLiteral(".webm");
    case Container::Matroska:
        return QStringLiteral(".mkv");
    case Container::MpegTs:
        return QStringLiteral(".ts");
    case Container::M2ts:
        return QStringLiteral(".m2ts");
    case Container::Avi:
        return QStringLiteral(".avi");
    case Container::Flv:
        return QStringLiteral(".flv");
    case Container::Ogg:
        return QStringLiteral(".ogv");
    case Container::MpegPs:
        return QStringLiteral(".mpg");
    }
    return QStringLiteral(".mp4");
}

} // namespace VideoSignature
