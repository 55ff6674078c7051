#include "saving/links/LinkRules.h"

#include <QTest>

using namespace LinkRules;

namespace {

const Domains domains{QStringLiteral("youtube.com"), QStringLiteral("youtu.be"),
                      QStringLiteral("instagram.com")};

QString loneSurrogate(char16_t unit)
{
    return QStringLiteral("https://a.com/") + QChar(unit) + QStringLiteral("x");
}

} // namespace

Q_DECLARE_METATYPE(LinkRules::Platform)

class TestLinkRules final : public QObject
{
    Q_OBJECT

private slots:
    void normalizeLink_data()
    {
        QTest::addColumn<QString>("entered");
        QTest::addColumn<QString>("link");
        QTest::addRow("no scheme") << "youtube.com/watch?v=abc"
                                   << "https://youtube.com/watch?v=abc";
        QTest::addRow("blanks and line breaks trimmed") << " \t https://a.com/x \r\n"
                                                        << "https://a.com/x";
        QTest::addRow("unicode blanks trimmed")
            << QStringLiteral("\u00a0https://a.com\u3000") << "https://a.com";
        QTest::addRow("inner blank kept") << "  a.com/a b "
                                          << "https://a.com/a b";
        QTest::addRow("http kept") << "http://a.com"
                                   << "http://a.com";
        QTest::addRow("https kept") << "https://a.com"
                                    << "https://a.com";
        QTest::addRow("upper-case scheme lower-cased") << "HTTPS://YouTube.com/watch?v=AbC"
                                                       << "https://YouTube.com/watch?v=AbC";
        QTest::addRow("mixed-case http scheme lower-cased") << "  Http://a.com/X"
                                                            << "http://a.com/X";
        QTest::addRow("scheme word later in the text not touched") << "HTTPS://a.com/?u=HTTP://b"
                                                                   << "https://a.com/?u=HTTP://b";
        QTest::addRow("upper-case scheme without slashes prefixed") << "HTTPS:a.com"
                                                                    << "https://HTTPS:a.com";
        QTest::addRow("https-like scheme prefixed") << "httpsx://a.com"
                                                    << "https://httpsx://a.com";
        QTest::addRow("other scheme prefixed") << "ftp://a.com"
                                               << "https://ftp://a.com";
        QTest::addRow("scheme without slashes prefixed") << "https:a.com"
                                                         << "https://https:a.com";
        QTest::addRow("empty") << ""
                               << "";
        QTest::addRow("only blanks") << " \n\t "
                                     << "";
        QTest::addRow("only unicode blanks") << QStringLiteral("\u00a0\u3000") << "";
    }

    void normalizeLink()
    {
        QFETCH(QString, entered);
        QTEST(LinkRules::normalizeLink(entered), "link");
    }

