/*
 * Runs one libcurl easy transfer synchronously inside run(), with three callbacks that get the
 * FileTransfer through their user pointer. onHeader keeps the last status line and Content-Length
 * and refuses a body whose announced length would not fit. onBody refuses non-2xx answers, feeds
 * the first bytes to VideoSignature until a verdict, checks the space reserve and writes to the
 * descriptor. onProgress enforces the no-data timeout, the speed floor and cancellation. The
 * callbacks leave their cause in member flags and m_problem, and run() turns these into one
 * Outcome after perform returns. Counters and flags are not reset between runs.
 */
#include "saving/download/FileTransfer.h"

#include "saving/download/CurlLibrary.h"
#include "saving/download/VideoSignature.h"

#include <QLocale>

#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace {

// Passed as CURLOPT_BUFFERSIZE so that libcurl hands onBody larger chunks, which means fewer
// write() calls and fewer space checks.
constexpr long receiveBufferSize = 512 * 1024;
// The free space is read again after at most this much was written.
constexpr qint64 spaceCheckStep = 1024 * 1024;

// "HTTP/1.1 404 Not Found" -> status 404 and "404 Not Found".
int statusCode(const QString &statusLine)
{
    // Takes the second space-separated word. An empty status line, before any header arrived,
    // gives 0, which every caller treats as outside 200..299.
    return statusLine.section(QLatin1Char(' '), 1, 1).toInt();
}

QString sizeText(qint64 bytes)
{
    // The C locale and IEC units make messages read alike everywhere: 1536 bytes gives "1.5 KiB".
    return QLocale::c().formattedDataSize(bytes, 1, QLocale::DataSizeIecFormat);
}

} // namespace

FileTransfer::FileTransfer(const QUrl &address, std::chrono::milliseconds noDataTimeout)
    : m_address(address), m_noDataTimeout(noDataTimeout)
{
}

FileTransfer::Outcome FileTransfer::run(int fileDescriptor, const Progress &progress)
{
    m_fileDescriptor = fileDescriptor;
    const CurlLibrary *api = CurlLibrary::instance();
    // A libcurl that failed to load leaves api null; that and a failed easy init both report
    // NoConnection before anything is set up.
    CURL *curl = api ? api->easyInit() : nullptr;
    if (!curl)
        return {0, QStringLiteral("the HTTP client (libcurl) could not start"), SaveReason::NoConnection};
    // The progress callback is only referenced, so it is used only while run() is on the stack.
    m_progress = &progress;
    m_lastData = std::chrono::steady_clock::now();

    const QByteArray url = m_address.toEncoded();
    api->easySetopt(curl, CURLOPT_URL, url.constData());
    // An answer decides what is fetched: nothing but the web, also after a redirect, and at most 10 hops. A
    // libcurl that does not take these limits would fetch anything; it is not used.
    if (api->easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https") != CURLE_OK ||
        api->easySetopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") != CURLE_OK ||
        api->easySetopt(curl, CURLOPT_MAXREDIRS, 10L) != CURLE_OK) {
        api->easyCleanup(curl);
        return {0, QStringLiteral("this libcurl cannot be limited to http, https and 10 redirects"),
                SaveReason::NoConnection};
    }
    api->easySetopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    api->easySetopt(curl, CURLOPT_USERAGENT, "Quillet/1.0");
    // Keeps libcurl from using signals for its timeouts, since run() is called on a thread of its
    // own.
    api->easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
    api->easySetopt(curl, CURLOPT_BUFFERSIZE, receiveBufferSize);
    // libcurl times only the connect phase; once connected, a stall is caught by onProgress
    // against m_lastData.
    api->easySetopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(m_noDataTimeout.count()));
    api->easySetopt(curl, CURLOPT_HEADERFUNCTION, &FileTransfer::onHeader);
    api->easySetopt(curl, CURLOPT_HEADERDATA, this);
    api->easySetopt(curl, CURLOPT_WRITEFUNCTION, &FileTransfer::onBody);
    api->easySetopt(curl, CURLOPT_WRITEDATA, this);
    api->easySetopt(curl, CURLOPT_XFERINFOFUNCTION, &FileTransfer::onProgress);
    api->easySetopt(curl, CURLOPT_XFERINFODATA, this);
    // Without this libcurl never calls onProgress, and then the stall timeout, speed floor,
    // progress reports and cancel would all be dead.
    api->easySetopt(curl, CURLOPT_NOPROGRESS, 0L);

    // perform blocks until the transfer ends. A header or body callback returning less than it was
    // given, or onProgress returning 1, makes perform fail, and run() reports the cause the
    // callback recorded instead.
    const CURLcode code = api->easyPerform(curl);
    api->easyCleanup(curl);

    // Precedence: cancelling beats all, then a problem a callback recorded with its own reason,
    // then the stall and speed flags, libcurl's error text, the status, an empty body and last a
    // short body without a verdict.
    Outcome outcome{m_received, m_problem, m_reason};
    if (m_cancelled) {
        outcome.problem = QStringLiteral("cancelled");
        outcome.cancelled = true;
    } else if (!outcome.problem.isEmpty()) {
        return outcome;
    } else if (m_timedOut) {
        // The stall keeps the default NoConnection reason; a timeout of 30000 ms reads "no data
        // received for 30 s".
        outcome.problem = QStringLiteral("no data received for %1 s")
                              .arg(QString::number(m_noDataTimeout.count() / 1000.0));
    } else if (m_tooSlow) {
        outcome.problem = QStringLiteral("less than %1 bytes/s received for %2 s")
                              .arg(m_speedFloor.bytesPerSecond())
                              .arg(QString::number(m_speedFloor.window().count() / 1000.0));
        outcome.reason = SaveReason::HostTooSlow;
    } else if (code != CURLE_OK) {
        outcome.problem = QString::fromUtf8(api->easyStrerror(code));
    } else if (const int status = statusCode(m_statusLine); status < 200 || status > 299) {
        // An error status without a body.
        outcome = {0, QStringLiteral("the server answered ") + m_statusLine.section(QLatin1Char(' '), 1),
                   SaveReason::NotAVideo};
    } else if (m_received == 0) {
        outcome = {0, QStringLiteral("the answer is empty"), SaveReason::NotAVideo};
    } else if (!m_isVideo) {
        // A body shorter than headSize can end while inspect still said NeedMore. Judged again as
        // complete, a read past its end gives NotVideo, so here the verdict is Video or NotVideo.
        const VideoSignature::Finding finding = VideoSignature::inspect(m_head, true);
        if (finding.verdict == VideoSignature::Verdict::Video)
            m_container = finding.container;
        else
            outcome = {m_received, QStringLiteral("not a video"), SaveReason::NotAVideo};
    }
    outcome.container = m_container;
    return outcome;
}

