/*
 * Checks PlotWriter against a local StandInServer, which records each request and answers each
 * route with a chosen status, body, headers and delivery mode. useService() sets the address and
 * key in the environment, and every test calls it before constructing its writer. Each test then
 * calls generate() and waits for isLoading to drop. Afterwards it checks the request, the plot,
 * the failure reason shown on screen and the log lines. Logging is captured into a shared list by
 * a message handler installed only around that request, and init() empties the list before each
 * test.
 */
#include "StandInServer.h"
#include "tools/PlotWriter.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

namespace {

// A fixed key. Tests expect it in the Authorization header and never in any captured log line.
const QByteArray apiKey = "sk-test-0123456789abcdefghijklmnopqrstuvwxyzABCDEFGH";
QStringList capturedLog;

// Only the message text is kept; type and context are ignored, so log checks compare plain text.
void captureLog(QtMsgType, const QMessageLogContext &, const QString &message)
{
    capturedLog.append(message);
}

// Points the writer at `address` through the settings, as a deployment would.
void useService(const QString &address)
{
    // Environment variables are process-wide and outlive a test. Every test calls this again,
    // which also restores the key after noKeyAsksNothing blanks it.
    qputenv("QUILLET_OPENAI_URL", address.toUtf8());
    qputenv("QUILLET_OPENAI_API_KEY", apiKey);
}

// The reasons as the screen shows them, untranslated.
const QString noKey = QStringLiteral("This app has no key for the AI service.");
// Shown for 401 and 403 whatever the body says.
const QString keyRefused = QStringLiteral("The AI service refused the app's key.");
// Shown when the transfer itself fails: a dropped or truncated reply, or a refused connection.
const QString noConnection =
    QStringLiteral("There is no connection to the AI service, or it stopped answering.");
// Shown for bodies with no usable plot or message, for an over-size answer and for a refused
// redirect.
const QString unexpectedAnswer = QStringLiteral("The AI service sent an answer the app does not understand.");
// The service's message goes inside typographic quotes after it has been cleaned the way
// shownServiceMessage() cleans it.
QString serviceSaid(const QString &message)
{
    return QStringLiteral("The AI service reported an error: “%1”").arg(message);
}

// messageJson is raw JSON, so rows can pass a non-string such as 42 as the message.
QByteArray errorBody(const QByteArray &messageJson)
{
    return R"({"error":{"message":)" + messageJson + R"(,"type":"server_error","param":null,"code":null}})";
}

// A minimal completion with one choice. contentJson is raw JSON, so "null" can stand in for the
// content.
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
    // The log list is shared by all tests and data rows, so it is emptied before each one runs.
    void init() { capturedLog.clear(); }
    void needsAGenreAndNoRequestUnderWay();
    void requestAsTheServiceReceivesIt();
    void replies_data();
    void replies();
    void connectionRefusedIsLogged();
    void noKeyAsksNothing();
    void aNewRequestClearsThePreviousPlot();
    void theReasonGoesWithTheNextRequest();
    void keyStaysWithItsOrigin();
};

void TestPlotWriter::needsAGenreAndNoRequestUnderWay()
{
    StandInServer server;
    useService(server.url(QStringLiteral("/v1/chat/completions")));
    PlotWriter writer;
    // With an empty genre, generate() does nothing: nothing starts loading and no request is sent.
    QVERIFY(!writer.canGenerate());
    writer.generate();
    QVERIFY(!writer.isLoading());

    QSignalSpy canGenerate(&writer, &PlotWriter::canGenerateChanged);
    // canGenerateChanged fires once when the genre becomes non-empty. The request count stays
    // zero, which shows the earlier ignored call sent nothing.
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
    // Leading and trailing spaces, quotes, a non-ASCII letter and a newline have to reach the
    // prompt unchanged, with no trimming, and escaped only as JSON requires.
    const QString genre = QStringLiteral("  sci-fi \"noir\" über\n");
    writer.setGenre(genre);

    writer.generate();
    // Loading starts before generate() returns, and canGenerate stays false until the reply is
    // handled.
    QVERIFY(writer.isLoading());
    QVERIFY(!writer.canGenerate());
    // QTRY_VERIFY keeps running the event loop until the reply has been processed or the default
    // timeout passes.
    QTRY_VERIFY(!writer.isLoading());

    QCOMPARE(server.requests().size(), 1);
    const RecordedRequest request = server.requests().first();
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.path, QByteArray("/v1/chat/completions"));
    QCOMPARE(request.header("Authorization"), "Bearer " + apiKey);
    QCOMPARE(request.header("Content-Type"), QByteArray("application/json"));

    // Comparing parsed documents ignores key order and spacing; the prompt text still has to match
    // exactly.
    const QJsonDocument expected = QJsonDocument::fromJson(R"({
        "model": "gpt-3.5-turbo",
        "messages": [
            {"role": "system", "content": "You are a creative screenwriter."},
            {"role": "user", "content": "Generate a short, creative movie plot in the genre:   sci-fi \"noir\" über\n"}
        ],
        "temperature": 0.9
    })");
    // A literal that failed to parse would give a null document and make the comparison
    // meaningless.
    QVERIFY(!expected.isNull());
    QJsonParseError error{};
    const QJsonDocument sent = QJsonDocument::fromJson(request.body, &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(sent, expected);
    // Parsed JSON would also accept a long spelling of 0.9, so the raw body is checked for the
    // short form.
    QVERIFY(request.body.contains(R"("temperature":0.9)")); // a number, written the short way
    QCOMPARE(writer.generatedPlot(), QStringLiteral("A plot."));
    QCOMPARE(writer.genre(), genre);
    // A successful request logs nothing.
    QVERIFY(capturedLog.isEmpty());
}

