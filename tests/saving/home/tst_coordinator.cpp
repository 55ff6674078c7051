// The export sheet's delegate: where a save went or why it failed is logged, a cancel is logged once.
#include "platform/AppFlags.h"
#include "saving/home/Coordinator.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Set by logOf for one run of work and read by collect; the handler appends wherever it points.
QStringList *loggedLines = nullptr;

// The message type and context are ignored, so debug, info and warning lines all land in the same
// list.
void collect(QtMsgType, const QMessageLogContext &, const QString &message)
{
    loggedLines->append(message);
}

// The lines logged while `work` runs.
QStringList logOf(const std::function<void()> &work)
{
    QStringList lines;
    loggedLines = &lines;
    // The handler is installed only around work, and the previous one is put back afterwards. A
    // failing QVERIFY inside work returns only from the lambda, so the put-back still runs.
    const QtMessageHandler previous = qInstallMessageHandler(collect);
    work();
    qInstallMessageHandler(previous);
    return lines;
}

bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    // True only if the file opened and every byte was written.
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class CoordinatorTest final : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Handed to the app through QUILLET_DATA_DIR so the settings file lands in a temporary folder;
    // m_dir holds the source files.
    QTemporaryDir m_dataDir;

private slots:
    // initTestCase runs before every test function, so no Coordinator here is made before the
    // variable is set.
    void initTestCase() { qputenv("QUILLET_DATA_DIR", QFile::encodeName(m_dataDir.path())); }

    void cancelIsLoggedOnce_data()
    {
        QTest::addColumn<bool>("cancelFirst");
        QTest::addColumn<bool>("saveFirst");
        QTest::addColumn<QStringList>("lines");
        const QString cancelled = QStringLiteral("❌ Save cancelled");
        // With no save and no wasCancelled call, the line still comes when a coordinator awaiting
        // an outcome goes away. The next row shows that wasCancelled followed by destruction logs
        // it just once.
        QTest::addRow("closed by a drag or Escape") << false << false << QStringList{cancelled};
        QTest::addRow("Cancel, then closed") << true << false << QStringList{cancelled};
        QTest::addRow("saved, then closed") << false << true << QStringList{};
    }

    void cancelIsLoggedOnce()
    {
        QFETCH(bool, cancelFirst);
        QFETCH(bool, saveFirst);
        QFETCH(QStringList, lines);
        const QString source = QDir(m_dir.path()).filePath(QStringLiteral("source.mp4"));
        QVERIFY(writeFile(source, "video"));
        QTemporaryDir target;
        // The coordinator lives inside the lambda, so its destruction, and any line it logs,
        // happens while collect is installed.
        QStringList logged = logOf([&] {
            Coordinator coordinator;
            // Set by name through Qt's property system, so every row starts from a coordinator
            // awaiting an outcome.
            coordinator.setProperty("awaitsOutcome", true);
            if (cancelFirst)
                coordinator.wasCancelled();
            if (saveFirst) {
                QSignalSpy saved(&coordinator, &Coordinator::saved);
                coordinator.save(QUrl::fromLocalFile(source), QUrl::fromLocalFile(target.path()),
                                 QStringLiteral("out.mp4"));
                QVERIFY(saved.wait());
            }
        });
        // Success lines are dropped, so the saved row expects an empty list: no cancel line
        // follows a save.
        logged.removeIf([](const QString &line) { return line.startsWith(u"✅"); });
        QCOMPARE(logged, lines);
    }

    // The sheet moves the fetched file, off the screen's thread, never over anything, and says where it went;
    // the next sheet starts in that folder.
    void sheetSaveLogsWhereTheFileWent_data()
    {
        QTest::addColumn<bool>("nameTaken");
        QTest::addColumn<QString>("savedName");
        QTest::addRow("name free") << false << "clip.mp4";
        // An existing clip.mp4 makes the save pick "clip (2).mp4" and leave the old file as it
        // was.
        QTest::addRow("name taken: the next free one, nothing replaced") << true << "clip (2).mp4";
    }

    void sheetSaveLogsWhereTheFileWent()
    {
        QFETCH(bool, nameTaken);
        QFETCH(QString, savedName);
        QTemporaryDir target;
        const QString source = QDir(m_dir.path()).filePath(QStringLiteral("new.mp4"));
        const QString chosen = QDir(target.path()).filePath(QStringLiteral("clip.mp4"));
        QVERIFY(writeFile(source, "new video"));
        if (nameTaken)
            QVERIFY(writeFile(chosen, "old video"));
        Coordinator coordinator;
        QSignalSpy saved(&coordinator, &Coordinator::saved);
        const QStringList logged = logOf([&] {
            coordinator.save(QUrl::fromLocalFile(source), QUrl::fromLocalFile(target.path()),
                             QStringLiteral("clip.mp4"));
            // The move has not finished when save returns: saving() is still true, and the result
            // comes through the saved signal.
            QVERIFY(coordinator.saving());
            QVERIFY(saved.wait());
        });
        QVERIFY(!coordinator.saving());
        const QString savedPath = QDir(target.path()).filePath(savedName);
        // The first argument of the first saved emission is the URL of the file's final place.
        QCOMPARE(saved.first().first().toUrl(), QUrl::fromLocalFile(savedPath));
        QCOMPARE(logged,
                 QStringList{QStringLiteral("✅ Saved to: ") + QUrl::fromLocalFile(savedPath).toString()});
        QCOMPARE(readFile(savedPath), QByteArray("new video"));
        // The source is gone: the file was moved, not copied.
        QVERIFY(!QFile::exists(source));
        if (nameTaken)
            QCOMPARE(readFile(chosen), QByteArray("old video"));
        QCOMPARE(coordinator.startFolder(), QUrl::fromLocalFile(target.path()));
    }

    // The last folder is remembered in the settings file; once it is gone, the videos folder or home again.
    void startFolderFallsBackWhenTheLastOneIsGone()
    {
        // Held by pointer so the folder can be deleted partway through with reset.
        auto folder = std::make_unique<QTemporaryDir>();
        AppFlags::standard()->setSaveFolder(folder->path());
        Coordinator coordinator;
        QCOMPARE(coordinator.startFolder(), QUrl::fromLocalFile(folder->path()));
        folder.reset();
        const QString movies = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
        // The expected fallback is the Movies folder when it exists as a folder, otherwise home;
        // startFolder is asked again after the saved folder is deleted.
        const QString fallback = QFileInfo(movies).isDir() ? movies : QDir::homePath();
        QCOMPARE(coordinator.startFolder(), QUrl::fromLocalFile(fallback));
    }

    void failedSaveIsLoggedWithItsReason()
    {
        const QString source = QDir(m_dir.path()).filePath(QStringLiteral("source.mp4"));
        QVERIFY(writeFile(source, "video"));
        Coordinator coordinator;
        QSignalSpy failed(&coordinator, &Coordinator::failureReasonChanged);
        const QStringList logged = logOf([&] {
            // The destination is the source file itself, not a folder, so the move cannot happen.
            coordinator.save(QUrl::fromLocalFile(source), QUrl::fromLocalFile(source),
                             QStringLiteral("clip.mp4"));
            QVERIFY(failed.wait());
        });
        QVERIFY(!coordinator.saving());
        QCOMPARE(logged.size(), 1);
        // The log carries the system's error message, while failureReason gives the fixed text
        // checked below.
        QVERIFY2(logged.first().startsWith(u"❌ Failed to save video: ") &&
                     logged.first().endsWith(u"Not a directory"),
                 qPrintable(logged.first()));
        QCOMPARE(coordinator.failureReason(), QStringLiteral("The video file could not be written."));
        QCOMPARE(readFile(source), QByteArray("video"));
    }

    void destinationIsTheNameAsTyped_data()
    {
        QTest::addColumn<QString>("name");
        // Each name holds something that means something in a URL: '#', '?', a percent escape,
        // non-ASCII letters or a space. "100%20.mp4" must stay as typed rather than become "100
        // .mp4".
        for (const char *name : {"clip #1.mp4", "what?.mp4", "100%20.mp4", "Café 🎬.mp4", "a b.mp4"})
            QTest::addRow("%s", name) << QString::fromUtf8(name);
    }

    // No character of the name is read as part of an address: the file is saved under the name as typed.
    void destinationIsTheNameAsTyped()
    {
        QFETCH(QString, name);
        QTemporaryDir target;
        const QString source = QDir(m_dir.path()).filePath(QStringLiteral("typed.mp4"));
        QVERIFY(writeFile(source, "video"));
        Coordinator coordinator;
        QSignalSpy saved(&coordinator, &Coordinator::saved);
        logOf([&] {
            // The name goes in as a plain string; only the folders are URLs.
            coordinator.save(QUrl::fromLocalFile(source), QUrl::fromLocalFile(target.path()), name);
            QVERIFY(saved.wait());
        });
        QCOMPARE(saved.first().first().toUrl().toLocalFile(), QDir(target.path()).filePath(name));
        QCOMPARE(readFile(QDir(target.path()).filePath(name)), QByteArray("video"));
    }
};

QTEST_GUILESS_MAIN(CoordinatorTest)
#include "tst_coordinator.moc"
