#include "uikit/draw/background_cache.h"

#include "platform/ui/skin/skin.h"

#include <QCoreApplication>
#include <QPointer>
#include <QStyleOption>

namespace {

constexpr QSize largestUncachedSize(600, 400);
constexpr int picturesPerClass = 6;
constexpr int picturesInAll = 30;
constexpr int resizingIntervalMs = 300;

} // namespace

uint qHash(const KDrawHelperCache::Key& key, uint seed)
{
    const auto numbers = {key.size.width(), key.size.height(), key.state, key.roundFlags, key.radius};
    return qHashRange(numbers.begin(), numbers.end(), qHash(key.className, seed));
}

KDrawHelperCache* KDrawHelperCache::instance()
{
    static QPointer<KDrawHelperCache> cache;
    if (!cache) {
        cache = new KDrawHelperCache(QCoreApplication::instance());
        connect(PyraLiteUi::KDrawHelper::currentSkin(), &KLiteSkin::inner_skinChanged, cache,
                &KDrawHelperCache::onSkinChanged);
    }
    return cache;
}

bool KDrawHelperCache::isCacheable(const QRect& rect, const QString& className, const Args& args)
{
    // No key can tell one path builder from another, or where a widget lies in its window.
    const bool keyed = args.hoverProgress == Args::noBlending && !args.pathBuilder && !args.widget;
    return keyed && rect.width() > largestUncachedSize.width() && rect.height() > largestUncachedSize.height()
           && PyraLiteUi::KDrawHelper::hasThemeImage(className);
}

KDrawHelperCache::Key KDrawHelperCache::makeKey(const QRect& rect, const QString& className, const QStyleOption& option,
                                                const Args& args)
{
    return {className, rect.size(), int(option.state), args.roundFlags, args.borderRadius, args.fixedShape};
}

void KDrawHelperCache::insert(const Key& key, const QPixmap& pixmap)
{
    if (!m_pixmaps.contains(key)) {
        if (m_classKeys.value(key.className).size() >= picturesPerClass)
            evictOldest(key.className);
        if (m_pixmaps.size() > picturesInAll)
            evictOldest(QString(m_classOrder.first()));
        if (!m_classOrder.contains(key.className))
            m_classOrder.append(key.className);
        m_classKeys[key.className].append(key);
    }
    m_pixmaps.insert(key, pixmap);
}

void KDrawHelperCache::evictOldest(const QString& className)
{
    QList<Key>& keys = m_classKeys[className];
    m_pixmaps.remove(keys.takeFirst());
    if (keys.isEmpty())
        onUserThemeDataChanged(className);
}

bool KDrawHelperCache::isRedrawnSoon(const QString& className)
{
    QElapsedTimer& timer = m_redrawTimers[className];
    const bool soon = timer.isValid() && !timer.hasExpired(resizingIntervalMs);
    timer.start();
    return soon;
}

void KDrawHelperCache::onSkinChanged()
{
    m_pixmaps.clear();
    m_classKeys.clear();
    m_classOrder.clear();
    m_redrawTimers.clear();
}

void KDrawHelperCache::onUserThemeDataChanged(const QString& className)
{
    for (const Key& key : m_classKeys.take(className))
        m_pixmaps.remove(key);
    m_classOrder.removeAll(className);
}