void TestPlotWriter::replies_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    // Carried as int and cast back to StandInServer::Delivery in replies().
    QTest::addColumn<int>("delivery");
    QTest::addColumn<QString>("plot");
    QTest::addColumn<QString>("logLine"); // empty: nothing logged; ends in ": ": that prefix
    QTest::addColumn<QString>("reason");  // as the screen shows it; empty: none

    // Logged exactly for every reply that arrived whole but held no usable plot, error statuses
    // such as 401 or 500 included.
    const QString parseFailure = QStringLiteral("Failed to parse OpenAI response");
    // Only this prefix is compared; the rest of the line is the network layer's error text.
    const QString transportFailure = QStringLiteral("OpenAI error: ");
    const int complete = StandInServer::Complete;
    // Line breaks and spaces around the content are trimmed, while breaks inside it are kept.
    QTest::newRow("content between line breaks")
        << 200 << chatAnswer(R"("\n\n  Two rivals share a haunted lighthouse.\n")") << complete
        << "Two rivals share a haunted lighthouse." << QString() << QString();
    QTest::newRow("content kept inside") << 200 << chatAnswer(R"("Act one.\n\nAct two.")") << complete
                                         << "Act one.\n\nAct two." << QString() << QString();
    // Empty or all-white-space content counts as success with an empty plot: no log line and no
    // reason.
    QTest::newRow("empty content") << 200 << chatAnswer(R"("")") << complete << QString() << QString()
                                   << QString();
    QTest::newRow("white-space content")
        << 200 << chatAnswer(R"(" \n\t ")") << complete << QString() << QString() << QString();
    QTest::newRow("empty choices") << 200 << QByteArray(R"({"choices":[]})") << complete << QString()
                                   << parseFailure << unexpectedAnswer;
    QTest::newRow("no message") << 200 << QByteArray(R"({"choices":[{"text":"A plot."}]})") << complete
                                << QString() << parseFailure << unexpectedAnswer;
    QTest::newRow("choice not an object") << 200 << QByteArray(R"({"choices":["A plot."]})") << complete
                                          << QString() << parseFailure << unexpectedAnswer;
    QTest::newRow("content not a string")
        << 200 << chatAnswer("null") << complete << QString() << parseFailure << unexpectedAnswer;
    // For 401 and 403 the reason is keyRefused, whether or not an error object came with the
    // reply.
    QTest::newRow("401 with an error object")
        << 401
        << QByteArray(R"({"error":{"message":"Incorrect API key provided","type":"invalid_request_error"}})")
        << complete << QString() << parseFailure << keyRefused;
    QTest::newRow("401 without a body")
        << 401 << QByteArray() << complete << QString() << parseFailure << keyRefused;
    QTest::newRow("403 with an error object")
        << 403 << errorBody(R"("Country, region, or territory not supported")") << complete << QString()
        << parseFailure << keyRefused;
    // Other statuses that carry a string message show that message through serviceSaid().
    QTest::newRow("429 with an error object")
        << 429 << errorBody(R"("Rate limit reached for requests")") << complete << QString() << parseFailure
        << serviceSaid(QStringLiteral("Rate limit reached for requests"));
    // The escape, CR LF, bell, direction mark and C1 control are removed or collapsed. The
    // printable "[31m" stays, and the cut falls at a space before the limit, followed by an
    // ellipsis.
    QTest::newRow("500 with a long error holding control characters")
        << 500
        << errorBody(
               R"("The server had an error\u001b[31m while processing your request.\r\n\u0007Sorry about )"
               R"(that! \u202eYou can retry your request, or contact us through our help center at )"
               R"(help.example.com if the error persists. (Please include the request ID )"
               R"(req_0123456789abcdef in your message.)\u009b2J")")
        << complete << QString() << parseFailure
        << serviceSaid(
               QStringLiteral("The server had an error[31m while processing your request. Sorry "
                              "about that! You can retry your request, or contact us through our help "
                              "center at…"));
    // An error object fails the request even when the status is 200.
    QTest::newRow("200 with an error object")
        << 200 << errorBody(R"("The model is overloaded")") << complete << QString() << parseFailure
        << serviceSaid(QStringLiteral("The model is overloaded"));
    // When a message cleans down to nothing, the reason falls back to unexpectedAnswer instead of
    // showing empty quotes.
    QTest::newRow("error message of control characters only")
        << 500 << errorBody(R"("\u001b\u0007\r\n\u202e\u009b")") << complete << QString() << parseFailure
        << unexpectedAnswer;
    QTest::newRow("error message not a string")
        << 500 << errorBody("42") << complete << QString() << parseFailure << unexpectedAnswer;
    QTest::newRow("not JSON") << 502 << QByteArray("<html>Bad gateway</html>") << complete << QString()
                              << parseFailure << unexpectedAnswer;
    QTest::newRow("JSON array") << 200 << QByteArray("[1,2]") << complete << QString() << parseFailure
                                << unexpectedAnswer;
    QTest::newRow("empty body") << 200 << QByteArray() << complete << QString() << parseFailure
                                << unexpectedAnswer;
    // The server closes without answering, so this is a transport failure and not a parse failure.
    QTest::newRow("dropped") << 200 << QByteArray() << int(StandInServer::Dropped) << QString()
                             << transportFailure << noConnection;
    QTest::newRow("truncated") << 200 << chatAnswer(R"("A plot that never arrives whole.")")
                               << int(StandInServer::Truncated) << QString() << transportFailure
                               << noConnection;
    // 5 << 20 is 5,242,880 bytes, over the 4 MiB (4,194,304-byte) cap. It is logged in its own
    // words, yet the screen shows unexpectedAnswer, not noConnection.
    QTest::newRow("over the size cap")
        << 200 << chatAnswer('"' + QByteArray(5 << 20, 'a') + '"') << complete << QString()
        << "OpenAI error: the answer is larger than 4 MiB" << unexpectedAnswer;
}

