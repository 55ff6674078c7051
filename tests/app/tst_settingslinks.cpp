// The settings banners' mail links and pages, as handed to the system.
#include "UrlCatcher.h"
#include "app/SettingsLinks.h"
#include "platform/AppFlags.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QtTest>

class SettingsLinksTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dataDir;
    // Receives every URL the app opens through QDesktopServices, in order, instead of the system.
    UrlCatcher m_catcher;

private slots:
    void initTestCase()
    {
        // All addresses come from the environment, set before any SettingsLinks is created.
        qputenv("QUILLET_DATA_DIR", m_dataDir.path().toUtf8());
        qputenv("QUILLET_SUPPORT_EMAIL", "help@example.org");
        qputenv("QUILLET_HOWTO_URL", "https://example.org/how");
        qputenv("QUILLET_TERMS_URL", "https://example.org/terms");
        qputenv("QUILLET_PRIVACY_URL", "https://example.org/privacy");
        // Both schemes the links use are routed to the catcher's "handle" slot, so no test opens a
        // real mail client or browser.
        for (const char *scheme : {"mailto", "https"})
            QDesktopServices::setUrlHandler(scheme, &m_catcher, "handle");
    }
    // Cleared before each test so the counts below only see that test's URLs.
    void init() { m_catcher.opened.clear(); }

    // Expectations are fully encoded: spaces become %20, "?" in the subject becomes %3F, and UTF-8
    // is escaped byte by byte, as "é" becomes %C3%A9 and a newline becomes %0A. The "path
    // characters stay" row expects characters such as & and = left raw.
    void mailLink_data()
    {
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("expected");
        QTest::addRow("contact") << "I need some help with your app"
                                 << ""
                                 << "mailto:a@b.c?subject=I%20need%20some%20help%20with%20your%20app&body=";
        QTest::addRow("how-to") << "How to Use Your App?"
                                << ""
                                << "mailto:a@b.c?subject=How%20to%20Use%20Your%20App%3F&body=";
        QTest::addRow("path characters stay") << "a&b=c/d:e;f@g!$'()*+,-._~"
                                              << "x y"
                                              << "mailto:a@b.c?subject=a&b=c/d:e;f@g!$'()*+,-._~&body=x%20y";
        QTest::addRow("others escaped")
            << "#%?\"<>[]^`{|}"
            << ""
            << "mailto:a@b.c?subject=%23%25%3F%22%3C%3E%5B%5D%5E%60%7B%7C%7D&body=";
        QTest::addRow("utf-8") << "é ✓"
                               << "\n"
                               << "mailto:a@b.c?subject=%C3%A9%20%E2%9C%93&body=%0A";
    }

    void mailLink()
    {
        QFETCH(QString, subject);
        QFETCH(QString, body);
        QFETCH(QString, expected);
        // The placeholder address only fills the link; no mail is sent.
        const QUrl url = SettingsLinks::supportMailUrl("a@b.c", subject, body);
        QVERIFY(url.isValid());
        QCOMPARE(url.toString(QUrl::FullyEncoded), expected);
    }

    void addressThatBreaksTheLinkOpensNothing()
    {
        // An address with spaces cannot form a valid mail link, so nothing is to be opened.
        SettingsLinks::composeSupportMail("a b@c d", "Hi", "");
        QTest::qWait(50); // the mail is handed over from the event loop: give it the chance to (wrongly) run
        QVERIFY(m_catcher.opened.isEmpty());
    }

    void howToFollowsConAtTheTap_data()
    {
        QTest::addColumn<QVariant>("con");
        QTest::addColumn<QString>("opened");
        QTest::addRow("absent") << QVariant() << "https://example.org/how";
        QTest::addRow("false") << QVariant(false) << "https://example.org/how";
        QTest::addRow("true") << QVariant(true)
                              << "mailto:help@example.org?subject=How%20to%20Use%20Your%20App%3F&body=";
    }

    void howToFollowsConAtTheTap()
    {
        QFETCH(QVariant, con);
        QFETCH(QString, opened);
        SettingsLinks links;
        // The flag is changed after the SettingsLinks object exists, so the choice between page
        // and mail must be made when openHowTo runs, not at construction.
        if (con.isValid())
            AppFlags::standard()->setCon(con.toBool());
        else
            AppFlags::standard()->forgetCon();
        links.openHowTo();
        // QTRY, because the URL may reach the catcher from the event loop.
        QTRY_COMPARE(m_catcher.opened.size(), 1);
        QCOMPARE(m_catcher.opened.first().toString(QUrl::FullyEncoded), opened);
    }

    void bannersOpenTheirPages()
    {
        SettingsLinks links;
        links.contactSupport();
        links.openTerms();
        links.openPrivacy();
        // The mail link arrives last although contactSupport is called first, matching the mail
        // being handed over from the event loop while the pages open directly.
        QTRY_COMPARE(m_catcher.opened.size(), 3);
        QCOMPARE(m_catcher.opened.at(0).toString(), "https://example.org/terms");
        QCOMPARE(m_catcher.opened.at(1).toString(), "https://example.org/privacy");
        QCOMPARE(m_catcher.opened.at(2).toString(QUrl::FullyEncoded),
                 "mailto:help@example.org?subject=I%20need%20some%20help%20with%20your%20app&body=");
    }
};

QTEST_MAIN(SettingsLinksTest)
#include "tst_settingslinks.moc"
