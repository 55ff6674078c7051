#pragma once

#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGTexture>
#include <QtQml/qqmlregistration.h>

// An item that shows one image of its own over its whole area, as a scene-graph texture. A subclass says only
// how the image is made; this class makes it on the GUI thread before a frame (never on the render thread, so
// a subclass may emit signals and warn while making it), again whenever the item's size, the window or its
// pixel ratio changes or the subclass asks with redraw(), and hands it to the scene graph. The image is let
// go once it is a texture: a full-screen picture is held once, by the scene graph, not twice. Should the
// scene graph drop the texture, the image is made again for the next frame.
class ImageNodeItem : public QQuickItem
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ImageNodeItem)
    // known to QML only as the base of the items that draw this way
    QML_ANONYMOUS

public:
    explicit ImageNodeItem(QQuickItem *parent = nullptr);

protected:
    // The image for the window's pixel ratio, in device pixels; a null image shows nothing.
    [[nodiscard]] virtual QImage makeImage(qreal pixelRatio) = 0;
    // How the texture is sampled where it does not fall on whole device pixels.
    [[nodiscard]] virtual QSGTexture::Filtering filtering() const;
    // Makes the image again before the next frame.
    void redraw();

    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *) final;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    void updatePolish() final;

private:
    // made on the GUI thread before a frame, and let go once the scene graph has it as a texture
    QImage m_image;
    QQuickWindow::CreateTextureOptions m_textureOptions;
    // whether the last image made shows something
    bool m_shown = false;
    bool m_stale = true;
};
