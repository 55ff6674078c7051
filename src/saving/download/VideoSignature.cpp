#include "saving/download/VideoSignature.h"

namespace VideoSignature {

namespace {

// A signature: the bytes at an offset.
struct Mark
{
    qsizetype offset;
    QByteArrayView bytes;
};

bool matches(QByteArrayView head, const Mark &mark)
{
    return head.size() >= mark.offset + mark.bytes.size() &&
           head.sliced(mark.offset, mark.bytes.size()) == mark.bytes;
}

// A container is known by its marks; an unused second mark is empty and always matches.
struct Container
{
    Mark first;
    Mark second{0, {}};
};

const Container containers[] = {
    {{4, "ftyp"}}, // ISO base media: the file type box comes first
    {{4, "moov"}},
    {{4, "mdat"}},
    {{4, "wide"}},
    {{4, "free"}},             // QuickTime files may begin with other boxes
    {{0, "\x1A\x45\xDF\xA3"}}, // Matroska, WebM
    {{0, "FLV\x01"}},
    {{0, "RIFF"}, {8, "AVI "}},
    {{0, "RIFF"}, {8, "WAVE"}},
    {{0, "OggS"}},
    {{0, "fLaC"}},
    {{0, "ID3"}},
    {{0, QByteArrayView("\x00\x00\x01\xBA", 4)}}, // MPEG program stream
    {{0, "G"}, {188, "G"}},                       // MPEG transport stream: a sync byte every 188 bytes
};

} // namespace

Verdict inspect(QByteArrayView head, bool complete)
{
    bool couldStillMatch = false;
    for (const Container &container : containers) {
        bool all = true;
        bool possible = true;
        for (const Mark &mark : {container.first, container.second}) {
            if (matches(head, mark))
                continue;
            all = false;
            const qsizetype have = qMax<qsizetype>(0, qMin(head.size() - mark.offset, mark.bytes.size()));
            if (head.size() >= mark.offset + mark.bytes.size() ||
                (have > 0 && head.sliced(mark.offset, have) != mark.bytes.first(have)))
                possible = false;
        }
        if (all)
            return Verdict::Video;
        couldStillMatch = couldStillMatch || possible;
    }
    return couldStillMatch && !complete ? Verdict::NeedMore : Verdict::NotVideo;
}

} // namespace VideoSignature
