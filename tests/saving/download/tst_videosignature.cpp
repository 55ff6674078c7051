// Telling a video from anything else by the first bytes of a download, and naming its container: small files
// ffmpeg made (scripts/make-test-videos.sh), and heads made up to pass for a video.
#include "saving/download/VideoSignature.h"

#include <QDir>
#include <QFile>
#include <QTest>

using VideoSignature::Verdict;

namespace {

QByteArray videoFile(const QString &name)
{
    QFile file(QDir(QStringLiteral(VIDEOS_DIR)).filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The verdict as a transfer reaches it: the head grows a byte at a time up to headSize, and the end of a file
// shorter than that is told.
VideoSignature::Finding asItArrives(QByteArrayView file)
{
    // Example: a 3-byte file shorter than headSize is shown to inspect at 0, 1, 2 and 3 bytes with
    // the end unmarked. If all four ask for more, the 3 bytes are asked once more with the end
    // marked.
    const qsizetype kept = qMin(file.size(), VideoSignature::headSize);
    // The walk starts at size 0 and includes size == kept, so both the empty head and the full
    // kept head are asked. The first answer other than NeedMore ends the walk.
    for (qsizetype size = 0; size <= kept; ++size) {
        const VideoSignature::Finding finding = VideoSignature::inspect(file.first(size), false);
        if (finding.verdict != Verdict::NeedMore)
            return finding;
    }
    // Reached only when every prefix up to kept bytes asked for more; the same kept bytes are then
    // asked again with the end marked.
    return VideoSignature::inspect(file.first(kept), true);
}

// Any verdict but Video maps to an empty string, so NeedMore and NotVideo both match the empty
// extension the data tables use for "not a video".
QString named(const VideoSignature::Finding &finding)
{
    return finding.verdict == Verdict::Video ? VideoSignature::extension(finding.container) : QString();
}

// Most significant byte first: 28 gives the bytes 00 00 00 1C, and 1 << 16 gives 00 01 00 00.
QByteArray be32(quint32 value)
{
    const char bytes[] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    return QByteArray(bytes, 4);
}

// An ISO base media box: its size, its type and what it holds.
QByteArray box(const char *type, const QByteArray &content)
{
    // The size counts the 8-byte header of size and type as well as the content, so the 20-byte
    // content of ftypIsom gives a size of 28. The type is appended up to its terminating zero and
    // is meant to be four characters.
    return be32(quint32(8 + content.size())) + type + content;
}

// A sign-in page put after magic bytes, so a head that starts like a container is followed by
// bytes that are no container.
const QByteArray html =
    "<!DOCTYPE html><html><head><title>Sign in</title></head><body><form action=\"/login\">"
    "<input name=\"user\"><input name=\"password\" type=\"password\"></form></body></html>\n";

QByteArray htmlPage(qsizetype size)
{
    // size / html.size() + 1 copies always come to at least size bytes, and left trims them to
    // exactly size; size 0 gives one copy trimmed to nothing.
    return html.repeated(int(size / html.size() + 1)).left(size);
}

// An Ogg page holding one packet: `type` 2 begins a stream.
QByteArray oggPage(char type, const QByteArray &packet)
{
    // The header built here is 28 bytes: "OggS", a zero byte, the type byte, 20 zero bytes, a
    // segment count of 1, and one lacing byte for the packet length. Packets must stay below 256
    // bytes for char(packet.size()) to hold that length.
    return "OggS" + QByteArray(1, '\0') + QByteArray(1, type) + QByteArray(20, '\0') + QByteArray(1, '\1') +
           QByteArray(1, char(packet.size())) + packet;
}

// The file type box of an MP4 file.
const QByteArray ftypIsom = box("ftyp", QByteArray("isom\0\0\x02\0isomiso2mp41", 20));

} // namespace

// Three kinds of check share the VideoSignature API: real files at every prefix, a deciding prefix
// followed by HTML, and hand-built heads with a chosen end flag.
class VideoSignatureTest final : public QObject
{
    Q_OBJECT

private slots:
    // Sound-only files share their containers with the video rows (Ogg, MP4 boxes, program
    // streams), so their empty extension shows that the container alone does not make a verdict.
    void filesAreToldByTheirFirstBytes_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("extension"); // empty: not a video
        QTest::addRow("MP4, index at the end") << "clip.mp4"
                                               << ".mp4";
        QTest::addRow("MP4, index first") << "faststart.mp4"
                                          << ".mp4";
        QTest::addRow("fragmented MP4") << "fragmented.mp4"
                                        << ".mp4";
        QTest::addRow("QuickTime") << "clip.mov"
                                   << ".mov";
        QTest::addRow("3GP") << "clip.3gp"
                             << ".3gp";
        QTest::addRow("3GPP2") << "clip.3g2"
                               << ".3g2";
        QTest::addRow("WebM") << "clip.webm"
                              << ".webm";
        QTest::addRow("Matroska") << "clip.mkv"
                                  << ".mkv";
        QTest::addRow("MPEG transport stream") << "clip.ts"
                                               << ".ts";
        QTest::addRow("M2TS") << "clip.m2ts"
                              << ".m2ts";
        QTest::addRow("AVI") << "clip.avi"
                             << ".avi";
        QTest::addRow("FLV") << "clip.flv"
                             << ".flv";
        // The video stream is not the first Ogg stream here, so a verdict cannot stop at the first
        // stream's header.
        QTest::addRow("Ogg, sound stream first") << "clip.ogv"
                                                 << ".ogv";
        QTest::addRow("MPEG-1 program stream") << "clip.mpg"
                                               << ".mpg";
        // Both program stream versions map to the same ".mpg" extension.
        QTest::addRow("MPEG-2 program stream") << "clip-mpeg2.mpg"
                                               << ".mpg";
        QTest::addRow("WAVE") << "tone.wav"
                              << "";
        QTest::addRow("FLAC") << "tone.flac"
                              << "";
        QTest::addRow("MP3 with an ID3 tag") << "tone.mp3"
                                             << "";
        QTest::addRow("Ogg Vorbis") << "tone.ogg"
                                    << "";
        QTest::addRow("Ogg Opus") << "tone.opus"
                                  << "";
        QTest::addRow("MP4 sound (M4A)") << "tone.m4a"
                                         << "";
        QTest::addRow("MPEG program stream of sound") << "tone.mpg"
                                                      << "";
    }

    // Whole, and as the transfer sees it: never refused before the verdict, decided within headSize bytes.
    void filesAreToldByTheirFirstBytes()
    {
        QFETCH(QString, file);
        QFETCH(QString, extension);
        const QByteArray bytes = videoFile(file);
        QVERIFY2(!bytes.isEmpty(), qPrintable(file));
        // The whole file is checked with its end marked, then again fed prefix by prefix.
        QCOMPARE(named(VideoSignature::inspect(bytes, true)), extension);
        QCOMPARE(named(asItArrives(bytes)), extension);
        // Only files of at least headSize bytes are checked here. Cut at headSize with the end
        // unmarked, the verdict must already be there, so no file in the table may need more than
        // headSize bytes.
        if (bytes.size() >= VideoSignature::headSize)
            QCOMPARE(
                named(VideoSignature::inspect(QByteArrayView(bytes).first(VideoSignature::headSize), false)),
                extension);
    }

    // A verdict reached before the end of a file rests on the bytes read so far: whatever follows keeps it.
    void aVerdictHoldsWhateverFollows_data() { filesAreToldByTheirFirstBytes_data(); }

    void aVerdictHoldsWhateverFollows()
    {
        QFETCH(QString, file);
        const QByteArray bytes = videoFile(file);
        // headSize bytes of HTML are enough to fill whatever remains of the head after any
        // deciding prefix.
        const QByteArray page = htmlPage(VideoSignature::headSize);
        // For an empty file, such as one that failed to load, only size 0 runs.
        for (qsizetype size = 0; size <= qMin(bytes.size(), VideoSignature::headSize); ++size) {
            const VideoSignature::Finding early =
                VideoSignature::inspect(QByteArrayView(bytes).first(size), false);
            if (early.verdict == Verdict::NeedMore)
                continue;
            // The verdict must not change when unrelated bytes follow the deciding prefix, whether
            // the end is marked or not.
            QCOMPARE(named(VideoSignature::inspect(bytes.left(size) + page, false)), named(early));
            QCOMPARE(named(VideoSignature::inspect(bytes.left(size) + page, true)), named(early));
            // Only the first deciding prefix is checked; a file that reaches no verdict within
            // headSize bytes compares nothing here.
            return;
        }
    }

    void madeUpHeads_data()
    {
        QTest::addColumn<QByteArray>("head");
        // Passed as inspect's second argument: whether the head is the whole answer.
        QTest::addColumn<bool>("complete");
        QTest::addColumn<Verdict>("verdict");
        const QByteArray page = htmlPage(VideoSignature::headSize);
        // A 188-byte packet: 4 header bytes and 184 fill bytes, repeated below to build transport
        // streams.
        const QByteArray packet = QByteArray("\x47\x40\x11\x10", 4) + QByteArray(184, '\xFF');

        // Magic bytes in front of a web page.
        QTest::addRow("HTML comment that reads as a free box")
            << "<!--free-->" + page << false << Verdict::NotVideo;
        // "<!--" sits where a box size goes and the next four characters where its type goes, so
        // box-like structure alone must not be enough.
        QTest::addRow("HTML comment that reads as a media box")
            << "<!--mdat-->" + page << false << Verdict::NotVideo;
        // The same trick, with "ftyp" at bytes 4 to 7, the place of a file type box's type.
        QTest::addRow("script whose first line reads as a file type box")
            << "#!/aftyp sh\necho hello\n" + page << false << Verdict::NotVideo;
        // A well-formed file type box is not enough by itself; what follows it must be boxes too.
        QTest::addRow("sane file type box, then HTML") << ftypIsom + page << false << Verdict::NotVideo;
        // page.left(187) after the first "G" puts the second "G" at offset 188, the spacing of the
        // packets above.
        QTest::addRow("G at 0 and 188 around HTML")
            << "G" + page.left(187) + "G" + page.mid(187) << false << Verdict::NotVideo;
        QTest::addRow("ID3 tag, then HTML") << "ID3\x04" + page << false << Verdict::NotVideo;
        // The explicit lengths keep zero bytes at which a plain C string would end; here that is a
        // 12-byte RIFF header.
        QTest::addRow("RIFF AVI, then HTML") << QByteArray("RIFF\x10\x00\x01\x00"
                                                           "AVI ",
                                                           12) +
                                                    page
                                             << false << Verdict::NotVideo;
        // The header list names appear, but inside a chunk of another kind.
        QTest::addRow("RIFF AVI, then a chunk that is not the header list")
            << QByteArray("RIFF\x10\x00\x01\x00"
                          "AVI JUNK\x10\x00\x00\x00hdrlavih",
                          28) +
                   page
            << false << Verdict::NotVideo;
        QTest::addRow("RIFF of something else") << QByteArray("RIFF\x10\x00\x00\x00"
                                                              "WEBPVP8 ",
                                                              16)
                                                << false << Verdict::NotVideo;
        QTest::addRow("EBML, then HTML") << "\x1A\x45\xDF\xA3" + page << false << Verdict::NotVideo;
        QTest::addRow("EBML header of another document type")
            << QByteArray("\x1A\x45\xDF\xA3\x87\x42\x82\x84html", 12) + page << false << Verdict::NotVideo;
        QTest::addRow("FLV, then HTML") << "FLV\x01" + page << false << Verdict::NotVideo;
        QTest::addRow("FLV without video")
            << QByteArray("FLV\x01\x04\x00\x00\x00\x09\x00\x00\x00\x00\x12", 14) << false
            << Verdict::NotVideo;
        QTest::addRow("Ogg, then HTML") << "OggS" + page << false << Verdict::NotVideo;
        QTest::addRow("program stream start, then HTML")
            << QByteArray("\x00\x00\x01\xBA", 4) + page << false << Verdict::NotVideo;
        QTest::addRow("FLAC, then HTML") << "fLaC" + page << false << Verdict::NotVideo;

        // Structure that does not hold.
        QTest::addRow("Ogg page that does not begin a stream")
            << oggPage('\0', "\x80theora" + QByteArray(34, '\1')) << false << Verdict::NotVideo;
        QTest::addRow("AVI header list larger than the file")
            << QByteArray("RIFF\x00\x01\x00\x00"
                          "AVI LIST\x00\x10\x00\x00hdrlavih",
                          28)
            << false << Verdict::NotVideo;
        QTest::addRow("pack header without its marker bits")
            << QByteArray("\x00\x00\x01\xBA\x44\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x01\xE0", 18)
            << false << Verdict::NotVideo;

        // Other answers that are no video.
        QTest::addRow("HTML") << page << false << Verdict::NotVideo;
        QTest::addRow("JSON error") << QByteArray("{\"error\":\"quota\"}") << false << Verdict::NotVideo;
        QTest::addRow("blank") << QByteArray("  \n") << true << Verdict::NotVideo;
        // Nothing at all, with the end marked, is a definite no rather than a request for more.
        QTest::addRow("nothing") << QByteArray() << true << Verdict::NotVideo;
        QTest::addRow("MP3 frame without a tag")
            << QByteArray("\xFF\xFB\x90\x64\x00\x00\x00\x00", 8) << true << Verdict::NotVideo;
        // These are the same bytes as the "file type box, no next box yet" row; the end flag alone
        // turns NeedMore into NotVideo.
        QTest::addRow("only a file type box") << ftypIsom << true << Verdict::NotVideo;
        // A size of 4 is smaller than the box's own 8-byte header.
        QTest::addRow("media box that claims fewer than 8 bytes")
            << ftypIsom + be32(4) + "mdat" + page << false << Verdict::NotVideo;
        // box with empty content is 8 bytes: a free box holding only its header.
        QTest::addRow("free box first, then HTML") << box("free", {}) + page << false << Verdict::NotVideo;
        // 21 bytes, the same length as the "MPEG-TS too short to tell" row; marking the end makes
        // it a no.
        QTest::addRow("G and nothing more")
            << (QByteArray("G") + QByteArray(20, '\xFF')) << true << Verdict::NotVideo;
        // packet.mid(1) drops the first byte of the fifth packet, and "<" takes its place at
        // offset 4 × 188 = 752, so the fifth packet breaks the pattern the first four set.
        QTest::addRow("four of five transport packets")
            << packet.repeated(4) + "<" + packet.mid(1) << false << Verdict::NotVideo;

        // Heads that cannot tell yet.
        QTest::addRow("first bytes of MP4") << QByteArray("\x00\x00\x00", 3) << false << Verdict::NeedMore;
        // Paired with the row above: the end flag decides between NeedMore and NotVideo.
        QTest::addRow("first bytes of MP4, then the end")
            << QByteArray("\x00\x00\x00", 3) << true << Verdict::NotVideo;
        QTest::addRow("part of a file type box") << ftypIsom.left(20) << false << Verdict::NeedMore;
        QTest::addRow("file type box, no next box yet") << ftypIsom << false << Verdict::NeedMore;
        QTest::addRow("MPEG-TS too short to tell") << packet.left(21) << false << Verdict::NeedMore;
        // Three packets (564 bytes) are not yet enough; four with the end marked are, as a row
        // below shows.
        QTest::addRow("three transport packets") << packet.repeated(3) << false << Verdict::NeedMore;
        QTest::addRow("EBML magic") << QByteArray("\x1A\x45\xDF\xA3") << false << Verdict::NeedMore;
        QTest::addRow("Ogg magic") << QByteArray("OggS") << false << Verdict::NeedMore;
        QTest::addRow("FLV magic") << QByteArray("FLV\x01") << false << Verdict::NeedMore;
        QTest::addRow("RIFF AVI") << QByteArray("RIFF\x10\x00\x01\x00"
                                                "AVI ",
                                                12)
                                  << false << Verdict::NeedMore;
        QTest::addRow("program stream start")
            << QByteArray("\x00\x00\x01\xBA", 4) << false << Verdict::NeedMore;

        // Boxes a real file may hold in its first bytes.
        QTest::addRow("media box running to the end")
            << ftypIsom + be32(0) + "mdat" + page << false << Verdict::Video;
        // A size of 1 means a 64-bit size follows the type. Here its high word is 0 and its low
        // word is 1 << 20, giving 1,048,576 bytes.
        QTest::addRow("media box with a 64-bit size")
            << ftypIsom + be32(1) + "mdat" + be32(0) + be32(1 << 20) + page << false << Verdict::Video;
        // A 64-bit size of 12 is smaller than the 16-byte header such a box needs: 4 size bytes, 4
        // type bytes and 8 more size bytes.
        QTest::addRow("64-bit size smaller than its header")
            << ftypIsom + be32(1) + "mdat" + be32(0) + be32(12) + page << false << Verdict::NotVideo;
        // A movie box claiming 65,536 bytes, whose first child is a 108-byte header box (100 bytes
        // of content plus 8); the rest of the claimed size is HTML.
        QTest::addRow("QuickTime movie box first")
            << be32(1 << 16) + "moov" + box("mvhd", QByteArray(100, '\0')) + page << false << Verdict::Video;
        QTest::addRow("Ogg VP8 stream")
            << oggPage('\2', "OVP80\1\1\0\0" + QByteArray(20, '\1')) << false << Verdict::Video;
        // 752 bytes of packets with the end marked; compare the three-packet row and the
        // broken-fifth-packet row.
        QTest::addRow("four transport packets, then the end") << packet.repeated(4) << true << Verdict::Video;
        // The box size is the same as in the QuickTime row, but the content is no box, so the
        // structure inside the movie box is checked too.
        QTest::addRow("movie box holding HTML")
            << be32(1 << 16) + "moov" + page << false << Verdict::NotVideo;
    }

    void madeUpHeads()
    {
        QFETCH(QByteArray, head);
        QFETCH(bool, complete);
        QFETCH(Verdict, verdict);
        // Only the verdict is compared here; containers are checked by the file tests.
        QCOMPARE(VideoSignature::inspect(head, complete).verdict, verdict);
    }
};

QTEST_GUILESS_MAIN(VideoSignatureTest)
#include "tst_videosignature.moc"