    void formsAddress_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("forms");
        QTest::addRow("watch link") << "https://www.youtube.com/watch?v=abc&t=10" << true;
        QTest::addRow("port and path") << "http://127.0.0.1:8080/dl?id=abc" << true;
        QTest::addRow("empty port") << "https://a.com:/x" << true;
        QTest::addRow("user info") << "https://user:pa%20ss@a.com/p" << true;
        QTest::addRow("IPv6") << "https://[2001:db8::7]:8443/x" << true;
        QTest::addRow("IPv6 loopback") << "http://[::1]/" << true;
        QTest::addRow("IPv6 with IPv4 tail") << "http://[::ffff:192.0.2.1]/" << true;
        QTest::addRow("IPv6 full") << "http://[1:2:3:4:5:6:7:8]/" << true;
        QTest::addRow("IPvFuture") << "http://[v1.a:b]/" << true;
        QTest::addRow("escapes") << "https://a.com/a%20b%C3%A9" << true;
        QTest::addRow("query and fragment with / and ?") << "https://a.com/?q=a/b?c#f/?:@" << true;
        QTest::addRow("sub-delims") << "https://a.com/!$&'()*+,;=" << true;
        QTest::addRow("scheme only with empty host") << "https://" << true;
        QTest::addRow("mailto") << "mailto:someone@example.com" << true;
        QTest::addRow("relative path") << "a/b:c" << true;
        QTest::addRow("absolute path") << "/a?b#c" << true;
        QTest::addRow("scheme with + - .") << "svn+ssh.x-y://host/" << true;
        QTest::addRow("empty") << "" << false;
        QTest::addRow("blank in path") << "https://a.com/a b" << false;
        QTest::addRow("blank in host") << "https://a .com/" << false;
        QTest::addRow("line break") << "https://a.com/\n" << false;
        QTest::addRow("tab") << "https://a.com/\tx" << false;
        QTest::addRow("NUL") << QStringLiteral("https://a.com/") + QChar(0) << false;
        QTest::addRow("non-ASCII letter") << QStringLiteral("https://a.com/\u00e9") << false;
        QTest::addRow("non-ASCII host") << QStringLiteral("https://\u4f8b\u3048.jp/") << false;
        QTest::addRow("lone surrogate") << loneSurrogate(0xd800) << false;
        QTest::addRow("truncated escape") << "https://a.com/%2" << false;
        QTest::addRow("bad escape") << "https://a.com/%zz" << false;
        QTest::addRow("second #") << "https://a.com/#a#b" << false;
        QTest::addRow("brackets in path") << "https://a.com/[x]" << false;
        QTest::addRow("braces") << "https://a.com/{x}" << false;
        QTest::addRow("angle brackets") << "https://a.com/<script>" << false;
        QTest::addRow("quote") << "https://a.com/\"q\"" << false;
        QTest::addRow("backslash") << "https://a.com\\path" << false;
        QTest::addRow("pipe caret backquote") << "https://a.com/|^`" << false;
        QTest::addRow("unclosed IP literal") << "https://[::1/" << false;
        QTest::addRow("two ::") << "https://[1::2::3]/" << false;
        QTest::addRow("long IPv6 piece") << "https://[12345::]/" << false;
        QTest::addRow("nine IPv6 pieces") << "https://[1:2:3:4:5:6:7:8:9]/" << false;
        QTest::addRow("IPv4 in brackets") << "https://[1.2.3.4]/" << false;
        QTest::addRow("IPv4 tail octet > 255") << "https://[::256.1.1.1]/" << false;
        QTest::addRow("IPv4 tail leading zero") << "https://[::01.1.1.1]/" << false;
        QTest::addRow("junk after IP literal") << "https://[::1]x/" << false;
        QTest::addRow("port with letters") << "https://a.com:80a/" << false;
        QTest::addRow("two ports") << "https://a.com:1:2/" << false;
        QTest::addRow("two @") << "https://a@b@c/" << false;
        QTest::addRow("scheme starting with digit") << "1abc:x" << false;
        QTest::addRow("empty scheme") << ":x" << false;
        QTest::addRow("relative first segment with colon-like scheme error") << "a_b:c" << false;
    }

    void formsAddress()
    {
        QFETCH(QString, text);
        QTEST(LinkRules::formsAddress(text), "forms");
    }

    void encodeQueryValue_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("encoded");
        QTest::addRow("id") << "dQw4w9WgXcQ"
                            << "dQw4w9WgXcQ";
        QTest::addRow("unreserved kept") << "-._~"
                                         << "-._~";
        QTest::addRow("& = + # escaped") << "a&b=c+d#e"
                                         << "a%26b%3Dc%2Bd%23e";
        QTest::addRow("whole link") << "https://a.com/x?y=1&z=2"
                                    << "https%3A%2F%2Fa.com%2Fx%3Fy%3D1%26z%3D2";
        QTest::addRow("encoded link escaped again") << "https://a.com/a%20b"
                                                    << "https%3A%2F%2Fa.com%2Fa%2520b";
        QTest::addRow("blank") << " "
                               << "%20";
        QTest::addRow("UTF-8") << QStringLiteral("\u00e9") << "%C3%A9";
    }

    void encodeQueryValue()
    {
        QFETCH(QString, value);
        QTEST(LinkRules::encodeQueryValue(value), "encoded");
    }

    void classifyLink_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<Platform>("platform");
        QTest::addRow("TikTok") << "https://www.tiktok.com/@u/video/1" << Platform::TikTok;
        QTest::addRow("TikTok without subdomain") << "https://tiktok.com/@u/video/1" << Platform::TikTok;
        QTest::addRow("TikTok short link") << "https://vm.tiktok.com/ZMabc/" << Platform::TikTok;
        QTest::addRow("TikTok vt") << "https://vt.tiktok.com/ZSabc/" << Platform::TikTok;
        QTest::addRow("TikTok mobile") << "https://m.tiktok.com/v/1.html" << Platform::TikTok;
        QTest::addRow("TikTok any subdomain") << "https://us.tiktok.com/@u/video/1" << Platform::TikTok;
        QTest::addRow("tok in a reset token")
            << "https://intranet.example.com/reset?token=s3cr3t" << Platform::None;
        QTest::addRow("tok in a YouTube id") << "https://www.youtube.com/watch?v=tokyo" << Platform::YouTube;
        QTest::addRow("tok in a YouTube query") << "https://youtu.be/abc?si=tok" << Platform::YouTube;
        QTest::addRow("tok in an Instagram path")
            << "https://www.instagram.com/p/stoked/" << Platform::Instagram;
        QTest::addRow("tiktok.com in a query") << "https://example.com/?u=tiktok.com" << Platform::None;
        QTest::addRow("host ending in tiktok.com letters") << "https://nottiktok.com/v" << Platform::None;
        QTest::addRow("tiktok.com as a subdomain elsewhere")
            << "https://tiktok.com.evil.example/v" << Platform::None;
        QTest::addRow("YouTube") << "https://youtube.com/watch?v=abc" << Platform::YouTube;
        QTest::addRow("YouTube subdomain") << "https://m.youtube.com/watch?v=abc" << Platform::YouTube;
        QTest::addRow("YouTube short link") << "https://youtu.be/abc" << Platform::YouTube;
        QTest::addRow("YouTube with Instagram in the query")
            << "https://youtube.com/?u=instagram.com" << Platform::YouTube;
        QTest::addRow("upper-case host") << "https://WWW.YOUTUBE.COM/watch?v=abc" << Platform::YouTube;
        QTest::addRow("upper-case scheme") << "HTTPS://youtube.com/watch?v=abc" << Platform::YouTube;
        QTest::addRow("trailing dot") << "https://www.youtube.com./watch?v=abc" << Platform::YouTube;
        QTest::addRow("port") << "https://youtube.com:443/watch?v=abc" << Platform::YouTube;
        QTest::addRow("user information is not the host")
            << "https://youtube.com@evil.example/watch?v=abc" << Platform::None;
        QTest::addRow("user information with a port")
            << "https://www.instagram.com:443@evil.example/p/x" << Platform::None;
        QTest::addRow("real host after user information")
            << "https://evil.example@www.youtube.com/watch?v=abc" << Platform::YouTube;
        QTest::addRow("domain as a subdomain elsewhere")
            << "https://youtube.com.evil.example/watch?v=abc" << Platform::None;
        QTest::addRow("host ending in the domain's letters")
            << "https://notyoutube.com/watch?v=abc" << Platform::None;
        QTest::addRow("escaped host") << "https://you%74ube.com/watch?v=abc" << Platform::None;
        QTest::addRow("domain in the path")
            << "https://example.com/youtube.com/watch?v=abc" << Platform::None;
        QTest::addRow("domain in the fragment") << "https://example.com/#youtu.be" << Platform::None;
        QTest::addRow("Instagram") << "https://www.instagram.com/reel/x/" << Platform::Instagram;
        QTest::addRow("Instagram domain in a query")
            << "https://intranet/x?ref=instagram.com" << Platform::None;
        QTest::addRow("IP literal") << "https://[::1]/youtube.com" << Platform::None;
        QTest::addRow("no host") << "https:///youtube.com" << Platform::None;
        QTest::addRow("not an address") << "https://youtube.com/a b" << Platform::None;
        QTest::addRow("empty") << "" << Platform::None;
        QTest::addRow("other site") << "https://example.com/video" << Platform::None;
    }

    void classifyLink()
    {
        QFETCH(QString, link);
        QTEST(LinkRules::classifyLink(link, domains), "platform");
    }

    void emptyDomainMatchesNothing()
    {
        const Domains withoutInstagram{QStringLiteral("youtube.com"), QStringLiteral("youtu.be"), QString()};
        QCOMPARE(LinkRules::classifyLink(QStringLiteral("https://example.com/"), withoutInstagram),
                 Platform::None);
    }

    void extractYouTubeID_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("id");
        QTest::addRow("watch link") << "https://www.youtube.com/watch?v=abc&t=10"
                                    << "abc";
        QTest::addRow("v not first") << "https://m.youtube.com/watch?t=10&v=abc"
                                     << "abc";
        QTest::addRow("first v wins") << "https://youtube.com/watch?v=one&v=two"
                                      << "one";
        QTest::addRow("v decoded") << "https://youtube.com/watch?v=a%2Bb%26c"
                                   << "a+b&c";
        QTest::addRow("short link with query") << "https://youtu.be/abc?x=1"
                                               << "abc";
        QTest::addRow("short link with fragment") << "https://youtu.be/abc#t=1"
                                                  << "abc";
        QTest::addRow("short link, last component") << "https://youtu.be/a/b/"
                                                    << "b";
        QTest::addRow("short link without path") << "https://youtu.be/"
                                                 << "";
        QTest::addRow("shorts") << "https://www.youtube.com/shorts/abc"
                                << "abc";
        QTest::addRow("shorts with query") << "https://www.youtube.com/shorts/abc?feature=share"
                                           << "abc";
        QTest::addRow("v without value falls back to shorts") << "https://www.youtube.com/shorts/abc?v"
                                                              << "abc";
        QTest::addRow("empty v") << "https://www.youtube.com/watch?v="
                                 << "";
        QTest::addRow("empty v beats shorts") << "https://www.youtube.com/shorts/abc?v=&t=1"
                                              << "";
        QTest::addRow("channel") << "https://www.youtube.com/@somechannel"
                                 << "";
        QTest::addRow("embed") << "https://www.youtube.com/embed/abc"
                               << "";
        QTest::addRow("vv is not v") << "https://www.youtube.com/watch?vv=abc"
                                     << "";
        QTest::addRow("domain only in the query") << "https://example.com/watch?v=abc&u=youtube.com"
                                                  << "";
        QTest::addRow("upper-case host and scheme") << "HTTPS://WWW.YouTube.COM/watch?v=AbC"
                                                    << "AbC";
        QTest::addRow("short link with trailing dot and port") << "https://youtu.be.:443/abc"
                                                               << "abc";
        QTest::addRow("tok in the id") << "https://www.youtube.com/watch?v=tokTOK"
                                       << "tokTOK";
        QTest::addRow("domain in user information") << "https://youtube.com@evil.example/watch?v=abc"
                                                    << "";
        QTest::addRow("short-link domain in user information") << "https://youtu.be@evil.example/abc"
                                                               << "";
        QTest::addRow("host ending in the short-link letters") << "https://notyoutu.be/abc"
                                                               << "";
        QTest::addRow("domain as a subdomain elsewhere") << "https://youtube.com.evil.example/watch?v=abc"
                                                         << "";
        QTest::addRow("not an address") << "https://youtube.com/watch?v=a b"
                                        << "";
        QTest::addRow("no host") << "youtube.com/watch?v=abc"
                                 << "";
    }

    void extractYouTubeID()
    {
        QFETCH(QString, link);
        QTEST(LinkRules::extractYouTubeID(link, domains), "id");
    }
};

QTEST_GUILESS_MAIN(TestLinkRules)
#include "tst_linkrules.moc"