size_t FileTransfer::onHeader(char *data, size_t size, size_t count, void *transfer)
{
    auto *self = static_cast<FileTransfer *>(transfer);
    const QByteArray line = QByteArray::fromRawData(data, qsizetype(size * count)).trimmed();
    if (line.startsWith("HTTP/")) {
        self->m_statusLine = QString::fromLatin1(line); // the last one counts, after redirects
        // A new status line drops a length announced by a redirect's answer.
        self->m_announced = -1;
    } else if (line.toLower().startsWith("content-length:")) {
        bool ok = false;
        // mid(15) skips "content-length:"; a value that is not a number, or a negative one, counts
        // as unannounced.
        const qint64 length = line.mid(15).trimmed().toLongLong(&ok);
        self->m_announced = ok && length >= 0 ? length : -1;
    } else if (line.isEmpty() && !self->fitsAnnounced()) {
        return 0; // the end of the headers: no body is written
    }
    return size * count;
}

size_t FileTransfer::onBody(char *data, size_t size, size_t count, void *transfer)
{
    auto *self = static_cast<FileTransfer *>(transfer);
    // Checked on every chunk, because the status line is only known through onHeader.
    const int status = statusCode(self->m_statusLine);
    if (status < 200 || status > 299) {
        // An error page is never saved as a video.
        self->m_problem =
            QStringLiteral("the server answered ") + self->m_statusLine.section(QLatin1Char(' '), 1);
        self->m_reason = SaveReason::NotAVideo;
        return 0;
    }
    // checkHead sees each chunk before it is written, so the chunk that settles NotVideo never
    // reaches the file; chunks passed while the verdict was NeedMore are already written.
    if (!self->checkHead(data, size * count))
        return 0;
    size_t left = size * count;
    // The whole chunk must fit before any part of it is written.
    if (!self->keepsReserve(qint64(left)))
        return 0;
    while (left > 0) {
        // Loops because write() may take only part of the chunk, or be interrupted before writing,
        // which is retried.
        const ssize_t written = ::write(self->m_fileDescriptor, data, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            // A write of 0 bytes sets no errno, so it is reported as ENOSPC.
            const int error = written < 0 ? errno : ENOSPC;
            self->m_problem = QString::fromLocal8Bit(std::strerror(error));
            self->m_reason = writeFailureReason(error);
            return 0;
        }
        data += written;
        left -= size_t(written);
        self->m_received += written;
    }
    return size * count;
}

