// `quillet --help` and `quillet --version` as a user runs them: the real executable, started where no display
// and no Qt platform are set, so anything that reached for a window would fail.
#include "ProcessRun.h"
#include "UnsafeText.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace {

ProcessRun quillet(const QStringList &args, const QString &dataDir)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("QUILLET_DATA_DIR"), dataDir);
    return runToEnd(QStringLiteral(QUILLET_BINARY), args, environment);
}

// The windowed start, which needs a platform before it reads its arguments.
ProcessRun windowedQuillet(const QStringList &args, const QString &dataDir)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QUILLET_DATA_DIR"), dataDir);
    return runToEnd(QStringLiteral(QUILLET_BINARY), args, environment);
}

} // namespace

class HelpCommandTest final : public QObject
{
    Q_OBJECT

    QTemporaryDir m_scratch;

    // A data folder that does not exist: the help must not make it (nor open the store in it).
    QString untouchedDataDir() const { return QDir(m_scratch.path()).filePath(QStringLiteral("data")); }

private slots:
    void helpNeedsNoDisplay_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addRow("--help") << QStringList{"--help"};
        QTest::addRow("-h") << QStringList{"-h"};
        QTest::addRow("help") << QStringList{"help"};
        QTest::addRow("save --help") << QStringList{"save", "https://youtu.be/abc", "--help"};
        QTest::addRow("library -h") << QStringList{"library", "-h"};
        QTest::addRow("beside a window option") << QStringList{"--screenshot", "shot.png", "--help"};
    }

    void helpNeedsNoDisplay()
    {
        QFETCH(QStringList, args);
        const ProcessRun run = quillet(args, untouchedDataDir());
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.out.startsWith("Usage: quillet [URL]\n"), run.out.constData());
        for (const char *part :
             {"save LINK...", "library", "--to DIR", "--screenshot FILE", "--screenshot-after MS",
              "--version", "QUILLET_DATA_DIR", "Exit status:", "quillet(1)"})
            QVERIFY2(run.out.contains(part), part);
        for (const QByteArray &line : run.out.split('\n'))
            QVERIFY2(QString::fromUtf8(line).size() <= 80, line.constData());
        QVERIFY2(!QFileInfo::exists(untouchedDataDir()), "the help made a data folder");
    }

    // A wrong argument is repeated in the error, quoted: it can neither drive the terminal nor start a line.
    void usageErrorQuotesTheArgument_data() { UnsafeText::addRows(); }

    void usageErrorQuotesTheArgument()
    {
        QFETCH(QString, text);
        QFETCH(QString, quoted);
        const QList<std::pair<QString, QString>> cases{
            {text, QStringLiteral("Not a URL: ") + quoted},
            {QStringLiteral("--") + text, QStringLiteral("Unknown argument: --") + quoted},
        };
        for (const auto &[arg, error] : cases) {
            const ProcessRun run = windowedQuillet({arg}, untouchedDataDir());
            QCOMPARE(run.exitCode, 2);
            QCOMPARE(run.out, QByteArray());
            QCOMPARE(UnsafeText::firstRawControl(run.err), char32_t(0));
            QVERIFY2(run.err.contains((error + QStringLiteral("\nUsage: quillet [URL]\n")).toUtf8()),
                     run.err.constData());
        }
    }

    void versionNeedsNoDisplay()
    {
        const ProcessRun run = quillet({QStringLiteral("--version")}, untouchedDataDir());
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, QByteArray("quillet " QUILLET_VERSION "\n"));
        QVERIFY2(!QFileInfo::exists(untouchedDataDir()), "--version made a data folder");
    }
};

QTEST_GUILESS_MAIN(HelpCommandTest)
#include "tst_helpcommand.moc"
