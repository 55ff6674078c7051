/*
 * Checks three parsers that turn a video service's reply body into a file address and a log line,
 * one table of rows per service. Each _data slot builds its table on the three shared columns, and
 * the matching slot passes its parser to check, which runs it on the current row's body. An answer
 * passes when it carries an address exactly when the row names one, encoded as it would be sent,
 * and when its log line equals the row's or starts with a prefix ending in an ellipsis.
 * addSchemeRows puts the same set of refused and accepted addresses into every table, inside each
 * service's own JSON shape.
 */
#include "saving/download/ServiceAnswers.h"

#include <QTest>

namespace {

using Parser = ServiceAnswer (*)(const QByteArray &);

// JSON written with single quotes, to keep the tables readable.
QByteArray json(const char *singleQuoted)
{
    // Every single quote becomes a double quote, so a table body cannot contain a literal single
    // quote.
    return QByteArray(singleQuoted).replace('\'', '"');
}

// Columns shared by the three tables: the body, the expected file address (empty: none) and the log line.
// A log line ending in "…" is a prefix: what follows is the JSON parser's own description.
void addColumns()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("fileUrl");
    QTest::addColumn<QString>("logLine");
}

// QFETCH reads the row currently being run, so this only works when called from a data-driven test
// slot.
void check(Parser parse)
{
    QFETCH(QByteArray, body);
    QFETCH(QString, fileUrl);
    QFETCH(QString, logLine);
    const ServiceAnswer answer = parse(body);
    // The address comes out in encoded form, so percent escapes such as %2F are compared as sent
    // instead of decoded.
    QCOMPARE(answer.fileUrl.has_value(), !fileUrl.isEmpty());
    if (answer.fileUrl)
        QCOMPARE(QString::fromLatin1(answer.fileUrl->toEncoded()), fileUrl); // as it goes on the wire
    // 0x2026 is the ellipsis; the real line must go on past the prefix, so an empty parser
    // description does not pass.
    if (logLine.endsWith(QChar(0x2026))) {
        const QString prefix = logLine.chopped(1);
        QVERIFY2(answer.logLine.startsWith(prefix) && answer.logLine.size() > prefix.size(),
                 qPrintable(answer.logLine));
    } else {
        QCOMPARE(answer.logLine, logLine);
    }
}

// Addresses a service may not make the app fetch, and ones it may. A failure log line ending in a blank
// (TikTok, Instagram) is followed by the body.
void addSchemeRows(const QByteArray &shape, const QString &failureLog)
{
    // The refused list covers local file, ftp, data and javascript schemes, a relative path, an
    // address without scheme, one with a raw space, and an empty string.
    const char *refused[] = {"file:///etc/passwd",
                             "ftp://cdn.example.com/v.mp4",
                             "data:video/mp4;base64,AAAA",
                             "javascript:alert(1)",
                             "/relative/v.mp4",
                             "cdn.example.com/v.mp4",
                             "https://cdn.example.com/a b.mp4",
                             ""};
    for (const char *address : refused) {
        const QByteArray body = QByteArray(shape).replace("ADDRESS", address);
        // TikTok's and Instagram's failure texts end in a blank, so the body with its substituted
        // address is appended; YouTube's fixed text is used as is.
        const QString log = failureLog.endsWith(u' ') ? failureLog + QString::fromUtf8(body) : failureLog;
        QTest::addRow("refused %s", address) << body << QString() << log;
    }
    // An upper-case scheme is accepted and comes back lower-cased in the encoded address; every
    // success logs an empty line.
    QTest::addRow("upper-case scheme")
        << QByteArray(shape).replace("ADDRESS", "HTTPS://cdn.example.com/v.mp4")
        << "https://cdn.example.com/v.mp4"
        << "";
    // Plain http and an explicit port are accepted too, and the query's percent escape stays as
    // given.
    QTest::addRow("http with port") << QByteArray(shape).replace("ADDRESS",
                                                                 "http://127.0.0.1:8080/v.mp4?sig=a%2Fb")
                                    << "http://127.0.0.1:8080/v.mp4?sig=a%2Fb"
                                    << "";
}

} // namespace

