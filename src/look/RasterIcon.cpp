#include "look/RasterIcon.h"

#include <QFile>
#include <QImageReader>
#include <QQmlFile>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QtMath>

namespace {

constexpr int largestRatio = 3;

} // namespace

RasterIcon::RasterIcon(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
}

void RasterIcon::setSource(const QUrl &source)
{
    if (source == m_source)
        return;
    m_source = source;
    emit sourceChanged();
    if (window()) // otherwise once it is in a window and its pixel ratio is known
        load();
}

std::pair<QString, int> RasterIcon::fileFor(const QString &file, qreal pixelRatio)
{
    const qsizetype dot = file.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0)
        return {file, 1};
    for (int ratio = qMin(qCeil(pixelRatio), largestRatio); ratio >= 2; --ratio) {
        const QString scaled = file.left(dot) + QStringLiteral("@%1x").arg(ratio) + file.mid(dot);
        if (QFile::exists(scaled))
            return {scaled, ratio};
    }
    return {file, 1};
}

void RasterIcon::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    if ((change == ItemDevicePixelRatioHasChanged || change == ItemSceneChange) && window())
        load();
}

void RasterIcon::load()
{
    const bool wasReady = m_ready;
    m_image = QImage();
    const QString file = QQmlFile::urlToLocalFileOrQrc(m_source);
    if (!file.isEmpty()) {
        const auto [scaled, ratio] = fileFor(file, window()->effectiveDevicePixelRatio());
        QFile png(scaled);
        QImageReader reader(&png, "png");
        reader.setAutoDetectImageFormat(false);
        if (png.open(QIODevice::ReadOnly) && reader.read(&m_image))
            m_image.setDevicePixelRatio(ratio);
        else
            qWarning() << "Could not read the icon" << scaled
                       << (png.isOpen() ? reader.errorString() : png.errorString());
    }
    m_ready = !m_image.isNull();
    const QSizeF size = m_image.deviceIndependentSize();
    setImplicitSize(size.width(), size.height());
    m_textureStale = true;
    update();
    if (m_ready != wasReady)
        emit readyChanged();
}

QSGNode *RasterIcon::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    auto *node = static_cast<QSGImageNode *>(oldNode);
    if (!m_ready || width() <= 0 || height() <= 0) {
        delete node;
        return nullptr;
    }
    if (!node) {
        node = window()->createImageNode();
        node->setOwnsTexture(true);
        node->setFiltering(smooth() ? QSGTexture::Linear : QSGTexture::Nearest);
        m_textureStale = true;
    }
    if (m_textureStale) {
        node->setTexture(window()->createTextureFromImage(m_image, QQuickWindow::TextureHasAlphaChannel));
        node->setSourceRect(QRectF(QPointF(), m_image.size()));
        m_textureStale = false;
    }
    node->setRect(boundingRect());
    return node;
}
