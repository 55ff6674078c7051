// The export's file work: a copy is whole or absent, a move never replaces, and a cancel is logged once.
#include "saving/Coordinator.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

namespace {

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
    const QtMessageHandler previous = qInstallMessageHandler(collect);
    work();
    qInstallMessageHandler(previous);
    return lines;
}

bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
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
        logged.removeIf([](const QString &line) { return line.startsWith(u"✅"); });
        QCOMPARE(logged, lines);
    }

    // The file size limit stands in for a full disk: the write fails half-way.
    void failedCopyLeavesNothing()
    {
        QTemporaryDir target;
        const QString source = QDir(m_dir.path()).filePath(QStringLiteral("big.mp4"));
        QVERIFY(writeFile(source, QByteArray(256 * 1024, 'v')));
        rlimit previous{};
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &previous), 0);
        const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit small{64 * 1024, previous.rlim_max};
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
        const std::optional<SaveFailure> failure =
            Coordinator::saveCopy(source, QDir(target.path()).filePath(QStringLiteral("copy.mp4")));
        ::setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousHandler);
        QVERIFY(failure.has_value());
        QCOMPARE(failure->reason, SaveReason::NotWritten);
        QVERIFY2(failure->detail.contains(u"File too large"), qPrintable(failure->detail));
        QCOMPARE(QDir(target.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList());
    }

    void copyReplacesWholeAndMoveNeverReplaces()
    {
        QTemporaryDir target;
        const QString source = QDir(m_dir.path()).filePath(QStringLiteral("new.mp4"));
        const QString existing = QDir(target.path()).filePath(QStringLiteral("old.mp4"));
        QVERIFY(writeFile(source, "new video"));
        QVERIFY(writeFile(existing, "old video"));
        QVERIFY(Coordinator::moveFile(source, existing).has_value());
        QVERIFY(QFile::exists(source));
        QVERIFY(!Coordinator::saveCopy(source, existing).has_value()); // the sheet asked before replacing
        QFile copy(existing);
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), QByteArray("new video"));
        QCOMPARE(QDir(target.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("old.mp4")});
    }

    void destinationIsTheNameAsTyped_data()
    {
        QTest::addColumn<QString>("name");
        for (const char *name : {"clip #1.mp4", "what?.mp4", "100%20.mp4", "Café 🎬.mp4", "a b.mp4"})
            QTest::addRow("%s", name) << QString::fromUtf8(name);
    }

    void destinationIsTheNameAsTyped()
    {
        QFETCH(QString, name);
        Coordinator coordinator;
        const QUrl folder = QUrl::fromLocalFile(m_dir.path());
        const QUrl destination = coordinator.destination(folder, name);
        QCOMPARE(destination.toLocalFile(), QDir(m_dir.path()).filePath(name));
    }
};

QTEST_GUILESS_MAIN(CoordinatorTest)
#include "tst_coordinator.moc"
