#pragma once

#include "tools/SavedVideo.h"

#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QRandomGenerator;

// Today's suggestion of what to watch: one of twenty sample videos, drawn uniformly, repeats allowed.
class VideoSuggestions : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_DISABLE_COPY_MOVE(VideoSuggestions)
    Q_PROPERTY(bool hasSuggestion READ hasSuggestion NOTIFY suggestedChanged)
    Q_PROPERTY(SavedVideo suggested READ suggestedVideo NOTIFY suggestedChanged)
    Q_PROPERTY(QString suggestedUrl READ suggestedUrl NOTIFY suggestedChanged)

public:
    explicit VideoSuggestions(QObject *parent = nullptr);

    // The source of the draws; the system's when not set. Not owned; it must outlive this object.
    void setRandomGenerator(QRandomGenerator *generator);

    [[nodiscard]] const QList<SavedVideo> &videos() const { return m_videos; }
    [[nodiscard]] std::optional<SavedVideo> suggested() const { return m_suggested; }
    [[nodiscard]] bool hasSuggestion() const { return m_suggested.has_value(); }
    [[nodiscard]] SavedVideo suggestedVideo() const { return m_suggested.value_or(SavedVideo{}); }
    [[nodiscard]] QString suggestedUrl() const; // written out in full; empty while none

    // Picks any of the videos, the one on show included.
    Q_INVOKABLE void drawSuggestion();

    // The twenty sample videos in their fixed order, each with a fresh id.
    [[nodiscard]] static QList<SavedVideo> sampleVideos();

signals:
    void suggestedChanged();

private:
    QRandomGenerator *m_random;
    QList<SavedVideo> m_videos;
    std::optional<SavedVideo> m_suggested;
};
