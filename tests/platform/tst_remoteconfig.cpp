// What ends up under "con" for each answer of the remote configuration service.
#include "StandInServer.h"
#include "app/AppDelegate.h"
#include "platform/AppFlags.h"

#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

class RemoteConfigTest : public QObject
{
    Q_OBJECT

private slots:
    // Every row except "true" and "false" starts from a stored `true` and expects the key to be
    // removed. So a failed or malformed answer clears the value left by an earlier launch rather
    // than keeping it.
    void conFlagFollowsTheAnswer_data()
    {
        QTest::addColumn<QString>("route"); // how the server answers: "none" = no address configured
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("previous");     // "con" left by an earlier launch
        QTest::addColumn<QVariant>("expected"); // invalid = key removed

        const QVariant removed;
        // For "none" the address variable is set to an empty value, not unset, and no route is
        // registered on either server.
        QTest::addRow("no address") << "none" << QByteArray() << true << removed;
        QTest::addRow("network error") << "dropped" << QByteArray() << true << removed;
        QTest::addRow("error status")
            << "500" << QByteArray(R"({"records":{"default":{"metadata":{"con":true}}}})") << true << removed;
        QTest::addRow("not json") << "200" << QByteArray("<html>") << true << removed;
        QTest::addRow("no default record")
            << "200" << QByteArray(R"({"records":{"other":{"metadata":{"con":true}}}})") << true << removed;
        QTest::addRow("empty metadata")
            << "200" << QByteArray(R"({"records":{"default":{"metadata":{}}}})") << true << removed;
        QTest::addRow("missing key") << "200" << QByteArray(R"({"records":{"default":{"metadata":{"x":1}}}})")
                                     << true << removed;
        // Only a JSON boolean is taken: the string "true" and the number 1 both lead to removal,
        // just like a missing key.
        QTest::addRow("string true") << "200"
                                     << QByteArray(R"({"records":{"default":{"metadata":{"con":"true"}}}})")
                                     << true << removed;
        QTest::addRow("number 1") << "200" << QByteArray(R"({"records":{"default":{"metadata":{"con":1}}}})")
                                  << true << removed;
        // "true" starts from a stored false and "false" starts from a stored true, so the value
        // read afterwards can only have come from the answer.
        QTest::addRow("true") << "200" << QByteArray(R"({"records":{"default":{"metadata":{"con":true}}}})")
                              << false << QVariant(true);
        QTest::addRow("false") << "200" << QByteArray(R"({"records":{"default":{"metadata":{"con":false}}}})")
                               << true << QVariant(false);
        // The main server answers 302 with the other server's /config, which would return con
        // true. The row expects removal, so a redirect to another origin never turns into a stored
        // flag.
        QTest::addRow("redirect to another origin")
            << "elsewhere" << QByteArray(R"({"records":{"default":{"metadata":{"con":true}}}})") << true
            << removed;
        // `5 << 20` is 5 MiB of padding, which puts the whole answer just above 5 MiB. The answer
        // is valid JSON with con true and still leads to removal.
        QTest::addRow("answer over the size cap")
            << "200"
            << QByteArray(R"({"records":{"default":{"metadata":{"con":true}}},"pad":")") +
                   QByteArray(5 << 20, 'x') + "\"}"
            << true << removed;
    }

    void conFlagFollowsTheAnswer()
    {
        QFETCH(QString, route);
        QFETCH(QByteArray, body);
        QFETCH(bool, previous);
        QFETCH(QVariant, expected);

        StandInServer server;
        StandInServer elsewhere; // another origin: the key must never reach it
        // The other server always serves the body, so if a redirect were ever followed, it would
        // have an answer to give and an API key to record.
        elsewhere.route("GET", "/config", 200, body);
        if (route == QLatin1String("elsewhere"))
            server.route("GET", "/config", 302, {}, {{QStringLiteral("Location"), elsewhere.url("/config")}});
        else if (route == QLatin1String("dropped"))
            server.route("GET", "/config", 200, {}, {}, StandInServer::Dropped);
        else if (route != QLatin1String("none"))
            server.route("GET", "/config", route.toInt(), body);
        // This and the API key variable stay set for the whole process, including the next test
        // function.
        qputenv("QUILLET_REMOTE_CONFIG_URL",
                route == QLatin1String("none") ? QByteArray() : server.url("/config").toUtf8());
        qputenv("QUILLET_REMOTE_CONFIG_API_KEY", "test-key");

        QTemporaryDir dir;
        AppFlags flags(dir.filePath("defaults.ini"));
        // The earlier launch's value is written through AppFlags before the delegate exists, so
        // the launch starts from it.
        flags.setCon(previous);
        AppDelegate delegate(&flags);
        QSignalSpy stored(&delegate, &AppDelegate::conFlagStored);
        QVERIFY(delegate.didFinishLaunching());
        // Every row waits for `conFlagStored`, including the failing ones, so the signal is
        // expected whether the key ends up stored or removed.
        QVERIFY(stored.wait(5000));

        // no answer on the variant leaves no flag in the file, rather than a false one
        QCOMPARE(QSettings(dir.filePath("defaults.ini"), QSettings::IniFormat).contains("con"),
                 expected.isValid());
        // For the removed rows `expected` is an invalid QVariant whose `toBool()` is false, so
        // `con()` must read false when the key is absent.
        QCOMPARE(flags.con(), expected.toBool());
        // "none" sends no request and "dropped" is skipped as well. For every other row the last
        // request to the main server must carry the key.
        if (route != QLatin1String("none") && route != QLatin1String("dropped"))
            QCOMPARE(server.requests().last().header("X-Api-Key"), QByteArray("test-key"));
        // An empty QByteArray is what `header` returns here, so every request the other origin
        // received arrived with no usable X-Api-Key.
        for (const RecordedRequest &request : elsewhere.requests())
            QCOMPARE(request.header("X-Api-Key"), QByteArray());
    }

    // A file address is read the same way as a web one: its JSON answer stores con true.
    void fileAddressesWork()
    {
        QTemporaryDir dir;
        QFile answer(dir.filePath("config.json"));
        QVERIFY(answer.open(QIODevice::WriteOnly));
        answer.write(R"({"records":{"default":{"metadata":{"con":true}}}})");
        answer.close();
        // `QUrl::fromLocalFile` turns the temporary path into a file: URL.
        qputenv("QUILLET_REMOTE_CONFIG_URL", QUrl::fromLocalFile(answer.fileName()).toString().toUtf8());

        AppFlags flags(dir.filePath("defaults.ini"));
        AppDelegate delegate(&flags);
        QSignalSpy stored(&delegate, &AppDelegate::conFlagStored);
        delegate.didFinishLaunching();
        QVERIFY(stored.wait(5000));
        QVERIFY(flags.con());
    }
};

QTEST_GUILESS_MAIN(RemoteConfigTest)
#include "tst_remoteconfig.moc"
