#include "RoadWorld.h"

#include "saving/download/SpaceReserve.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStorageInfo>
#include <QtEndian>

#include <unistd.h>

namespace {

// Its presence marks a restart: the first process sets it, so a child that inherits the
// environment reuses the same root.
const char worldVariable[] = "QUILLET_ROAD_WORLD";

void set(const char *name, const QString &value)
{
    qputenv(name, QFile::encodeName(value));
}

// Builds an ISO base media box: a 4-byte big-endian size that counts its own 8-byte header, then
// the 4-character type, then the content; 16 bytes of content give a size of 24.
QByteArray box(const char type[4], const QByteArray &content)
{
    QByteArray size(4, '\0');
    qToBigEndian<quint32>(quint32(8 + content.size()), size.data());
    return size + QByteArray(type, 4) + content;
}

} // namespace

RoadWorld::RoadWorld()
{
    if (qEnvironmentVariableIsSet(worldVariable)) {
        m_root = qEnvironmentVariable(worldVariable);
    } else {
        // Only the first process owns the root, so only it removes the folders when it ends; a
        // restarted child leaves them alone.
        m_ownRoot = std::make_unique<QTemporaryDir>();
        m_root = m_ownRoot->path();
        set(worldVariable, m_root);
        // mkpath also makes home on its way to Videos.
        for (const QString &folder :
             {videos(), m_root + QStringLiteral("/tmp"), m_root + QStringLiteral("/data")})
            QDir().mkpath(folder);
    }
    set("HOME", home());
    set("XDG_CONFIG_HOME", home() + QStringLiteral("/.config"));
    set("XDG_CACHE_HOME", home() + QStringLiteral("/.cache"));
    set("XDG_DATA_HOME", home() + QStringLiteral("/.local/share"));
    // Reset on every start, so a restart goes back to root/tmp even when its parent had moved
    // TMPDIR into memory.
    m_temp = m_root + QStringLiteral("/tmp");
    set("TMPDIR", m_temp);
    set("QUILLET_DATA_DIR", m_root + QStringLiteral("/data"));
    // Cleared on every start, a restart included, so it is present only after this process calls
    // turnConOn.
    qunsetenv("QUILLET_REMOTE_CONFIG_URL");

    // Each process starts its own server, so the addresses exported next replace any a parent left
    // in the environment.
    m_services = std::make_unique<StandInServer>();
    for (const char *service :
         {"QUILLET_TIKTOK_SERVICE_URL", "QUILLET_YOUTUBE_SERVICE_URL", "QUILLET_INSTAGRAM_SERVICE_URL"})
        set(service, m_services->baseUrl());
    set("QUILLET_OPENAI_URL", m_services->url(QStringLiteral("/v1/chat/completions")));
    set("QUILLET_OPENAI_API_KEY", QStringLiteral("road-test-key"));
}

QString RoadWorld::downloads() const
{
    // Follows m_temp, so after keepDownloadsInMemory it lies in the memory folder; with an
    // effective user id of 1000 it ends in /quillet-1000-downloads.
    return m_temp + QStringLiteral("/quillet-%1-downloads").arg(::geteuid());
}

QByteArray RoadWorld::video(int mediaBytes)
{
    QByteArray media(mediaBytes, '\0');
    // Byte i holds the low byte of i*7+3 (i=0 gives 3, i=37 gives 262, stored as 6), so the media
    // is not all zeros and a saved copy can be compared byte for byte.
    for (int i = 0; i < mediaBytes; ++i)
        media[i] = char(i * 7 + 3);
    return box("ftyp", QByteArray("isom\0\0\x02\0isommp41", 16)) + box("mdat", media);
}

void RoadWorld::serveYouTubeVideo(const QString &path, int status, const QByteArray &body)
{
    const QJsonObject format{{QStringLiteral("mimeType"), QStringLiteral("video/mp4")},
                             {QStringLiteral("url"), m_services->url(path)}};
    // The service answer lists one video/mp4 format whose url is `path` on this same server.
    m_services->route(QStringLiteral("GET"), QStringLiteral("/dl"), 200,
                      QJsonDocument(QJsonObject{{QStringLiteral("formats"), QJsonArray{format}}}).toJson());
    m_services->route(QStringLiteral("GET"), path, status, body);
}

void RoadWorld::turnConOn()
{
    const QString file = m_root + QStringLiteral("/remote-config.json");
    QFile config(file);
    // If the file cannot be written the variable is still set, pointing at a file that is missing
    // or empty.
    if (config.open(QIODevice::WriteOnly))
        config.write(R"({"records": {"default": {"metadata": {"con": true}}}})");
    set("QUILLET_REMOTE_CONFIG_URL", QUrl::fromLocalFile(file).toString());
}

bool RoadWorld::keepDownloadsInMemory()
{
    m_memory = std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/quillet-road-XXXXXX"));
    const QStorageInfo memory(m_memory->path());
    // A small /dev/shm (a container's 64 MB) cannot keep the room a download leaves free.
    if (!m_memory->isValid() || memory.device() == QStorageInfo(home()).device() ||
        SpaceReserve::room({memory.bytesAvailable(), memory.bytesTotal()}) < 16 * 1024 * 1024)
        return false;
    // Only on success do the temporary path and TMPDIR move.
    m_temp = m_memory->path();
    set("TMPDIR", m_temp);
    return true;
}
