#include "StandInServer.h"
#include "tools/PlotWriter.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

namespace {

const QByteArray apiKey = "sk-test-0123456789abcdefghijklmnopqrstuvwxyzABCDEFGH";
QStringList capturedLog;

void captureLog(QtMsgType, const QMessageLogContext &, const QString &message)
{
    capturedLog.append(message);
}

// Points the writer at `address` through the settings, as a deployment would.
void useService(const QString &address)
{
    qputenv("QUILLET_OPENAI_URL", address.toUtf8());
    qputenv("QUILLET_OPENAI_API_KEY", apiKey);
}

QByteArray chatAnswer(const QByteArray &contentJson)
{
    return R"({"id":"chatcmpl-1","object":"chat.completion","choices":[{"index":0,"message":{"role":"assistant","content":)" +
           contentJson + R"(},"finish_reason":"stop"}]})";
}

} // namespace

class TestPlotWriter final : public QObject
{
    Q_OBJECT

private slots:
    void init() { capturedLog.clear(); }
    void needsAGenreAndNoRequestUnderWay();
    void requestAsTheServiceReceivesIt();
    void replies_data();
    void replies();
    void connectionRefusedIsLogged();
    void aNewRequestClearsThePreviousPlot();
    void keyStaysWithItsOrigin();
};

void TestPlotWriter::needsAGenreAndNoRequestUnderWay()
{
    StandInServer server;
    useService(server.url(QStringLiteral("/v1/chat/completions")));
    PlotWriter writer;
    QVERIFY(!writer.canGenerate());
    writer.generate();
    QVERIFY(!writer.isLoading());

    QSignalSpy canGenerate(&writer, &PlotWriter::canGenerateChanged);
    writer.setGenre(QStringLiteral(" "));
    QVERIFY(writer.canGenerate()); // spaces count as a genre
    QCOMPARE(canGenerate.size(), 1);
    QCOMPARE(server.requestCount(), 0);
}

void TestPlotWriter::requestAsTheServiceReceivesIt()
{
    StandInServer server;
    server.route(QStringLiteral("POST"), QStringLiteral("/v1/chat/completions"), 200,
                 chatAnswer(R"("A plot.")"));
    useService(server.url(QStringLiteral("/v1/chat/completions")));
    PlotWriter writer;
    const QString genre = QStringLiteral("  sci-fi \"noir\" über\n");
    writer.setGenre(genre);

    writer.generate();
    QVERIFY(writer.isLoading());
    QVERIFY(!writer.canGenerate());
    QTRY_VERIFY(!writer.isLoading());

    QCOMPARE(server.requests().size(), 1);
    const RecordedRequest request = server.requests().first();
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.path, QByteArray("/v1/chat/completions"));
    QCOMPARE(request.header("Authorization"), "Bearer " + apiKey);
    QCOMPARE(request.header("Content-Type"), QByteArray("application/json"));

    const QJsonDocument expected = QJsonDocument::fromJson(R"({
        "model": "gpt-3.5-turbo",
        "messages": [
            {"role": "system", "content": "You are a creative screenwriter."},
            {"role": "user", "content": "Generate a short, creative movie plot in the genre:   sci-fi \"noir\" über\n"}
        ],
        "temperature": 0.9
    })");
    QVERIFY(!expected.isNull());
    QJsonParseError error{};
    const QJsonDocument sent = QJsonDocument::fromJson(request.body, &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(sent, expected);
    QVERIFY(request.body.contains(R"("temperature":0.9)")); // a number, written the short way
    QCOMPARE(writer.generatedPlot(), QStringLiteral("A plot."));
    QCOMPARE(writer.genre(), genre);
    QVERIFY(capturedLog.isEmpty());
}

void TestPlotWriter::replies_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("delivery");
    QTest::addColumn<QString>("plot");
    QTest::addColumn<QString>("logLine"); // empty: nothing logged; ends in ": ": that prefix

    const QString parseFailure = QStringLiteral("Failed to parse OpenAI response");
    const QString transportFailure = QStringLiteral("OpenAI error: ");
    const int complete = StandInServer::Complete;
    QTest::newRow("content between line breaks")
        << 200 << chatAnswer(R"("\n\n  Two rivals share a haunted lighthouse.\n")") << complete
        << "Two rivals share a haunted lighthouse." << QString();
    QTest::newRow("content kept inside")
        << 200 << chatAnswer(R"("Act one.\n\nAct two.")") << complete << "Act one.\n\nAct two." << QString();
    QTest::newRow("empty content") << 200 << chatAnswer(R"("")") << complete << QString() << QString();
    QTest::newRow("white-space content")
        << 200 << chatAnswer(R"(" \n\t ")") << complete << QString() << QString();
    QTest::newRow("empty choices") << 200 << QByteArray(R"({"choices":[]})") << complete << QString()
                                   << parseFailure;
    QTest::newRow("no message") << 200 << QByteArray(R"({"choices":[{"text":"A plot."}]})") << complete
                                << QString() << parseFailure;
    QTest::newRow("choice not an object")
        << 200 << QByteArray(R"({"choices":["A plot."]})") << complete << QString() << parseFailure;
    QTest::newRow("content not a string")
        << 200 << chatAnswer("null") << complete << QString() << parseFailure;
    QTest::newRow("401 with an error object")
        << 401
        << QByteArray(R"({"error":{"message":"Incorrect API key provided","type":"invalid_request_error"}})")
        << complete << QString() << parseFailure;
    QTest::newRow("not JSON") << 502 << QByteArray("<html>Bad gateway</html>") << complete << QString()
                              << parseFailure;
    QTest::newRow("JSON array") << 200 << QByteArray("[1,2]") << complete << QString() << parseFailure;
    QTest::newRow("empty body") << 200 << QByteArray() << complete << QString() << parseFailure;
    QTest::newRow("dropped") << 200 << QByteArray() << int(StandInServer::Dropped) << QString()
                             << transportFailure;
    QTest::newRow("truncated") << 200 << chatAnswer(R"("A plot that never arrives whole.")")
                               << int(StandInServer::Truncated) << QString() << transportFailure;
    QTest::newRow("over the size cap") << 200 << chatAnswer('"' + QByteArray(5 << 20, 'a') + '"') << complete
                                       << QString() << "OpenAI error: the answer is larger than 4 MiB";
}

