// A submitted link read once: what is stored, its platform, its video id and what its service is asked with.
#include "saving/download/DownloadServices.h"
#include "saving/links/VideoLink.h"

#include <QTest>

namespace {

const LinkRules::Domains domains{QStringLiteral("youtube.com"), QStringLiteral("youtu.be"),
                                 QStringLiteral("instagram.com")};

} // namespace

class VideoLinkTest final : public QObject
{
    Q_OBJECT

private slots:
    void read_data()
    {
        // Each row gives the raw text as typed, then what read should report: the problem, the
        // stored text, the platform name, the video id and whether the link can be fetched.
        QTest::addColumn<QString>("entered");
        QTest::addColumn<VideoLink::Problem>("problem");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("videoId");
        QTest::addColumn<bool>("canBeFetched");
        using P = VideoLink::Problem;
        // Empty and whitespace-only input both give Problem::Empty, with every other field empty.
        QTest::addRow("empty") << "" << P::Empty << ""
                               << ""
                               << "" << false;
        QTest::addRow("blanks and a line break") << "  \n\t" << P::Empty << ""
                                                 << ""
                                                 << "" << false;
        QTest::addRow("not an address") << "a b" << P::NotAnAddress << "https://a b"
                                        << ""
                                        << "" << false;
        // broken UTF-16 never forms an address, so nothing further needs to check it
        QTest::addRow("lone surrogate") << QStringLiteral("https://a.com/") + QChar(0xd83d) << P::NotAnAddress
                                        << QStringLiteral("https://a.com/") + QChar(0xd83d) << ""
                                        << "" << false;
        // The spaces around the input are trimmed, and the id comes from the v parameter. The
        // other parameters, such as t=10, stay in the stored text.
        QTest::addRow("YouTube watch link") << " https://www.youtube.com/watch?v=dQw4w9WgXcQ&t=10 " << P::None
                                            << "https://www.youtube.com/watch?v=dQw4w9WgXcQ&t=10"
                                            << "YouTube"
                                            << "dQw4w9WgXcQ" << true;
        QTest::addRow("YouTube short link") << "youtu.be/abc?si=x" << P::None << "https://youtu.be/abc?si=x"
                                            << "YouTube"
                                            << "abc" << true;
        // A YouTube address with no video id still names the platform, but it cannot be fetched.
        QTest::addRow("YouTube channel")
            << "https://www.youtube.com/@someone" << P::None << "https://www.youtube.com/@someone"
            << "YouTube"
            << "" << false;
        // The TikTok id is the path segment after /video/, and the query is left out. tiktok.com
        // is not in the domains list, yet the platform is still expected.
        QTest::addRow("TikTok video")
            << "https://www.tiktok.com/@u/video/7234567890123456789?lang=en" << P::None
            << "https://www.tiktok.com/@u/video/7234567890123456789?lang=en"
            << "TikTok"
            << "7234567890123456789" << true;
        // On the short host, the id is the only path segment, without its trailing slash.
        QTest::addRow("TikTok short link")
            << "https://vm.tiktok.com/ZMabc123/" << P::None << "https://vm.tiktok.com/ZMabc123/"
            << "TikTok"
            << "ZMabc123" << true;
        QTest::addRow("Instagram reel") << "https://www.instagram.com/reel/C0abcDEF/" << P::None
                                        << "https://www.instagram.com/reel/C0abcDEF/"
                                        << "Instagram"
                                        << "C0abcDEF" << true;
        QTest::addRow("Instagram post")
            << "instagram.com/p/Cx1/?igsh=1" << P::None << "https://instagram.com/p/Cx1/?igsh=1"
            << "Instagram"
            << "Cx1" << true;
        // An Instagram profile has no id yet can be fetched, unlike the YouTube channel, so
        // fetchability is not just a question of whether an id is present.
        QTest::addRow("Instagram profile")
            << "https://www.instagram.com/someone/" << P::None << "https://www.instagram.com/someone/"
            << "Instagram"
            << "" << true;
        QTest::addRow("other site") << "example.com/clip" << P::None << "https://example.com/clip"
                                    << ""
                                    << "" << false;
    }

    void read()
    {
        QFETCH(QString, entered);
        QFETCH(VideoLink::Problem, problem);
        QFETCH(QString, text);
        QFETCH(QString, platform);
        QFETCH(QString, videoId);
        QFETCH(bool, canBeFetched);
        const VideoLink link = VideoLink::read(entered, domains);
        QCOMPARE(link.problem, problem);
        QCOMPARE(link.text, text);
        QCOMPARE(link.platformName(), platform);
        QCOMPARE(link.videoId, videoId);
        QCOMPARE(link.canBeFetched(), canBeFetched);
    }

    // Each row gives the typed link and the address its service is expected to be asked with,
    // encoded; an empty address means no request.
    void requestAddressOfEachService_data()
    {
        QTest::addColumn<QString>("entered");
        QTest::addColumn<QString>("address");
        QTest::addRow("YouTube sends the id") << "https://youtu.be/a-b_c"
                                              << "http://yt.test/dl?id=a-b_c";
        // The whole link is sent percent-encoded, so its own query separators become %3F, %3D and
        // %26 and cannot mix with those of the request.
        QTest::addRow("TikTok sends the whole link")
            << "https://www.tiktok.com/@u/video/1?a=1&b=2"
            << "http://tt.test/"
               "media?videoUrl=https%3A%2F%2Fwww.tiktok.com%2F%40u%2Fvideo%2F1%3Fa%3D1%26b%3D2";
        QTest::addRow("Instagram sends the whole link")
            << "https://instagram.com/p/x/"
            << "http://ig.test/convert?url=https%3A%2F%2Finstagram.com%2Fp%2Fx%2F";
        // A link with no platform, or a YouTube link with no id, yields an empty address.
        QTest::addRow("no platform, no address") << "https://example.com/v"
                                                 << "";
        QTest::addRow("YouTube without id, no address") << "https://www.youtube.com/@x"
                                                        << "";
    }

    void requestAddressOfEachService()
    {
        QFETCH(QString, entered);
        QFETCH(QString, address);
        // The service bases are set before each row and read back through requestAddress. Two of
        // them lack a trailing slash, to check that the path is joined correctly.
        qputenv("QUILLET_YOUTUBE_SERVICE_URL", "http://yt.test/");
        qputenv("QUILLET_TIKTOK_SERVICE_URL", "http://tt.test");
        qputenv("QUILLET_INSTAGRAM_SERVICE_URL", "http://ig.test");
        QCOMPARE(
            DownloadServices::requestAddress(VideoLink::read(entered, domains)).toString(QUrl::FullyEncoded),
            address);
    }
};

QTEST_GUILESS_MAIN(VideoLinkTest)
#include "tst_videolink.moc"
