#include "look/SvgPicture.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QQmlFile>
#include <QQuickWindow>
#include <QSGImageNode>

namespace {

// A reader for the SVG format alone, which asks no other plugin.
struct SvgReader
{
    explicit SvgReader(const QString &file) : device(file), reader(&device, "svg")
    {
        reader.setAutoDetectImageFormat(false);
    }
    QFile device;
    QImageReader reader;
};

bool coversEveryPixel(const QImage &picture)
{
    if (!picture.hasAlphaChannel())
        return true;
    if (picture.format() != QImage::Format_ARGB32_Premultiplied)
        return false; // the SVG reader's own format is the only one looked into
    for (int y = 0; y < picture.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            if (qAlpha(line[x]) != 255)
                return false;
        }
    }
    return true;
}

} // namespace

SvgPicture::SvgPicture(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
}

void SvgPicture::setSource(const QUrl &source)
{
    if (source == m_source)
        return;
    m_source = source;
    m_file = QQmlFile::urlToLocalFileOrQrc(source);
    SvgReader svg(m_file);
    const QSize size = m_file.isEmpty() ? QSize() : svg.reader.size();
    m_ready = size.isValid();
    if (!m_ready && !source.isEmpty())
        qWarning() << "Could not read the picture" << source.toString() << svg.reader.errorString();
    setImplicitSize(m_ready ? size.width() : 0, m_ready ? size.height() : 0);
    emit sourceChanged();
    redraw();
}

void SvgPicture::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        redraw();
}

void SvgPicture::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemDevicePixelRatioHasChanged || change == ItemSceneChange)
        redraw();
}

void SvgPicture::redraw()
{
    m_stale = true;
    polish();
}

void SvgPicture::updatePolish()
{
    if (!m_stale || !window())
        return;
    m_stale = false;
    const QSize pixels = (size() * window()->effectiveDevicePixelRatio()).toSize();
    m_picture = QImage();
    if (m_ready && !pixels.isEmpty()) {
        SvgReader svg(m_file);
        svg.reader.setScaledSize(pixels);
        if (!svg.reader.read(&m_picture))
            qWarning() << "Could not draw the picture" << m_source.toString() << svg.reader.errorString();
    }
    const QSize drawn = m_picture.isNull() ? QSize() : pixels;
    if (drawn != m_drawnSize) {
        m_drawnSize = drawn;
        emit drawnSizeChanged();
    }
    update();
}

QSGNode *SvgPicture::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    auto *node = static_cast<QSGImageNode *>(oldNode);
    if (!m_ready || width() <= 0 || height() <= 0) {
        delete node;
        return nullptr;
    }
    if (!node) {
        if (m_picture.isNull()) {
            // The scene graph dropped the last node, and with it the only copy of a picture drawn before: draw it
            // again. A picture that could not be drawn is not tried again until something changes.
            if (m_drawnSize.isValid())
                QMetaObject::invokeMethod(this, &SvgPicture::redraw, Qt::QueuedConnection);
            return nullptr;
        }
        node = window()->createImageNode();
        node->setOwnsTexture(true);
        node->setFiltering(smooth() ? QSGTexture::Linear : QSGTexture::Nearest);
    }
    if (!m_picture.isNull()) {
        // An opaque picture is drawn without blending, as Qt Quick draws an opaque image.
        QQuickWindow::CreateTextureOptions options = QQuickWindow::TextureHasAlphaChannel;
        if (coversEveryPixel(m_picture)) {
            m_picture.reinterpretAsFormat(QImage::Format_RGB32);
            options = {};
        }
        node->setTexture(window()->createTextureFromImage(m_picture, options));
        node->setSourceRect(QRectF(QPointF(), m_picture.size()));
        m_picture = QImage();
    }
    node->setRect(boundingRect());
    return node;
}