void TestPlotWriter::replies()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(int, delivery);
    QFETCH(QString, plot);
    QFETCH(QString, logLine);
    QFETCH(QString, reason);

    StandInServer server;
    server.route(QStringLiteral("POST"), QStringLiteral("/v1/chat/completions"), status, body, {},
                 StandInServer::Delivery(delivery));
    useService(server.url(QStringLiteral("/v1/chat/completions")));
    PlotWriter writer;
    writer.setGenre(QStringLiteral("horror"));

    // The handler is installed only around one request and its wait, so the list holds exactly the
    // lines this request produced.
    const QtMessageHandler previous = qInstallMessageHandler(captureLog);
    writer.generate();
    QTRY_VERIFY(!writer.isLoading());
    qInstallMessageHandler(previous);

    QCOMPARE(writer.generatedPlot(), plot);
    QCOMPARE(writer.failureReason(), reason);
    // Whatever the outcome, the writer is ready for another press afterwards.
    QVERIFY(writer.canGenerate());
    if (logLine.isEmpty()) {
        QCOMPARE(capturedLog, QStringList());
    } else {
        QCOMPARE(capturedLog.size(), 1);
        // Transport lines end in network text that is not compared, so only the prefix is checked.
        if (logLine.endsWith(u": "))
            QVERIFY2(capturedLog.first().startsWith(logLine), qPrintable(capturedLog.first()));
        else
            QCOMPARE(capturedLog.first(), logLine);
        QVERIFY(!capturedLog.first().contains(QString::fromLatin1(apiKey)));
    }
}

void TestPlotWriter::connectionRefusedIsLogged()
{
    // Listening and then closing leaves a local port that should refuse connections.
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

    // The whole line is compared, including the network layer's "Connection refused" text.
    QCOMPARE(capturedLog, QStringList(QStringLiteral("OpenAI error: Connection refused")));
    QCOMPARE(writer.generatedPlot(), QString());
    QCOMPARE(writer.failureReason(), noConnection);
}

