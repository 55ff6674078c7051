// A later start's request as the running app reads it from the local socket: one line of JSON, from any
// process of the user, so anything that is not a request is refused and text that is no URL is left out.
#include "desktop/ActivationRequest.h"

#include <QTest>

class ActivationRequestTest final : public QObject
{
    Q_OBJECT

private slots:
    void readsALine_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<bool>("isRequest");
        QTest::addColumn<QStringList>("urls");
        QTest::addColumn<QString>("token");
        QTest::addRow("activate") << QByteArray("{\"urls\":[]}") << true << QStringList{} << "";
        QTest::addRow("open, with a token")
            << QByteArray(
                   "{\"urls\":[\"https://youtu.be/abc\",\"quillet-test:x?y=1\"],\"activation-token\":\"t1\"}")
            << true << QStringList{"https://youtu.be/abc", "quillet-test:x?y=1"} << "t1";
        QTest::addRow("no URL left out")
            << QByteArray("{\"urls\":[\"no url\",\"/relative\",\"https://a.b/ c\"]}") << true << QStringList{}
            << "";
        QTest::addRow("no urls") << QByteArray("{\"activation-token\":\"t\"}") << false << QStringList{}
                                 << "";
        QTest::addRow("urls not a list")
            << QByteArray("{\"urls\":\"https://a.b/\"}") << false << QStringList{} << "";
        QTest::addRow("a URL not text") << QByteArray("{\"urls\":[1]}") << false << QStringList{} << "";
        QTest::addRow("token not text")
            << QByteArray("{\"urls\":[],\"activation-token\":7}") << false << QStringList{} << "";
        QTest::addRow("a list") << QByteArray("[{\"urls\":[]}]") << false << QStringList{} << "";
        QTest::addRow("not JSON") << QByteArray("Activate\n") << false << QStringList{} << "";
        QTest::addRow("empty") << QByteArray() << false << QStringList{} << "";
    }

    void readsALine()
    {
        QFETCH(QByteArray, line);
        QFETCH(bool, isRequest);
        QFETCH(QStringList, urls);
        QFETCH(QString, token);
        const std::optional<ActivationRequest> request = ActivationRequest::fromLine(line);
        QCOMPARE(request.has_value(), isRequest);
        if (!request)
            return;
        QCOMPARE(request->uriList(), urls);
        QCOMPARE(request->activationToken, token);
    }

    // What a later start writes, the running app reads back as it was: the URL, escapes and all, and the
    // token.
    void lineRoundTrip()
    {
        ActivationRequest sent;
        sent.urls = {QUrl(u"https://www.youtube.com/watch?v=abc&t=1%20s"_qs, QUrl::StrictMode)};
        sent.activationToken = u"token\"with quotes"_qs;
        const QByteArray line = sent.toLine();
        QVERIFY(line.endsWith('\n'));
        QCOMPARE(line.count('\n'), 1);
        const std::optional<ActivationRequest> read = ActivationRequest::fromLine(line);
        QVERIFY(read);
        QCOMPARE(read->urls, sent.urls);
        QCOMPARE(read->activationToken, sent.activationToken);
        QCOMPARE(read->platformData(), sent.platformData());
    }
};

QTEST_GUILESS_MAIN(ActivationRequestTest)
#include "tst_activationrequest.moc"
