#pragma once

#include "look/ImageNodeItem.h"

#include <QImage>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// An SVG picture drawn over the whole item, at the item's size in device pixels: give the item the picture's
// proportions to keep them. Its implicit size is the picture's own. Unlike Image, it names the SVG format to
// the image reader: Image asks every image format plugin whether it can read a file, which loads them all
// (JPEG, GIF, ICO and their libraries) for screens that show only SVG pictures. The reader's SVG plugin
// brings Qt SVG in with the first picture, not at start-up. Once drawn, the picture lives only in the scene
// graph's texture, and the parsed file is not kept either: reading a few kilobytes of SVG again on a resize
// costs less than holding its parsed form for as long as the picture is shown.
class SvgPicture : public ImageNodeItem
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SvgPicture)
    QML_ELEMENT
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(bool ready READ isReady NOTIFY sourceChanged)
    // the size in device pixels the picture was last drawn at
    Q_PROPERTY(QSize drawnSize READ drawnSize NOTIFY drawnSizeChanged)

public:
    explicit SvgPicture(QQuickItem *parent = nullptr);

    [[nodiscard]] QUrl source() const { return m_source; }
    void setSource(const QUrl &source);
    [[nodiscard]] bool isReady() const { return m_ready; }
    [[nodiscard]] QSize drawnSize() const { return m_drawnSize; }

signals:
    void sourceChanged();
    void drawnSizeChanged();

protected:
    [[nodiscard]] QImage makeImage(qreal pixelRatio) override;

private:
    QUrl m_source;
    // read again for each drawing: the parsed picture is not kept between them
    QString m_file;
    bool m_ready = false;
    QSize m_drawnSize;
};