// Keeps the first bytes until they tell a video from anything else; false (and the transfer ends) when they
// are not a video's.
bool FileTransfer::checkHead(const char *data, size_t size)
{
    if (m_isVideo)
        return true;
    // At most headSize bytes are kept. Once that many are here, inspect must decide, since
    // FileHead turns a read past headSize into NotVideo.
    const qsizetype wanted = VideoSignature::headSize - m_head.size();
    m_head.append(data, qMin(qsizetype(size), wanted));
    const VideoSignature::Finding finding = VideoSignature::inspect(m_head, false);
    switch (finding.verdict) {
    case VideoSignature::Verdict::Video:
        m_isVideo = true;
        m_container = finding.container;
        // After a Video verdict the head is freed and later chunks pass at once.
        m_head.clear();
        return true;
    case VideoSignature::Verdict::NeedMore:
        return true;
    case VideoSignature::Verdict::NotVideo:
        break;
    }
    m_problem = QStringLiteral("not a video");
    m_reason = SaveReason::NotAVideo;
    return false;
}

int FileTransfer::onProgress(void *transfer, long long total, long long received, long long, long long)
{
    auto *self = static_cast<FileTransfer *>(transfer);
    const auto now = std::chrono::steady_clock::now();
    // libcurl calls this also while nothing arrives, so the stall clock restarts at each change of
    // the received count. m_lastReceived starts at -1, so the first call counts as data.
    if (received != self->m_lastReceived) {
        self->m_lastReceived = received;
        self->m_lastData = now;
    } else if (now - self->m_lastData > self->m_noDataTimeout) {
        self->m_timedOut = true;
        // Returning nonzero makes libcurl abort; run() then reports the flag set just before.
        return 1;
    }
    if (self->m_speedFloor.tooSlow(now, received)) {
        self->m_tooSlow = true;
        return 1;
    }
    (*self->m_progress)(received, total > 0 ? total : -1); // also while nothing arrives: the rate falls
    // A cancel() from another thread takes effect at the next progress call.
    return self->m_cancelled ? 1 : 0;
}

// A video whose announced length would eat into the reserve is refused before its first byte.
bool FileTransfer::fitsAnnounced()
{
    const int status = statusCode(m_statusLine);
    // A non-2xx answer is stopped by onBody instead, and an unannounced length is left to
    // keepsReserve.
    if (status < 200 || status > 299 || m_announced < 0)
        return true;
    const SpaceReserve::Storage storage = m_storage(m_fileDescriptor);
    if (SpaceReserve::fits(storage, m_announced))
        return true;
    m_problem = QStringLiteral("%1 announced, more than fits while keeping %2 free")
                    .arg(sizeText(m_announced), sizeText(SpaceReserve::reserveOf(storage.total)));
    m_reason = SaveReason::NoSpace;
    return false;
}

// Reads the free space again after each step written, and never writes past the room it found: a body that
// does not end stops while the reserve is still free.
bool FileTransfer::keepsReserve(qint64 bytes)
{
    // Example with room 100 MiB: a 512 KiB chunk at 0 received sets the mark to 1 MiB, and chunks
    // then pass without a probe until 1 MiB would be passed. With room 300 KiB, that same chunk
    // stops the transfer.
    if (m_received + bytes <= m_spaceCheckedUpTo)
        return true;
    const SpaceReserve::Storage storage = m_storage(m_fileDescriptor);
    const qint64 room = SpaceReserve::room(storage);
    if (room < bytes) {
        m_problem =
            QStringLiteral("stopped to keep %1 free").arg(sizeText(SpaceReserve::reserveOf(storage.total)));
        m_reason = SaveReason::NoSpace;
        return false;
    }
    // The mark never goes past the room found, so room 700 KiB and a 512 KiB chunk give a mark of
    // 700 KiB, and the next chunk probes again.
    m_spaceCheckedUpTo = m_received + qMin(room, qMax(bytes, spaceCheckStep));
    return true;
}