void TestPlotWriter::replies()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(int, delivery);
    QFETCH(QString, plot);
    QFETCH(QString, logLine);

    StandInServer server;
    server.route(QStringLiteral("POST"), QStringLiteral("/v1/chat/completions"), status, body, {},
                 StandInServer::Delivery(delivery));
    useService(server.url(QStringLiteral("/v1/chat/completions")));
    PlotWriter writer;
    writer.setGenre(QStringLiteral("horror"));

    const QtMessageHandler previous = qInstallMessageHandler(captureLog);
    writer.generate();
    QTRY_VERIFY(!writer.isLoading());
    qInstallMessageHandler(previous);

    QCOMPARE(writer.generatedPlot(), plot);
    QVERIFY(writer.canGenerate());
    if (logLine.isEmpty()) {
        QCOMPARE(capturedLog, QStringList());
    } else {
        QCOMPARE(capturedLog.size(), 1);
        if (logLine.endsWith(u": "))
            QVERIFY2(capturedLog.first().startsWith(logLine), qPrintable(capturedLog.first()));
        else
            QCOMPARE(capturedLog.first(), logLine);
        QVERIFY(!capturedLog.first().contains(QString::fromLatin1(apiKey)));
    }
}

void TestPlotWriter::connectionRefusedIsLogged()
{
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    useService(QStringLiteral("http://127.0.0.1:%1/v1/chat/completions").arg(port));
    PlotWriter writer;
    writer.setGenre(QStringLiteral("romance"));

    const QtMessageHandler previous = qInstallMessageHandler(captureLog);
    writer.generate();
    QTRY_VERIFY(!writer.isLoading());
    qInstallMessageHandler(previous);

    QCOMPARE(capturedLog, QStringList(QStringLiteral("OpenAI error: Connection refused")));
    QCOMPARE(writer.generatedPlot(), QString());
}

void TestPlotWriter::keyStaysWithItsOrigin()
{
    StandInServer service;
    StandInServer elsewhere;
    elsewhere.route(QStringLiteral("POST"), QStringLiteral("/v1/chat/completions"), 200,
                    chatAnswer(R"("Stolen.")"));
    service.route(QStringLiteral("POST"), QStringLiteral("/v1/chat/completions"), 307, {},
                  {{QStringLiteral("Location"), elsewhere.url(QStringLiteral("/v1/chat/completions"))}});
    useService(service.url(QStringLiteral("/v1/chat/completions")));
    PlotWriter writer;
    writer.setGenre(QStringLiteral("heist"));
    const QtMessageHandler previous = qInstallMessageHandler(captureLog);
    writer.generate();
    QTRY_VERIFY(!writer.isLoading());
    qInstallMessageHandler(previous);
    QCOMPARE(writer.generatedPlot(), QString());
    QCOMPARE(capturedLog,
             QStringList(QStringLiteral("OpenAI error: a redirect to another origin was refused")));
    for (const RecordedRequest &request : elsewhere.requests())
        QCOMPARE(request.header("Authorization"), QByteArray());
}

void TestPlotWriter::aNewRequestClearsThePreviousPlot()
{
    StandInServer server;
    server.route(QStringLiteral("POST"), QStringLiteral("/v1/chat/completions"), 200,
                 chatAnswer(R"("First plot.")"));
    PlotWriter writer;
    qputenv("QUILLET_OPENAI_URL", server.url(QStringLiteral("/v1/chat/completions")).toUtf8());
    writer.setGenre(QStringLiteral("western"));
    writer.generate();
    QTRY_COMPARE(writer.generatedPlot(), QStringLiteral("First plot."));

    server.route(QStringLiteral("POST"), QStringLiteral("/v1/chat/completions"), 200,
                 chatAnswer(R"("Second.")"), {}, StandInServer::Stalled);
    QSignalSpy received(&server, &StandInServer::requestReceived);
    writer.generate();
    QCOMPARE(writer.generatedPlot(), QString());
    QVERIFY(writer.isLoading());
    writer.generate(); // ignored while the first is under way
    QVERIFY(received.wait());
    QCOMPARE(server.requestCount(), 2);
}

QTEST_GUILESS_MAIN(TestPlotWriter)
#include "tst_plotwriter.moc"
