#pragma once

#include "StandInServer.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// The machine the app runs on in a road test: a home folder of its own (with a Videos folder), the app's
// data and settings, a temporary folder, and the stand-in download and chat services on loopback, all set
// through the environment before the app starts. A road that restarts the app hands the same world to the
// next process through the environment (QUILLET_ROAD_WORLD).
class RoadWorld final
{
public:
    RoadWorld();
    Q_DISABLE_COPY_MOVE(RoadWorld)

    // This process is the app started again, in the world an earlier process of the same road made.
    [[nodiscard]] bool isRestart() const { return !m_ownRoot; }

    [[nodiscard]] QString home() const { return m_root + QStringLiteral("/home"); }
    [[nodiscard]] QString videos() const { return home() + QStringLiteral("/Videos"); }
    // The app's data folder: its settings and its link store.
    [[nodiscard]] QString data() const { return m_root + QStringLiteral("/data"); }
    // Where the app keeps a video between its download and its export.
    [[nodiscard]] QString downloads() const;
    [[nodiscard]] StandInServer &services() { return *m_services; }

    // A small video as the services serve it: a well-formed MP4 header and media data.
    [[nodiscard]] static QByteArray video(int mediaBytes);
    // The YouTube service answers any id with the video file at `path`, served with `status` and `body`.
    void serveYouTubeVideo(const QString &path, int status, const QByteArray &body);
    // The remote configuration says "con" is true.
    void turnConOn();
    // Downloads wait on a memory file system, so a save into the home folder is a copy across file systems,
    // as on a machine whose temporary folder is a tmpfs; false (and nothing changed) where there is none, or
    // where it is too small to leave a download its reserve.
    bool keepDownloadsInMemory();

private:
    std::unique_ptr<QTemporaryDir> m_ownRoot;
    std::unique_ptr<QTemporaryDir> m_memory;
    QString m_root;
    QString m_temp;
    std::unique_ptr<StandInServer> m_services;
};
