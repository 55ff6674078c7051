#include "look/RasterIcon.h"

#include "platform/Logging.h"

#include <QFile>
#include <QImageReader>
#include <QQmlFile>
#include <QQuickWindow>
#include <QtMath>

namespace {

constexpr int largestRatio = 3;

} // namespace

RasterIcon::RasterIcon(QQuickItem *parent) : ImageNodeItem(parent) {}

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
    ImageNodeItem::itemChange(change, value);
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
            qCWarning(lcLook) << "Could not read the icon" << scaled
                              << (png.isOpen() ? reader.errorString() : png.errorString());
    }
    m_ready = !m_image.isNull();
    const QSizeF size = m_image.deviceIndependentSize();
    setImplicitSize(size.width(), size.height());
    redraw();
    if (m_ready != wasReady)
        emit readyChanged();
}

// The file is read for the pixel ratio when it changes, not here: the icon is ready, and has its size, as
// soon as it has its source.
QImage RasterIcon::makeImage(qreal)
{
    return m_image;
}
