/*
 * Turns a subclass's image into a scene-graph texture in two passes. redraw() marks the item stale
 * and asks for a polish; updatePolish() then makes the image on the GUI thread, checks whether it
 * is fully opaque and schedules a frame. updatePaintNode() turns the held image into a texture
 * owned by the node and releases the image. A size, scene or pixel-ratio change calls redraw(), so
 * each of them costs one new image.
 */
#include "look/ImageNodeItem.h"

#include <QSGImageNode>

namespace {

// An image without alpha counts as opaque at once; otherwise every pixel is read, and the first
// alpha below 255 ends the scan.
bool coversEveryPixel(const QImage &image)
{
    if (!image.hasAlphaChannel())
        return true;
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        return false; // the format the pictures here are drawn in is the only one looked into
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) != 255)
                return false;
        }
    }
    return true;
}

} // namespace

ImageNodeItem::ImageNodeItem(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
}

QSGTexture::Filtering ImageNodeItem::filtering() const
{
    return smooth() ? QSGTexture::Linear : QSGTexture::Nearest;
}

void ImageNodeItem::redraw()
{
    // The flag keeps a polish that was not asked for here from making the image again.
    m_stale = true;
    polish();
}

void ImageNodeItem::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // A move that keeps the size keeps the image.
    if (newGeometry.size() != oldGeometry.size())
        redraw();
}

void ImageNodeItem::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemDevicePixelRatioHasChanged || change == ItemSceneChange)
        redraw();
}

void ImageNodeItem::updatePolish()
{
    // Without a window there is no pixel ratio; the item stays stale, and the scene change that
    // brings a window calls redraw().
    if (!m_stale || !window())
        return;
    m_stale = false;
    m_image = makeImage(window()->effectiveDevicePixelRatio());
    m_shown = !m_image.isNull();
    // An opaque image is drawn without blending, as Qt Quick draws an opaque image.
    m_textureOptions = QQuickWindow::TextureHasAlphaChannel;
    if (m_shown && coversEveryPixel(m_image)) {
        // With every alpha at 255, a premultiplied pixel has the same bits as an RGB32 pixel, so
        // only the format's name changes.
        m_image.reinterpretAsFormat(QImage::Format_RGB32);
        m_textureOptions = {};
    }
    update();
}

QSGNode *ImageNodeItem::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    auto *node = static_cast<QSGImageNode *>(oldNode);
    // Returning null after deleting the old node removes the picture from the scene.
    if (!m_shown || width() <= 0 || height() <= 0) {
        delete node;
        return nullptr;
    }
    if (!node) {
        if (m_image.isNull()) {
            // The scene graph dropped the last node, and with it the only copy of the image: make it again.
            QMetaObject::invokeMethod(this, &ImageNodeItem::redraw, Qt::QueuedConnection);
            return nullptr;
        }
        node = window()->createImageNode();
        node->setOwnsTexture(true);
        node->setFiltering(filtering());
    }
    // A null image with an existing node means nothing was made since the last texture, so the
    // node keeps it and only its rect is set.
    if (!m_image.isNull()) {
        node->setTexture(window()->createTextureFromImage(m_image, m_textureOptions));
        node->setSourceRect(QRectF(QPointF(), m_image.size()));
        m_image = QImage();
    }
    node->setRect(boundingRect());
    return node;
}
