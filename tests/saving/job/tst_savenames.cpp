// The names a saved video is offered under, and the progress shown while it is fetched.
#include "saving/job/SaveProgress.h"
#include "saving/job/SuggestedName.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class SaveNamesTest final : public QObject
{
    Q_OBJECT

private slots:
    void forVideo_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("videoId");
        QTest::addColumn<QString>("name");
        QTest::addRow("no title: platform and id") << ""
                                                   << "YouTube"
                                                   << "dQw4w9WgXcQ"
                                                   << "YouTube dQw4w9WgXcQ.mp4";
        QTest::addRow("TikTok id") << ""
                                   << "TikTok"
                                   << "7234567890123456789"
                                   << "TikTok 7234567890123456789.mp4";
        QTest::addRow("Instagram id") << ""
                                      << "Instagram"
                                      << "C0abcDEF"
                                      << "Instagram C0abcDEF.mp4";
        QTest::addRow("title") << "Never Gonna Give You Up"
                               << "YouTube"
                               << "x"
                               << "Never Gonna Give You Up.mp4";
        QTest::addRow("blank title") << "  \t "
                                     << "YouTube"
                                     << "abc"
                                     << "YouTube abc.mp4";
        QTest::addRow("no id either") << ""
                                      << "TikTok"
                                      << ""
                                      << "TikTok video.mp4";
        QTest::addRow("separators and refused characters") << "AC/DC: \"Live\" <at> *Wembley*? a\\b|c"
                                                           << "YouTube"
                                                           << "x"
                                                           << "AC DC Live at Wembley a b c.mp4";
        QTest::addRow("control characters") << "a\nb\x1B[2Jc\td"
                                            << "YouTube"
                                            << "x"
                                            << "a b [2Jc d.mp4";
        QTest::addRow("leading dots") << "...hidden"
                                      << "YouTube"
                                      << "x"
                                      << "hidden.mp4";
        QTest::addRow("trailing dots and blanks") << "end. . "
                                                  << "YouTube"
                                                  << "x"
                                                  << "end.mp4";
        QTest::addRow("device name") << "CON"
                                     << "YouTube"
                                     << "x"
                                     << "_CON.mp4";
        QTest::addRow("only refused characters") << "///"
                                                 << "YouTube"
                                                 << "abc"
                                                 << "YouTube abc.mp4";
        QTest::addRow("id with a slash") << ""
                                         << "TikTok"
                                         << "../etc"
                                         << "TikTok .. etc.mp4";
        QTest::addRow("accents and emoji stay") << "Café 🎬 über"
                                                << "YouTube"
                                                << "x"
                                                << "Café 🎬 über.mp4";
        QTest::addRow("title ending in the extension") << "clip.mp4"
                                                       << "YouTube"
                                                       << "x"
                                                       << "clip.mp4";
        QTest::addRow("title ending in the extension in capitals") << "clip.MP4"
                                                                   << "YouTube"
                                                                   << "x"
                                                                   << "clip.mp4";
        QTest::addRow("title ending in another extension") << "clip.mov"
                                                           << "YouTube"
                                                           << "x"
                                                           << "clip.mov.mp4";

        // Characters that hide what a name is, or where it ends.
        QTest::addRow("right-to-left override") << u"clip\u202Egnp.exe"_qs << "YouTube"
                                                << "x"
                                                << "clipgnp.exe.mp4";
        QTest::addRow("direction marks") << u"\u200Fabc\u200E\u061C"_qs << "YouTube"
                                         << "x"
                                         << "abc.mp4";
        QTest::addRow("embeddings and isolates")
            << u"\u2066a\u2069\u202Ab\u202C\u202Bc\u202D\u2067d\u2068"_qs << "YouTube"
            << "x"
            << "abcd.mp4";
        QTest::addRow("zero-width characters") << u"a\u200Bb\u200Cc\u200Dd"_qs << "YouTube"
                                               << "x"
                                               << "abcd.mp4";
        QTest::addRow("byte order mark and word joiner") << u"\uFEFFa\u2060b"_qs << "YouTube"
                                                         << "x"
                                                         << "ab.mp4";
        QTest::addRow("soft hyphen") << u"in\u00ADvisible"_qs << "YouTube"
                                     << "x"
                                     << "invisible.mp4";
        QTest::addRow("fillers after a desktop file's extension")
            << u"run.desktop"_qs + QString(30, QChar(0x3164)) << "YouTube"
            << "x"
            << "run.desktop.mp4";
        QTest::addRow("other fillers") << u"a\u2800b\u115Fc\u1160d\uFFA0e"_qs << "YouTube"
                                       << "x"
                                       << "abcde.mp4";
        QTest::addRow("invisible characters only") << u"\u200B\u200E\uFEFF\u3164"_qs << "YouTube"
                                                   << "abc"
                                                   << "YouTube abc.mp4";
        QTest::addRow("leading dot behind an invisible character") << u"\u200B.hidden"_qs << "YouTube"
                                                                   << "x"
                                                                   << "hidden.mp4";
        QTest::addRow("trailing dot before an invisible character") << u"end.\u200B"_qs << "YouTube"
                                                                    << "x"
                                                                    << "end.mp4";
        QTest::addRow("extension behind an invisible character") << u"clip.mp4\u200B"_qs << "YouTube"
                                                                 << "x"
                                                                 << "clip.mp4";
        QTest::addRow("slashes that look real") << u"AC\u2215DC \u2044 live\uFF0Fnow"_qs << "YouTube"
                                                << "x"
                                                << "AC DC live now.mp4";
        QTest::addRow("backslashes that look real") << u"a\uFF3Cb\u29F5c"_qs << "YouTube"
                                                    << "x"
                                                    << "a b c.mp4";
        QTest::addRow("look-alike slashes only") << u"\u2215\uFF0F"_qs << "TikTok"
                                                 << "1"
                                                 << "TikTok 1.mp4";
        QTest::addRow("device name with a superscript digit") << u"COM\u00B9"_qs << "YouTube"
                                                              << "x" << u"_COM\u00B9.mp4"_qs;
        QTest::addRow("printer port with a superscript digit") << u"lpt\u00B3"_qs << "YouTube"
                                                               << "x" << u"_lpt\u00B3.mp4"_qs;
        QTest::addRow("device name behind an invisible character") << u"C\u200BON"_qs << "YouTube"
                                                                   << "x"
                                                                   << "_CON.mp4";
    }

    void forVideo()
    {
        QFETCH(QString, title);
        QFETCH(QString, platform);
        QFETCH(QString, videoId);
        QFETCH(QString, name);
        QCOMPARE(SuggestedName::forVideo(title, platform, videoId), name);
    }

    void forVideoNamesTheContainer_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("name");
        QTest::addRow("WebM") << "Clip"
                              << ".webm"
                              << "Clip.webm";
        QTest::addRow("M2TS") << "Concert"
                              << ".m2ts"
                              << "Concert.m2ts";
        QTest::addRow("no title") << ""
                                  << ".mkv"
                                  << "YouTube abc.mkv";
        QTest::addRow("title ending in the extension") << "Clip.webm"
                                                       << ".webm"
                                                       << "Clip.webm";
        QTest::addRow("title ending in what the file is not") << "Clip.mp4"
                                                              << ".webm"
                                                              << "Clip.mp4.webm";
        QTest::addRow("title with a dot") << "Vol. 2"
                                          << ".3gp"
                                          << "Vol. 2.3gp";
    }

    void forVideoNamesTheContainer()
    {
        QFETCH(QString, title);
        QFETCH(QString, extension);
        QFETCH(QString, name);
        QCOMPARE(SuggestedName::forVideo(title, QStringLiteral("YouTube"), QStringLiteral("abc"), extension),
                 name);
    }

    void longNamesAreCutAtACharacter_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addRow("ascii") << QString(300, u'a');
        QTest::addRow("two-byte letters") << QString(300, u'é');
        QTest::addRow("emoji") << QString("🎬").repeated(100);
    }

    void longNamesAreCutAtACharacter()
    {
        QFETCH(QString, title);
        const QString name = SuggestedName::forVideo(title, QStringLiteral("YouTube"), QStringLiteral("x"));
        QVERIFY(name.endsWith(u".mp4"));
        QVERIFY(name.toUtf8().size() <= SuggestedName::maxBytes);
        QVERIFY(name.toUtf8().size() > SuggestedName::maxBytes - 4); // nothing cut that fitted
        QVERIFY(QStringView(name).isValidUtf16());
        QVERIFY(title.startsWith(name.chopped(4)));
    }

    void freeNameNeverReplaces_data()
    {
        QTest::addColumn<QString>("taker");
        for (const char *taker : {"file", "folder", "dangling symlink", "symlink"})
            QTest::addRow("%s", taker) << QString::fromLatin1(taker);
    }

    // Any entry takes a name; a dangling symlink counts too, or a save would write where it points.
    void freeNameNeverReplaces()
    {
        QFETCH(QString, taker);
        QTemporaryDir folder;
        const QDir dir(folder.path());
        QCOMPARE(SuggestedName::freeIn(folder.path(), QStringLiteral("clip.mp4")),
                 QStringLiteral("clip.mp4"));
        QFile second(dir.filePath(QStringLiteral("clip (2).mp4")));
        QVERIFY(second.open(QIODevice::WriteOnly));
        const QString taken = dir.filePath(QStringLiteral("clip.mp4"));
        if (taker == u"file")
            QVERIFY(QFile(taken).open(QIODevice::WriteOnly));
        if (taker == u"folder")
            QVERIFY(dir.mkdir(QStringLiteral("clip.mp4")));
        if (taker.endsWith(u"symlink"))
            QVERIFY(QFile::link(
                taker == u"symlink" ? second.fileName() : dir.filePath(QStringLiteral("gone")), taken));
        QCOMPARE(SuggestedName::freeIn(folder.path(), QStringLiteral("clip.mp4")),
                 QStringLiteral("clip (3).mp4"));
    }

    void numberedNamesStayWithinTheLimit_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("numbered");
        QTest::addRow("first is the name") << "clip.mp4" << 1 << "clip.mp4";
        QTest::addRow("second") << "clip.mp4" << 2 << "clip (2).mp4";
        QTest::addRow("no extension") << "clip" << 12 << "clip (12)";
        QTest::addRow("two dots") << "a.b.mp4" << 3 << "a.b (3).mp4";
        QTest::addRow("other extension") << "clip.webm" << 2 << "clip (2).webm";
        QTest::addRow("dot in the title") << "Vol. 2.mkv" << 4 << "Vol. 2 (4).mkv";
        QTest::addRow("long name cut, longer extension")
            << QString(200, u'a') + ".m2ts" << 2 << QString(200 - 9, u'a') + " (2).m2ts";
        const QString longStem = QString(200, u'é');
        QTest::addRow("long name cut")
            << longStem + ".mp4" << 2 << QString((200 - 8) / 2, u'é') + " (2).mp4"; // 200 bytes in all
    }

    void numberedNamesStayWithinTheLimit()
    {
        QFETCH(QString, name);
        QFETCH(int, n);
        QFETCH(QString, numbered);
        QCOMPARE(SuggestedName::numbered(name, n), numbered);
        QVERIFY(numbered.toUtf8().size() <= SuggestedName::maxBytes);
    }

    void progressText_data()
    {
        QTest::addColumn<qint64>("received");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<double>("rate");
        QTest::addColumn<QString>("text");
        const qint64 mb = 1024 * 1024;
        QTest::addRow("size known") << qint64(12.3 * mb) << qint64(45.6 * mb) << 3.4 * mb
                                    << "26% · 12.3 of 45.6 MB · 3.4 MB/s · 10 s left";
        QTest::addRow("minutes left")
            << qint64(0) << 600 * mb << 1.0 * mb << "0% · 0.0 of 600.0 MB · 1.0 MB/s · 10 min left";
        QTest::addRow("hours left") << qint64(0) << 3900 * mb << 1.0 * mb
                                    << "0% · 0.0 of 3900.0 MB · 1.0 MB/s · 1 h 5 min left";
        QTest::addRow("size unknown") << 5 * mb << qint64(-1) << 2.0 * mb << "5.0 MB · 2.0 MB/s";
        QTest::addRow("no rate yet") << qint64(0) << 10 * mb << 0.0 << "0% · 0.0 of 10.0 MB";
        QTest::addRow("all but stalled") << 5 * mb << 10 * mb << 10.0 << "50% · 5.0 of 10.0 MB";
        QTest::addRow("done") << 10 * mb << 10 * mb << 1.0 * mb << "100% · 10.0 of 10.0 MB · 1.0 MB/s";
    }

    void progressText()
    {
        QFETCH(qint64, received);
        QFETCH(qint64, total);
        QFETCH(double, rate);
        QFETCH(QString, text);
        QCOMPARE((SaveProgress{received, total, rate}.text()), text);
    }
};

QTEST_GUILESS_MAIN(SaveNamesTest)
#include "tst_savenames.moc"