class TestServiceAnswers final : public QObject
{
    Q_OBJECT

private slots:
    void tikTok_data()
    {
        addColumns();
        const QString invalid = QStringLiteral("Invalid JSON response: ");
        // Keys beside downloadUrl are ignored.
        QTest::addRow("address") << json("{'downloadUrl':'https://cdn.example.com/v.mp4','other':1}")
                                 << "https://cdn.example.com/v.mp4"
                                 << "";
        QTest::addRow("not JSON") << QByteArray("<html>Bad gateway</html>") << QString()
                                  << "JSON parse error: …";
        QTest::addRow("empty body") << QByteArray() << QString() << "JSON parse error: …";
        // A bare top-level string is reported as a parse error, while the top-level array below
        // parses and is refused with its body.
        QTest::addRow("top-level string")
            << json("'https://cdn.example.com/v.mp4'") << QString() << "JSON parse error: …";
        QTest::addRow("truncated") << json("{'downloadUrl':'https://cdn") << QString()
                                   << "JSON parse error: …";
        const QByteArray array = json("[{'downloadUrl':'https://cdn.example.com/v.mp4'}]");
        QTest::addRow("top-level array") << array << QString() << invalid + QString::fromUtf8(array);
        const QByteArray number = json("{'downloadUrl':42}");
        QTest::addRow("number") << number << QString() << invalid + QString::fromUtf8(number);
        const QByteArray null = json("{'downloadUrl':null}");
        QTest::addRow("null") << null << QString() << invalid + QString::fromUtf8(null);
        // Only a top-level downloadUrl with exactly this case is read; one nested under data or
        // spelled DownloadUrl is refused.
        const QByteArray nested = json("{'data':{'downloadUrl':'https://cdn.example.com/v.mp4'}}");
        QTest::addRow("nested") << nested << QString() << invalid + QString::fromUtf8(nested);
        const QByteArray wrongCase = json("{'DownloadUrl':'https://cdn.example.com/v.mp4'}");
        QTest::addRow("key case") << wrongCase << QString() << invalid + QString::fromUtf8(wrongCase);
        // é is written as its two UTF-8 bytes; the log must show it as one character, so the body
        // is decoded as UTF-8.
        const QByteArray unicode = "{\"error\":\"caf\xc3\xa9\"}";
        QTest::addRow("UTF-8 body in the log")
            << unicode << QString() << invalid + QStringLiteral("{\"error\":\"caf\u00e9\"}");
        addSchemeRows(json("{'downloadUrl':'ADDRESS'}"), invalid);
    }

    void tikTok() { check(parseTikTokAnswer); }

