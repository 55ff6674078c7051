#pragma once

#include "look/ImageNodeItem.h"

#include <QImage>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <utility>

// A small picture kept as PNG files at 1x, 2x and 3x (NAME.png, NAME@2x.png, NAME@3x.png), drawn from the
// file for the window's pixel ratio. Unlike Image, it names the PNG format to the image reader: given no
// format, the reader asks every image format plugin whether it can read the file, which loads them all (and
// with the SVG one, the whole SVG library) for a screen that shows no other picture.
class RasterIcon : public ImageNodeItem
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RasterIcon)
    QML_ELEMENT
    // the 1x file; its @2x and @3x files sit beside it
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(bool ready READ isReady NOTIFY readyChanged)

public:
    explicit RasterIcon(QQuickItem *parent = nullptr);

    [[nodiscard]] QUrl source() const { return m_source; }
    void setSource(const QUrl &source);
    [[nodiscard]] bool isReady() const { return m_ready; }

    // The file drawn at a pixel ratio, and the ratio it is made for: the @Nx file for the ratio rounded up
    // (3 at most), or the next smaller one there is, down to the 1x file itself.
    [[nodiscard]] static std::pair<QString, int> fileFor(const QString &file, qreal pixelRatio);

signals:
    void sourceChanged();
    void readyChanged();

protected:
    [[nodiscard]] QImage makeImage(qreal pixelRatio) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    void load();

    QUrl m_source;
    QImage m_image; // a few kilobytes, kept to make the texture again without reading the file
    bool m_ready = false;
};
