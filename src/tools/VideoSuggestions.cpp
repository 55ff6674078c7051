/*
 * Builds the twenty sample videos at construction and draws one at random as the suggestion, which
 * the accessors expose. Every draw replaces m_suggested and emits suggestedChanged, even when the
 * same video comes up again. The random source can be swapped for tests.
 */
#include "tools/VideoSuggestions.h"

#include <QRandomGenerator>

VideoSuggestions::VideoSuggestions(QObject *parent)
    : QObject(parent), m_random(QRandomGenerator::global()), m_videos(sampleVideos())
{
}

void VideoSuggestions::setRandomGenerator(QRandomGenerator *generator)
{
    // A null argument restores the system generator, so m_random is never null.
    m_random = generator ? generator : QRandomGenerator::global();
}

QString VideoSuggestions::suggestedUrl() const
{
    return m_suggested ? m_suggested->url.toString() : QString();
}

void VideoSuggestions::drawSuggestion()
{
    // bounded(20) yields 0 to 19, one index per sample; m_videos is only filled in the
    // constructor.
    m_suggested = m_videos.at(qsizetype(m_random->bounded(quint32(m_videos.size()))));
    emit suggestedChanged();
}

QList<SavedVideo> VideoSuggestions::sampleVideos()
{
    struct Sample
    {
        const char16_t *title;
        bool onTikTok;
    };
    static constexpr Sample samples[] = {
        {u"How to Bake a Cake", false},       {u"Funny Dog Compilation", true},
        {u"Vlog: A Day in Paris", false},     {u"Top 10 Tech Gadgets", false},
        {u"Unboxing iPhone 15", false},       {u"Workout Routine", true},
        {u"DIY Room Decor", false},           {u"Epic Fails Compilation", true},
        {u"Motivational Speech", false},      {u"Beginner Guitar Lesson", false},
        {u"Cats Being Jerks", true},          {u"Makeup Tutorial", false},
        {u"Reacting to Old Photos", false},   {u"Gaming Highlights", false},
        {u"Science Experiment", false},       {u"Tiktok Dance Challenge", true},
        {u"Learn Spanish in 10 mins", false}, {u"Cooking Steak Perfectly", false},
        {u"Photography Tips", false},         {u"Draw With Me \u2013 Sketching", false}, // an en dash
    };
    QList<SavedVideo> videos;
    int number = 0;
    for (const Sample &sample : samples) {
        ++number;
        // Placeholder addresses on the platform's site; they lead to no particular video.
        const QString host = sample.onTikTok ? QStringLiteral("tiktok.com") : QStringLiteral("youtube.com");
        // A fresh id is made on every call, so two lists from sampleVideos share titles but not
        // ids.
        videos.append({QUuid::createUuid(), QString::fromUtf16(sample.title),
                       QUrl(QStringLiteral("https://%1/%2").arg(host).arg(number)),
                       sample.onTikTok ? QStringLiteral("TikTok") : QStringLiteral("YouTube")});
    }
    return videos;
}