    void youTube_data()
    {
        addColumns();
        // Every YouTube refusal logs this same fixed line, with no body.
        const QString none = QStringLiteral("No valid mp4 format found");
        // webm is skipped and the first format whose mimeType contains mp4 wins, codec suffix and
        // all, even though a plain video/mp4 follows.
        QTest::addRow("first mp4 format")
            << json("{'formats':[{'mimeType':'video/webm','url':'https://x.com/a.webm'},"
                    "{'mimeType':'video/mp4; codecs=avc1.42E01E','url':'https://x.com/b.mp4'},"
                    "{'mimeType':'video/mp4','url':'https://x.com/c.mp4'}]}")
            << "https://x.com/b.mp4"
            << "";
        // A numeric or missing mimeType is passed over rather than failing the answer, and a bare
        // mp4 counts.
        QTest::addRow("mimeType not a string passed over")
            << json("{'formats':[{'mimeType':4,'url':'https://x.com/a'},"
                    "{'url':'https://x.com/b'},"
                    "{'mimeType':'mp4','url':'https://x.com/c'}]}")
            << "https://x.com/c"
            << "";
        // The first mp4 format decides: without a url the answer fails instead of falling through
        // to the next one.
        QTest::addRow("first mp4 without url, later one not tried")
            << json("{'formats':[{'mimeType':'video/mp4'},{'mimeType':'video/mp4','url':'https://x.com/"
                    "b.mp4'}]}")
            << QString() << none;
        QTest::addRow("first mp4 url not a string")
            << json("{'formats':[{'mimeType':'video/mp4','url':['https://x.com/a']}]}") << QString() << none;
        // The match is case-sensitive, so video/MP4 is not taken.
        QTest::addRow("MP4 is not mp4")
            << json("{'formats':[{'mimeType':'video/MP4','url':'https://x.com/a'}]}") << QString() << none;
        // A non-object element fails the whole list, even after a usable first format.
        QTest::addRow("element not an object")
            << json("{'formats':[{'mimeType':'video/mp4','url':'https://x.com/a'},'x']}") << QString()
            << none;
        QTest::addRow("empty formats") << json("{'formats':[]}") << QString() << none;
        // formats must be an array; an object with the same fields, a missing key or a top-level
        // array all fail.
        QTest::addRow("formats an object")
            << json("{'formats':{'mimeType':'video/mp4','url':'https://x.com/a'}}") << QString() << none;
        QTest::addRow("no formats") << json("{'status':'fail'}") << QString() << none;
        QTest::addRow("top-level array")
            << json("[{'formats':[{'mimeType':'video/mp4','url':'https://x.com/a'}]}]") << QString() << none;
        QTest::addRow("not JSON") << QByteArray("Too many requests") << QString()
                                  << "YouTube JSON decode error: …";
        QTest::addRow("empty body") << QByteArray() << QString() << "YouTube JSON decode error: …";
        addSchemeRows(json("{'formats':[{'mimeType':'video/mp4','url':'ADDRESS'}]}"), none);
    }

    void youTube() { check(parseYouTubeAnswer); }

    void instagram_data()
    {
        addColumns();
        const QString failed = QStringLiteral("Instagram response error: ");
        // The first media element's url is taken; its type is not consulted and later elements are
        // ignored.
        QTest::addRow("first media")
            << json("{'media':[{'url':'https://x.com/a.mp4','type':'video'},{'url':'https://x.com/b'}]}")
            << "https://x.com/a.mp4"
            << "";
        // Only the first element counts: without a url the answer fails, though the second has
        // one.
        const QByteArray laterOnly = json("{'media':[{'type':'image'},{'url':'https://x.com/b.mp4'}]}");
        QTest::addRow("first media without url")
            << laterOnly << QString() << failed + QString::fromUtf8(laterOnly);
        const QByteArray empty = json("{'media':[]}");
        QTest::addRow("empty media") << empty << QString() << failed + QString::fromUtf8(empty);
        // As with YouTube, a non-object element fails the list even after a usable first entry.
        const QByteArray notObject = json("{'media':[{'url':'https://x.com/a.mp4'},1]}");
        QTest::addRow("element not an object")
            << notObject << QString() << failed + QString::fromUtf8(notObject);
        const QByteArray mediaObject = json("{'media':{'url':'https://x.com/a.mp4'}}");
        QTest::addRow("media an object")
            << mediaObject << QString() << failed + QString::fromUtf8(mediaObject);
        const QByteArray urlNumber = json("{'media':[{'url':7}]}");
        QTest::addRow("url a number") << urlNumber << QString() << failed + QString::fromUtf8(urlNumber);
        const QByteArray array = json("[{'media':[{'url':'https://x.com/a.mp4'}]}]");
        QTest::addRow("top-level array") << array << QString() << failed + QString::fromUtf8(array);
        // A body that is not JSON gets its own prefix, followed by the parser's description.
        QTest::addRow("not JSON") << QByteArray("{media:") << QString() << "Instagram JSON decode error: …";
        addSchemeRows(json("{'media':[{'url':'ADDRESS'}]}"), failed);
    }

    void instagram() { check(parseInstagramAnswer); }
};

QTEST_GUILESS_MAIN(TestServiceAnswers)
#include "tst_serviceanswers.moc"
