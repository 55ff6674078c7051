#pragma once

#include "saving/download/VideoSignature.h"

#include <QtEndian>

#include <optional>

namespace VideoSignature {

// What a check says before it is done: nothing (it goes on), or its verdict.
using Stop = std::optional<Verdict>;

// The first bytes of a file, as far as they have arrived. Reading beyond them stops a check: with NeedMore
// while more may come and the check still may read that far (headSize), with NotVideo otherwise. So a verdict
// only ever rests on bytes a check has read, and stays what it is as more arrive.
class FileHead final
{
public:
    FileHead(QByteArrayView bytes, bool complete) : m_bytes(bytes), m_complete(complete) {}

    [[nodiscard]] qsizetype size() const { return m_bytes.size(); }
    [[nodiscard]] bool isComplete() const { return m_complete; }

    // Stops unless the bytes before `end` are here.
    [[nodiscard]] Stop need(qint64 end) const
    {
        if (end <= m_bytes.size())
            return std::nullopt;
        return !m_complete && end <= headSize ? Verdict::NeedMore : Verdict::NotVideo;
    }

    // Stops unless `expected` is at `at`; the part that has arrived already tells a difference.
    [[nodiscard]] Stop expect(qsizetype at, QByteArrayView expected) const
    {
        const qsizetype have = qBound<qsizetype>(0, m_bytes.size() - at, expected.size());
        if (have > 0 && m_bytes.sliced(at, have) != expected.first(have))
            return Verdict::NotVideo;
        return need(at + expected.size());
    }

    // Reading needs the bytes to be here (need() or expect() first).
    [[nodiscard]] quint8 byte(qsizetype at) const { return quint8(m_bytes[at]); }
    [[nodiscard]] QByteArrayView bytes(qsizetype at, qsizetype count) const
    {
        return m_bytes.sliced(at, count);
    }
    [[nodiscard]] quint32 bigEndian32(qsizetype at) const
    {
        return qFromBigEndian<quint32>(m_bytes.data() + at);
    }
    [[nodiscard]] quint64 bigEndian64(qsizetype at) const
    {
        return qFromBigEndian<quint64>(m_bytes.data() + at);
    }
    [[nodiscard]] quint32 littleEndian32(qsizetype at) const
    {
        return qFromLittleEndian<quint32>(m_bytes.data() + at);
    }

private:
    QByteArrayView m_bytes;
    bool m_complete;
};

} // namespace VideoSignature
