#include "saving/download/IsoBaseMedia.h"

#include <algorithm>
#include <initializer_list>

namespace IsoBaseMedia {

using VideoSignature::Container;
using VideoSignature::Finding;
using VideoSignature::Stop;
using VideoSignature::Verdict;

namespace {

// A file begins with its file type box; an early QuickTime movie with one of the others.
const std::initializer_list<const char *> firstBoxes = {"ftyp", "moov", "mdat", "free",
                                                        "skip", "wide", "pnot"};
const std::initializer_list<const char *> laterBoxes = {"moov", "mdat", "free", "skip", "wide", "pnot",
                                                        "uuid", "moof", "mfra", "sidx", "ssix", "styp",
                                                        "meta", "meco", "pdin", "prft", "emsg"};
const std::initializer_list<const char *> movieChildren = {"mvhd", "trak", "udta", "iods", "meta",
                                                           "mvex", "cmov", "rmra", "prfl", "clip",
                                                           "ctab", "free", "skip", "wide"};
// Major brands of sound alone, or of a still picture.
const std::initializer_list<const char *> notVideoBrands = {"M4A ", "M4B ", "M4P ", "F4A ", "F4B ",
                                                            "mif1", "heic", "heix", "avif"};

// The walk ends here, with room left for the header it reads last, a 64-bit size and a child's header.
constexpr qint64 walkEnd = VideoSignature::headSize - 32;

bool isOneOf(QByteArrayView code, std::initializer_list<const char *> codes)
{
    return std::any_of(codes.begin(), codes.end(), [&](const char *known) { return code == known; });
}

// The file type box: a printable major brand, a minor version and whole compatible brands, a few of them.
Stop readFileType(const VideoSignature::FileHead &head, quint64 size, Container &container)
{
    if (size < 16 || size > 1024 || size % 4 != 0)
        return Verdict::NotVideo;
    if (const Stop stop = head.need(qint64(size)))
        return stop;
    const QByteArrayView brand = head.bytes(8, 4);
    const bool printable =
        std::all_of(brand.begin(), brand.end(), [](char c) { return c >= 0x20 && c <= 0x7E; });
    if (!printable || isOneOf(brand, notVideoBrands))
        return Verdict::NotVideo;
    if (brand == "qt  ")
        container = Container::QuickTime;
    else if (brand.startsWith("3g2"))
        container = Container::ThreeGpp2;
    else if (brand.startsWith("3g"))
        container = Container::ThreeGpp;
    else
        container = Container::Mp4;
    return std::nullopt;
}

// A movie box holds a known box first.
Stop readMovie(const VideoSignature::FileHead &head, qint64 content, quint64 size)
{
    if (size < 8)
        return Verdict::NotVideo;
    if (const Stop stop = head.need(content + 8))
        return stop;
    if (!isOneOf(head.bytes(content + 4, 4), movieChildren))
        return Verdict::NotVideo;
    return std::nullopt;
}

} // namespace

Finding inspect(const VideoSignature::FileHead &head)
{
    Container container = Container::QuickTime; // unless a file type box says otherwise
    int sane = 0;                               // box headers that made sense
    qint64 at = 0;
    while (at < walkEnd && !(head.isComplete() && at == head.size())) {
        if (const Stop stop = head.need(at + 8))
            return {*stop};
        const QByteArrayView type = head.bytes(at + 4, 4);
        if (!isOneOf(type, at == 0 ? firstBoxes : laterBoxes))
            return {Verdict::NotVideo};
        quint64 size = head.bigEndian32(at);
        qint64 header = 8;
        if (size == 1) { // a 64-bit size follows the type
            if (const Stop stop = head.need(at + 16))
                return {*stop};
            size = head.bigEndian64(at + 8);
            header = 16;
        }
        if (size == 0) // the box runs to the end of the file: the media, after something else
            return {type == "mdat" && sane > 0 ? Verdict::Video : Verdict::NotVideo, container};
        if (size < quint64(header))
            return {Verdict::NotVideo};
        if (type == "ftyp") {
            if (const Stop stop = readFileType(head, size, container))
                return {*stop};
        } else if (type == "moov") {
            if (const Stop stop = readMovie(head, at + header, size - header))
                return {*stop};
            ++sane;
        }
        ++sane;
        at = size >= quint64(walkEnd - at) ? walkEnd : at + qint64(size);
    }
    return {sane >= 2 ? Verdict::Video : Verdict::NotVideo, container};
}

} // namespace IsoBaseMedia
