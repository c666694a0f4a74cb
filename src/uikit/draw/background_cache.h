#pragma once

#include "uikit/draw/draw_helper.h"

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QPixmap>

/// Keeps finished pictures of large backgrounds with images: six for a class and about thirty in all.
class KDrawHelperCache : public QObject
{
    Q_OBJECT

public:
    using Args = PyraLiteUi::KDrawHelper::KDrawBackGroundExArgs;

    /// All that a picture depends on, beside the skin.
    struct Key
    {
        QString className;
        QSize size;
        int state = 0;
        int roundFlags = 0;
        int radius = 0;
        bool fixedShape = false;

        bool operator==(const Key&) const = default;
    };

    /// Call it only once a skin is installed.
    static KDrawHelperCache* instance();

    static bool isCacheable(const QRect& rect, const QString& className, const Args& args);
    static Key makeKey(const QRect& rect, const QString& className, const QStyleOption& option, const Args& args);

    /// Null when there is none.
    QPixmap find(const Key& key) const { return m_pixmaps.value(key); }
    void insert(const Key& key, const QPixmap& pixmap);

    /// Notes a miss, and tells whether it follows the class's last one as closely as it does while a window is resized.
    bool isRedrawnSoon(const QString& className);

    void onSkinChanged();
    /// Drops the pictures of a class whose theme values have changed.
    void onUserThemeDataChanged(const QString& className);

private:
    using QObject::QObject;

    void evictOldest(const QString& className);

    QHash<Key, QPixmap> m_pixmaps;
    /// Oldest first. A class without pictures is in neither of these two.
    QHash<QString, QList<Key>> m_classKeys;
    QStringList m_classOrder;
    QHash<QString, QElapsedTimer> m_redrawTimers;
};

uint qHash(const KDrawHelperCache::Key& key, uint seed = 0);