void TestPlotWriter::noKeyAsksNothing()
{
    StandInServer server;
    server.route(QStringLiteral("POST"), QStringLiteral("/v1/chat/completions"), 200,
                 chatAnswer(R"("A plot.")"));
    useService(server.url(QStringLiteral("/v1/chat/completions")));
    // The blank key overrides the one useService() just set.
    qputenv("QUILLET_OPENAI_API_KEY", "");
    PlotWriter writer;
    writer.setGenre(QStringLiteral("comedy"));
    QSignalSpy reasonChanged(&writer, &PlotWriter::failureReasonChanged);

    const QtMessageHandler previous = qInstallMessageHandler(captureLog);
    writer.generate();
    // The handler is restored without waiting, so the log line and the reason must both appear
    // inside generate() itself.
    qInstallMessageHandler(previous);

    QCOMPARE(writer.failureReason(), noKey);
    // The failure comes synchronously: one reason signal, never loading, and no request reaching
    // the server.
    QCOMPARE(reasonChanged.size(), 1);
    QVERIFY(!writer.isLoading());
    QVERIFY(writer.canGenerate());
    QCOMPARE(capturedLog, QStringList(QStringLiteral("OpenAI error: no API key is set")));
    QCOMPARE(server.requestCount(), 0);
}

void TestPlotWriter::keyStaysWithItsOrigin()
{
    StandInServer service;
    StandInServer elsewhere;
    elsewhere.route(QStringLiteral("POST"), QStringLiteral("/v1/chat/completions"), 200,
                    chatAnswer(R"("Stolen.")"));
    // A 307 that points at another server, which has a different port and so a different origin.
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
    QCOMPARE(writer.failureReason(), unexpectedAnswer);
    QCOMPARE(capturedLog,
             QStringList(QStringLiteral("OpenAI error: a redirect to another origin was refused")));
    // The writer may or may not follow on to the other server; any request it did receive must
    // carry no Authorization header.
    for (const RecordedRequest &request : elsewhere.requests())
        QCOMPARE(request.header("Authorization"), QByteArray());
}

void TestPlotWriter::aNewRequestClearsThePreviousPlot()
{
    StandInServer server;
    server.route(QStringLiteral("POST"), QStringLiteral("/v1/chat/completions"), 200,
                 chatAnswer(R"("First plot.")"));
    useService(server.url(QStringLiteral("/v1/chat/completions")));
    PlotWriter writer;
    writer.setGenre(QStringLiteral("western"));
    writer.generate();
    QTRY_COMPARE(writer.generatedPlot(), QStringLiteral("First plot."));

    // Replacing the route makes the second request stall, so the writer stays loading.
    server.route(QStringLiteral("POST"), QStringLiteral("/v1/chat/completions"), 200,
                 chatAnswer(R"("Second.")"), {}, StandInServer::Stalled);
    QSignalSpy received(&server, &StandInServer::requestReceived);
    writer.generate();
    // The previous plot is cleared as soon as the new request starts, before any reply.
    QCOMPARE(writer.generatedPlot(), QString());
    QVERIFY(writer.isLoading());
    writer.generate(); // ignored while the first is under way
    QVERIFY(received.wait());
    // Two requests so far: the one that brought the first plot and the stalled one.
    QCOMPARE(server.requestCount(), 2);
}

// A failure's reason stays until the next press: it goes as the request starts, and a success brings none.
void TestPlotWriter::theReasonGoesWithTheNextRequest()
{
    StandInServer server;
    server.route(QStringLiteral("POST"), QStringLiteral("/v1/chat/completions"), 401,
                 errorBody(R"("Incorrect API key provided")"));
    useService(server.url(QStringLiteral("/v1/chat/completions")));
    PlotWriter writer;
    writer.setGenre(QStringLiteral("thriller"));
    writer.generate();
    QTRY_VERIFY(!writer.isLoading());
    QCOMPARE(writer.failureReason(), keyRefused);

    server.route(QStringLiteral("POST"), QStringLiteral("/v1/chat/completions"), 200,
                 chatAnswer(R"("A plot.")"));
    // The spy is created after the first failure, so it counts only what the second press does.
    QSignalSpy reasonChanged(&writer, &PlotWriter::failureReasonChanged);
    writer.generate();
    QVERIFY(writer.isLoading());
    // The old reason is cleared, with one signal, as the request starts.
    QCOMPARE(writer.failureReason(), QString());
    QCOMPARE(reasonChanged.size(), 1);
    QTRY_COMPARE(writer.generatedPlot(), QStringLiteral("A plot."));
    QCOMPARE(writer.failureReason(), QString());
    // Success brings no second signal, because the reason is already empty.
    QCOMPARE(reasonChanged.size(), 1);
}

// Runs on a non-GUI application object, whose event loop drives the network replies.
QTEST_GUILESS_MAIN(TestPlotWriter)
#include "tst_plotwriter.moc"
