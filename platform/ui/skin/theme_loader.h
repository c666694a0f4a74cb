#pragma once

#include <QCache>
#include <QColor>
#include <QFont>
#include <QGradient>
#include <QHash>
#include <QImage>
#include <QSet>

/// The values of a skin's description, by theme class and property. A property may hold one value of each kind.
/// A gradient of the type NoGradient. Use it in place of QGradient(), which leaves its spread unset, so that copying
/// it reads an undefined value.
QGradient noGradient();

class IKThememLoader
{
public:
    /// Adds a description (see skin/README.md), over what is loaded already. False when it cannot be read.
    bool load(const QString& file);
    void clear();

    bool hasClass(const QString& className) const;
    /// Whether the class has background images.
    bool hasImage(const QString& className) const;

    QColor getColor(const QString& className, const QString& property, const QColor& fallback) const;
    QFont getFont(const QString& className, const QString& property, const QFont& fallback) const;
    QGradient getGradient(const QString& className, const QString& property, const QGradient& fallback) const;
    int getHint(const QString& className, const QString& property, int fallback) const;
    /// At its natural size times the scale factor.
    QImage getImage(const QString& className, const QString& property, const QImage& fallback) const;
    QImage getScaledImage(const QString& className, const QString& property, const QSize& size,
                          Qt::AspectRatioMode mode, const QImage& fallback) const;

private:
    using Key = QPair<QString, QString>;
    struct Picture
    {
        QByteArray contents;
        QImage natural;
    };

    void addValue(const Key& key, const QJsonValue& value, const QString& folder);

    QSet<QString> m_classes;
    QSet<QString> m_classesWithImages;
    QHash<Key, QColor> m_colors;
    QHash<Key, QFont> m_fonts;
    QHash<Key, QGradient> m_gradients;
    QHash<Key, int> m_hints;
    mutable QHash<Key, Picture> m_pictures;
    mutable QCache<QString, QImage> m_scaledImages{32 << 20};
};
