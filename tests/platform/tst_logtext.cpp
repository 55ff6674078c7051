// Outside text inside log lines: control characters escaped, long text cut and marked, addresses without
// user information.
#include "platform/LogText.h"
#include "platform/Network.h"

#include <QTest>

// The limit is counted in UTF-16 code units, and the rows pin down the exact form of each escape.
class LogTextTest final : public QObject
{
    Q_OBJECT

private slots:
    void quotedForLog_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("quoted");
        QTest::addRow("plain text") << "No valid format" << 300 << "No valid format";
        QTest::addRow("terminal title") << "\x1B]0;pwned\x07" << 300 << "\\x1B]0;pwned\\x07";
        QTest::addRow("forged line") << "oops\n✅ Saved to: /x" << 300 << "oops\\n✅ Saved to: /x";
        QTest::addRow("carriage return and tab") << "a\rb\tc" << 300 << "a\\rb\\tc";
        QTest::addRow("C1 control sequence introducer") << QString(QChar(0x9B)) + "2J" << 300 << "\\x9B2J";
        QTest::addRow("delete") << QString(QChar(0x7F)) << 300 << "\\x7F";
        QTest::addRow("bidirectional override")
            << QString(QChar(0x202E)) + "fdp.exe" << 300 << "\\u202Efdp.exe";
        QTest::addRow("line separator") << QString(QChar(0x2028)) << 300 << "\\u2028";
        QTest::addRow("accents and emoji stay") << "Café 🎬" << 300 << "Café 🎬";
        // For "abcdefgh" with a limit of 5, the first five units are kept and "…[cut]" is
        // appended. A text exactly as long as the limit gets no mark.
        QTest::addRow("cut and marked") << "abcdefgh" << 5 << "abcde…[cut]";
        QTest::addRow("exactly the limit") << "abcde" << 5 << "abcde";
        // For "ab🎬cd" with a limit of 3, the emoji fills units 2 and 3, so cutting at 3 would
        // split its pair. The whole pair is kept instead, which goes one unit past the limit
        // before the mark.
        QTest::addRow("a pair is never split") << "ab🎬cd" << 3 << "ab🎬…[cut]";
        // An unpaired high surrogate is replaced by U+FFFD rather than escaped.
        QTest::addRow("lone surrogate") << QString(QChar(0xD800)) + "x" << 300 << "\uFFFDx";
        QTest::addRow("empty") << "" << 300 << "";
    }

    void quotedForLog()
    {
        QFETCH(QString, text);
        QFETCH(int, limit);
        QFETCH(QString, quoted);
        QCOMPARE(::quotedForLog(text, limit), quoted);
    }

    void bytesAreReadAsUtf8AndCutEarly()
    {
        // The byte overload decodes its input as UTF-8. The invalid byte 0xFF becomes U+FFFD and
        // ESC is escaped as `\x1B`.
        QCOMPARE(::quotedForLog(QByteArray("ok \xFF\x1B[2J")), QStringLiteral("ok \uFFFD\\x1B[2J"));
        const QByteArray huge(50 * 1024 * 1024, 'a');
        const QString quoted = ::quotedForLog(huge);
        // A 50 MiB input comes out as exactly `logTextLimit` 'a' characters followed by the cut
        // mark.
        QCOMPARE(quoted, QString(logTextLimit, u'a') + QStringLiteral("…[cut]"));
    }

    // `addressForLog` drops the user name and the password but keeps the scheme, host, port, path
    // and query.
    void addressForLog_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("shown");
        QTest::addRow("user and password") << "http://user:pw@host:81/a?b=1"
                                           << "http://host:81/a?b=1";
        QTest::addRow("user only") << "https://user@host/"
                                   << "https://host/";
        QTest::addRow("plain") << "https://host/path"
                               << "https://host/path";
    }

    void addressForLog()
    {
        QFETCH(QString, address);
        QFETCH(QString, shown);
        QCOMPARE(Network::addressForLog(QUrl(address)), shown);
    }

    // Only http and https count, with the scheme matched in any letter case, and a host is
    // required. File and ftp addresses, an empty host and a relative path are all rejected.
    void isWebAddress_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("web");
        QTest::addRow("https") << "https://example.com/v.mp4" << true;
        QTest::addRow("http with port") << "http://127.0.0.1:8080/" << true;
        QTest::addRow("upper-case scheme") << "HTTPS://example.com/" << true;
        QTest::addRow("file") << "file:///etc/passwd" << false;
        QTest::addRow("ftp") << "ftp://example.com/v.mp4" << false;
        QTest::addRow("no host") << "https:///path" << false;
        QTest::addRow("relative") << "/v.mp4" << false;
    }

    void isWebAddress()
    {
        QFETCH(QString, address);
        QFETCH(bool, web);
        QCOMPARE(::isWebAddress(QUrl(address)), web);
    }
};

QTEST_GUILESS_MAIN(LogTextTest)
#include "tst_logtext.moc"
