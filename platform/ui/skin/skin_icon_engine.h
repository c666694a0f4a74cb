#pragma once

#include <QIconEngine>
#include <QSvgRenderer>

#include <array>
#include <memory>

/// One SVG file of a skin, parsed once and shared by every icon that shows it.
class KSkinDrawing
{
public:
    explicit KSkinDrawing(const QString& path);

    QSize naturalSize() const;
    QPixmap pixmap(const QSize& size, bool dimmed);

private:
    QSvgRenderer m_renderer;
    const int m_serial;
};

/// Draws a skin icon sharply at any size. Unlike Qt's SVG engine it reports a size for each mode that has a variant.
class KSkinIconEngine : public QIconEngine
{
public:
    /// Normal, active, selected and disabled, the order of a list of names. A mode without a drawing shows the first.
    using Variants = std::array<std::shared_ptr<KSkinDrawing>, 4>;

    KSkinIconEngine(QString name, Variants variants);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) const override;
    QString iconName() const override;
    QString key() const override;
    QIconEngine* clone() const override;

private:
    KSkinDrawing* variant(QIcon::Mode mode) const;
    KSkinDrawing* shown(QIcon::Mode mode) const;

    QString m_name;
    Variants m_variants;
};
