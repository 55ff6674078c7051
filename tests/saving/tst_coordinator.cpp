// The export sheet's delegate: where a save went or why it failed is logged, a cancel is logged once.
#include "saving/Coordinator.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Points at logOf's local list while its work runs; collect appends to whatever it points at.
QStringList *loggedLines = nullptr;

void collect(QtMsgType, const QMessageLogContext &, const QString &message)
{
    loggedLines->append(message);
}

// The lines logged while `work` runs.
QStringList logOf(const std::function<void()> &work)
{
    QStringList lines;
    loggedLines = &lines;
    // Every message type goes to collect while the work runs. The previous handler is restored
    // afterwards, so the test framework's own output resumes.
    const QtMessageHandler previous = qInstallMessageHandler(collect);
    work();
    qInstallMessageHandler(previous);
    return lines;
}

bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    // False when the file cannot be opened or when fewer bytes than the content were written.
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // A missing or unreadable file reads as empty, so a content comparison fails instead of
    // aborting the test.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class CoordinatorTest final : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void cancelIsLoggedOnce_data()
    {
        QTest::addColumn<bool>("cancelFirst");
        QTest::addColumn<bool>("saveFirst");
        QTest::addColumn<QStringList>("lines");
        const QString cancelled = QStringLiteral("❌ Save cancelled");
        // Closing with no action logs the cancel once, Cancel followed by closing still logs it
        // only once, and a save followed by closing logs no cancel.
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
        // The coordinator is destroyed at the end of this lambda, which stands for the sheet
        // closing, so whatever it logs on destruction is captured too.
        QStringList logged = logOf([&] {
            Coordinator coordinator;
            coordinator.setProperty("awaitsOutcome", true);
            if (cancelFirst)
                coordinator.wasCancelled();
            if (saveFirst)
                coordinator.didPickDocuments(
                    QUrl::fromLocalFile(source),
                    {QUrl::fromLocalFile(QDir(m_dir.path()).filePath(QStringLiteral("out.mp4")))});
        });
        // Success lines from the save row are dropped, so only cancel lines are compared.
        logged.removeIf([](const QString &line) { return line.startsWith(u"✅"); });
        QCOMPARE(logged, lines);
    }

    void sheetSaveLogsWhereTheFileWent_data()
    {
        QTest::addColumn<bool>("nameTaken");
        QTest::addColumn<QString>("savedName");
        QTest::addRow("name free") << false << "clip.mp4";
        // Here clip.mp4 already exists, so the copy lands in "clip (2).mp4" and the old file keeps
        // "old video".
        QTest::addRow("name taken: the next free one, nothing replaced") << true << "clip (2).mp4";
    }

    // The sheet copies: the fetched file stays where it is.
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
        bool saved = false;
        const QStringList logged = logOf([&] {
            Coordinator coordinator;
            saved = coordinator.didPickDocuments(QUrl::fromLocalFile(source), {QUrl::fromLocalFile(chosen)});
        });
        QVERIFY(saved);
        const QString savedPath = QDir(target.path()).filePath(savedName);
        QCOMPARE(logged,
                 QStringList{QStringLiteral("✅ Saved to: ") + QUrl::fromLocalFile(savedPath).toString()});
        QCOMPARE(readFile(savedPath), QByteArray("new video"));
        // The source still holding its content shows the file was copied, not moved.
        QCOMPARE(readFile(source), QByteArray("new video"));
        if (nameTaken)
            QCOMPARE(readFile(chosen), QByteArray("old video"));
    }

    void failedSaveIsLoggedWithItsReason()
    {
        const QString source = QDir(m_dir.path()).filePath(QStringLiteral("source.mp4"));
        QVERIFY(writeFile(source, "video"));
        Coordinator coordinator;
        bool saved = true;
        const QStringList logged = logOf([&] {
            saved =
                coordinator.saveFile(QUrl::fromLocalFile(source),
                                     QUrl::fromLocalFile(QDir(source).filePath(QStringLiteral("clip.mp4"))),
                                     Coordinator::Transfer::Copy);
        });
        QVERIFY(!saved);
        QCOMPARE(logged.size(), 1);
        QVERIFY2(logged.first().startsWith(u"❌ Failed to save video: ") &&
                     logged.first().endsWith(u"Not a directory"),
                 qPrintable(logged.first()));
        // The reason shown to the user is a fixed sentence, separate from the logged system error.
        QCOMPARE(coordinator.failureReason(), QStringLiteral("The video file could not be written."));
    }

    void destinationIsTheNameAsTyped_data()
    {
        QTest::addColumn<QString>("name");
        // The names carry '#', '?', "%20", non-ASCII characters and a space, which URL parsing
        // could otherwise treat as a fragment, a query, an escape or a separator.
        for (const char *name : {"clip #1.mp4", "what?.mp4", "100%20.mp4", "Café 🎬.mp4", "a b.mp4"})
            QTest::addRow("%s", name) << QString::fromUtf8(name);
    }

    void destinationIsTheNameAsTyped()
    {
        QFETCH(QString, name);
        Coordinator coordinator;
        const QUrl folder = QUrl::fromLocalFile(m_dir.path());
        const QUrl destination = coordinator.destination(folder, name);
        // The local file must match the typed name exactly; for example, "100%20.mp4" must not
        // turn into "100 .mp4".
        QCOMPARE(destination.toLocalFile(), QDir(m_dir.path()).filePath(name));
    }
};

QTEST_GUILESS_MAIN(CoordinatorTest)
#include "tst_coordinator.moc"
