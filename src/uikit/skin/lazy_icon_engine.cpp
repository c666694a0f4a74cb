/*
 * Delays an icon's loading until its sizes or pixels are needed, then lets the inner icon do the
 * work. Measuring, drawing and the size query all go through ensureLoaded first.
 */
#include "uikit/skin/lazy_icon_engine.h"

#include <QFileInfo>
#include <QPainter>
#include <QStyle>

void KLazyIconEngine::ensureLoaded()
{
    // The flag is set before loading, so a call back into the engine from loadSources does not
    // start a second load.
    if (!std::exchange(m_loaded, true))
        loadSources();
}

void KLazyIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state)
{
    ensureLoaded();
    if (!m_isSvg)
        return m_icon.paint(painter, rect, Qt::AlignCenter, mode, state);
    // An actual size of 16 x 16 in a 40 x 20 rectangle at the origin is drawn at (12, 2).
    const QSize size = actualSize(rect.size(), mode, state);
    painter->drawPixmap(QStyle::alignedRect(painter->layoutDirection(), Qt::AlignCenter, size, rect),
                        pixmap(rect.size(), mode, state));
}

QSize KLazyIconEngine::actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    ensureLoaded();
    return m_icon.actualSize(size, mode, state);
}

QPixmap KLazyIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    ensureLoaded();
    return m_icon.pixmap(size, mode, state);
}

void KLazyIconEngine::addFile(const QString& fileName, const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    // This leaves m_sizes alone; loadSources has to record the size itself.
    m_icon.addFile(fileName, size, mode, state);
}

void KLazyIconEngine::virtual_hook(int id, void* data)
{
    if (id == AvailableSizesHook) {
        ensureLoaded();
        static_cast<AvailableSizesArgument*>(data)->sizes = m_sizes;
    } else if (id == IconNameHook) {
        // The name needs no loading, and without a file the caller's string stays untouched.
        if (const QString file = firstFile(); !file.isEmpty())
            *static_cast<QString*>(data) = QFileInfo(file).baseName();
    } else {
        QIconEngine::virtual_hook(id, data);
    }
}
