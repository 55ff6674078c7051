/*
 * Draws an SVG file at the item's size. setSource() reads only the picture's size, which sets the
 * implicit size and readiness. makeImage(), called by the base class before a frame, opens and
 * parses the file again at the item's size in device pixels. It records that size as drawnSize, or
 * an invalid size when nothing was drawn.
 */
#include "look/SvgPicture.h"

#include "platform/Logging.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QQmlFile>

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

} // namespace

SvgPicture::SvgPicture(QQuickItem *parent) : ImageNodeItem(parent) {}

void SvgPicture::setSource(const QUrl &source)
{
    if (source == m_source)
        return;
    m_source = source;
    m_file = QQmlFile::urlToLocalFileOrQrc(source);
    SvgReader svg(m_file);
    // A source that is not a local or resource file gives an empty path and so an invalid size,
    // which leaves the picture not ready.
    const QSize size = m_file.isEmpty() ? QSize() : svg.reader.size();
    m_ready = size.isValid();
    // Clearing the source to an empty URL is not reported.
    if (!m_ready && !source.isEmpty())
        qCWarning(lcLook) << "Could not read the picture" << source.toString() << svg.reader.errorString();
    setImplicitSize(m_ready ? size.width() : 0, m_ready ? size.height() : 0);
    emit sourceChanged();
    redraw();
}

QImage SvgPicture::makeImage(qreal pixelRatio)
{
    // For example, a 24 × 24 item at ratio 1.5 is drawn at 36 × 36 device pixels.
    const QSize pixels = (size() * pixelRatio).toSize();
    QImage picture;
    if (m_ready && !pixels.isEmpty()) {
        SvgReader svg(m_file);
        svg.reader.setScaledSize(pixels);
        if (!svg.reader.read(&picture))
            qCWarning(lcLook) << "Could not draw the picture" << m_source.toString()
                              << svg.reader.errorString();
    }
    const QSize drawn = picture.isNull() ? QSize() : pixels;
    if (drawn != m_drawnSize) {
        m_drawnSize = drawn;
        emit drawnSizeChanged();
    }
    return picture;
}
