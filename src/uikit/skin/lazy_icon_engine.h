#pragma once

#include <QIconEngine>

/// An icon engine around an inner icon, whose sources are added when it is first measured or drawn. It reports their
/// sizes, which Qt's SVG engine does not.
class KLazyIconEngine : public QIconEngine
{
public:
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    void addFile(const QString& fileName, const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    void virtual_hook(int id, void* data) override;

protected:
    /// Fills the three members below.
    virtual void loadSources() = 0;
    /// The file that gives the icon its name; empty when there is none.
    virtual QString firstFile() const = 0;

    void ensureLoaded();

    QIcon m_icon;
    QList<QSize> m_sizes;
    bool m_isSvg = false;

private:
    bool m_loaded = false;
};
