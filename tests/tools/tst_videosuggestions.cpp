/*
 * Checks VideoSuggestions. The static sampleVideos() builds a fixed list of twenty SavedVideo
 * entries, each with a title, a platform, a URL and an id that is new on every call. An instance
 * picks one at random with drawSuggestion() and exposes it through suggested(), suggestedUrl() and
 * hasSuggestion(), emitting suggestedChanged. setRandomGenerator() lets a test hand in a seeded
 * generator so the draws are reproducible.
 */
#include "tools/VideoSuggestions.h"

#include <QHash>
#include <QRandomGenerator>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

class TestVideoSuggestions final : public QObject
{
    Q_OBJECT

private slots:
    void twentySamplesInOrder();
    void eachListHasFreshIds();
    void nothingSuggestedBeforeTheFirstDraw();
    void drawsCoverAllTwentyEvenly();
};

void TestVideoSuggestions::twentySamplesInOrder()
{
    const QList<SavedVideo> videos = VideoSuggestions::sampleVideos();
    QCOMPARE(videos.size(), 20);
    const QStringList titles = {
        "How to Bake a Cake",       "Funny Dog Compilation",
        "Vlog: A Day in Paris",     "Top 10 Tech Gadgets",
        "Unboxing iPhone 15",       "Workout Routine",
        "DIY Room Decor",           "Epic Fails Compilation",
        "Motivational Speech",      "Beginner Guitar Lesson",
        "Cats Being Jerks",         "Makeup Tutorial",
        "Reacting to Old Photos",   "Gaming Highlights",
        "Science Experiment",       "Tiktok Dance Challenge",
        "Learn Spanish in 10 mins", "Cooking Steak Perfectly",
        "Photography Tips",         u"Draw With Me \u2013 Sketching"_qs,
    };
    // These 1-based positions are TikTok videos; all others are YouTube.
    const QSet<int> onTikTok = {2, 6, 8, 11, 16};
    for (int i = 0; i < videos.size(); ++i) {
        const int number = i + 1;
        const bool tikTok = onTikTok.contains(number);
        QCOMPARE(videos.at(i).title, titles.at(i));
        QCOMPARE(videos.at(i).platform, tikTok ? QStringLiteral("TikTok") : QStringLiteral("YouTube"));
        const QString host = tikTok ? QStringLiteral("tiktok.com") : QStringLiteral("youtube.com");
        // Each URL is the platform's host followed by the video's 1-based position.
        QCOMPARE(videos.at(i).url.toString(), QStringLiteral("https://%1/%2").arg(host).arg(number));
    }
}

void TestVideoSuggestions::eachListHasFreshIds()
{
    QSet<QUuid> ids;
    // Two separate calls are combined, so 40 distinct non-null ids show that ids are unique within
    // a list and across calls.
    for (const SavedVideo &video : VideoSuggestions::sampleVideos() + VideoSuggestions::sampleVideos()) {
        QVERIFY(!video.id.isNull());
        ids.insert(video.id);
    }
    QCOMPARE(ids.size(), 40);
}

void TestVideoSuggestions::nothingSuggestedBeforeTheFirstDraw()
{
    VideoSuggestions suggestions;
    QVERIFY(!suggestions.hasSuggestion());
    // Before any draw the URL property is an empty string.
    QCOMPARE(suggestions.suggestedUrl(), QString());
    QSignalSpy changed(&suggestions, &VideoSuggestions::suggestedChanged);
    suggestions.drawSuggestion();
    QVERIFY(suggestions.hasSuggestion());
    QCOMPARE(changed.size(), 1);
    // suggestedUrl() is the string form of the drawn video's URL.
    QCOMPARE(suggestions.suggestedUrl(), suggestions.suggested()->url.toString());
}

void TestVideoSuggestions::drawsCoverAllTwentyEvenly()
{
    // The fixed seed makes the 4000 draws the same on every run, so the bounds below cannot fail
    // by chance.
    QRandomGenerator random(42);
    VideoSuggestions suggestions;
    suggestions.setRandomGenerator(&random);
    QHash<QString, int> counts;
    int repeats = 0;
    QString previous;
    for (int draw = 0; draw < 4000; ++draw) {
        suggestions.drawSuggestion();
        const QString title = suggestions.suggested()->title;
        ++counts[title];
        repeats += title == previous ? 1 : 0;
        previous = title;
    }
    QCOMPARE(counts.size(), 20);
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        QVERIFY2(it.value() > 130 && it.value() < 270, qPrintable(it.key())); // about 200 each
    // The same video comes up twice in a row in about 1 of 20 draws, which is roughly 200 repeats
    // here. More than 100 shows the previous pick is not excluded.
    QVERIFY(repeats > 100); // the one on show is not excluded: about 1 in 20
}

QTEST_GUILESS_MAIN(TestVideoSuggestions)
#include "tst_videosuggestions.moc"
