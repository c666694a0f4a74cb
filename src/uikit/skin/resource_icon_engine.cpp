/*
 * Backs an icon with a set of variants and steers each request to a size that one of them has.
 * loadSources() fills the icon from file names or ready pixmaps and notes each variant's size in
 * m_sizes. pixmap() first passes its size through actualSize(), which makes sure that the sources
 * are loaded and picks from m_sizes, and then lets the base class draw.
 */
#include "uikit/skin/resource_icon_engine.h"

#include "platform/ui/lite_style.h"
#include "platform/ui/skin/resource_loader.h"

#include <QImageReader>

namespace {

constexpr auto& modes = IKResourceLoader::variantModes;

} // namespace

NarvBoxResourceIconEngine::NarvBoxResourceIconEngine(QStringList fileNames)
    : m_fileNames(std::move(fileNames))
{
}

NarvBoxResourceIconEngine::NarvBoxResourceIconEngine(QList<QPixmap> pixmaps, bool isSvg)
    : m_pixmaps(std::move(pixmaps))
{
    m_isSvg = isSvg;
}

void NarvBoxResourceIconEngine::loadSources()
{
    m_isSvg = m_isSvg || firstFile().endsWith(".svg");
    for (int i = 0; i < std::min<int>(modes.size(), m_fileNames.size()); ++i) {
        // An unreadable image reports the size (-1, -1). It is raised to (0, 0), which
        // lower.isEmpty() in actualSize() sorts out.
        const QSize natural = QImageReader(m_fileNames[i]).size().expandedTo({0, 0});
        m_sizes.append(m_isSvg ? KLiteStyle::dpiScaledSize(natural) : natural);
        addFile(m_fileNames[i], m_sizes.last(), modes[i], QIcon::Off);
    }
    for (int i = 0; i < std::min<int>(modes.size(), m_pixmaps.size()); ++i) {
        m_sizes.append(m_pixmaps[i].size());
        addPixmap(m_pixmaps[i], modes[i], QIcon::Off);
    }
}

QString NarvBoxResourceIconEngine::firstFile() const
{
    return m_fileNames.value(0);
}

// Compares widths only. With variants 16 and 32 wide, a request for 24 gives 16, the widest below
// it; a request for 12 finds none below and gives 16, the narrowest above.
QSize NarvBoxResourceIconEngine::actualSize(const QSize& size, QIcon::Mode, QIcon::State)
{
    ensureLoaded();
    QSize lower;
    QSize upper;
    for (const QSize& own : std::as_const(m_sizes)) {
        if (own.width() == size.width())
            return size;
        if (own.width() < size.width() && own.width() > lower.width())
            lower = own;
        if (own.width() > size.width() && (!upper.isValid() || own.width() < upper.width()))
            upper = own;
    }
    return lower.isEmpty() ? upper : lower;
}

QPixmap NarvBoxResourceIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    return KLazyIconEngine::pixmap(actualSize(size, mode, state), mode, state);
}

void NarvBoxResourceIconEngine::addPixmap(const QPixmap& pixmap, QIcon::Mode mode, QIcon::State state)
{
    m_icon.addPixmap(pixmap, mode, state);
}

QString NarvBoxResourceIconEngine::key() const
{
    return "NarvBoxResourceIconEngine";
}

QIconEngine* NarvBoxResourceIconEngine::clone() const
{
    return new NarvBoxResourceIconEngine(*this);
}
