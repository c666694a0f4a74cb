/*
 * Renders parsed SVG drawings at the size asked for and keeps the pictures in Qt's pixmap cache.
 * The engine holds one optional drawing for each icon mode, falls back to the normal one, fits it
 * into the requested size with its proportions kept, and asks the drawing for the pixmap. Copies
 * of an icon share the drawings, and so the cached pictures too.
 */
#include "platform/ui/skin/skin_icon_engine.h"

#include "platform/ui/kuiopt.h"
#include "platform/ui/lite_style.h"
#include "platform/ui/skin/resource_loader.h"

#include <QPainter>
#include <QPixmapCache>

namespace {

// Pages choose the size of the icons that they ask for.
constexpr QSize largestSize(1024, 1024);
constexpr double disabledOpacity = 0.4;

// The pixmap cache is common to the process. A fresh number for each drawing keeps one built after
// a change of packs from finding pictures of an older one with the same path.
int nextSerial()
{
    static int serial = 0;
    return ++serial;
}

} // namespace

KSkinDrawing::KSkinDrawing(const QString& path)
    : m_renderer(path)
    , m_serial(nextSerial())
{
}

QSize KSkinDrawing::naturalSize() const
{
    return m_renderer.defaultSize();
}

QPixmap KSkinDrawing::pixmap(const QSize& size, bool dimmed)
{
    const QString key = QString::asprintf("skin/%d/%dx%d/%d", m_serial, size.width(), size.height(), dimmed);
    QPixmap result;
    // An empty size returns a null pixmap before anything is painted or cached.
    if (size.isEmpty() || QPixmapCache::find(key, &result))
        return result;

    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    m_renderer.render(&painter);
    if (dimmed) {
        // Multiplies the alpha already painted by the opacity: 255 becomes 102, and transparent
        // pixels stay transparent.
        painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        painter.fillRect(image.rect(), QColor::fromRgbF(0, 0, 0, disabledOpacity));
    }
    painter.end();
    result = QPixmap::fromImage(std::move(image));
    QPixmapCache::insert(key, result);
    return result;
}

KSkinIconEngine::KSkinIconEngine(QString name, Variants variants)
    : m_name(std::move(name))
    , m_variants(std::move(variants))
{
}

KSkinDrawing* KSkinIconEngine::variant(QIcon::Mode mode) const
{
    const auto& modes = IKResourceLoader::variantModes;
    // The position of the mode in variantModes is the index into the variants, so both must keep
    // the same order and length. The list holds all four modes of QIcon, so the search finds a
    // place.
    return m_variants[std::ranges::find(modes, mode) - modes.begin()].get();
}

KSkinDrawing* KSkinIconEngine::shown(QIcon::Mode mode) const
{
    KSkinDrawing* own = variant(mode);
    return own ? own : variant(QIcon::Normal);
}

void KSkinIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state)
{
    // This size is in logical pixels, and the pixmap is asked for in device pixels: 16x16 at a
    // ratio of 2 renders 32x32, which stays sharp.
    const QSize size = actualSize(rect.size(), mode, state);
    painter->drawPixmap(kuiopt::calcCenterRect(rect, size),
                        pixmap(size * painter->device()->devicePixelRatioF(), mode, state));
}

QSize KSkinIconEngine::actualSize(const QSize& size, QIcon::Mode mode, QIcon::State)
{
    const KSkinDrawing* drawing = shown(mode);
    if (!drawing || size.isEmpty())
        return {0, 0};
    // A 24x12 drawing in 32x32 becomes 32x16. The bound comes first, so a request for 5000x5000 is
    // fitted into 1024x1024.
    return drawing->naturalSize().scaled(size.boundedTo(largestSize), Qt::KeepAspectRatio);
}

QPixmap KSkinIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    KSkinDrawing* drawing = shown(mode);
    if (!drawing)
        return {};
    // A disabled icon is dimmed only when it borrows the normal drawing; one made for that mode is
    // shown as drawn.
    return drawing->pixmap(actualSize(size, mode, state), mode == QIcon::Disabled && !variant(mode));
}

QList<QSize> KSkinIconEngine::availableSizes(QIcon::Mode mode, QIcon::State) const
{
    // Asks for the mode's own drawing without the fallback, since tinting relies on modes without
    // one reporting no size.
    const KSkinDrawing* drawing = variant(mode);
    return drawing ? QList{KLiteStyle::dpiScaledSize(drawing->naturalSize())} : QList<QSize>();
}

QString KSkinIconEngine::iconName() const
{
    return m_name;
}

QString KSkinIconEngine::key() const
{
    return "KSkinIconEngine";
}

QIconEngine* KSkinIconEngine::clone() const
{
    return new KSkinIconEngine(m_name, m_variants);
}
