#pragma once

#include "uikit/skin/lazy_icon_engine.h"

/// An icon of up to four variants, files or pixmaps, in the order normal, active, selected, disabled. It is drawn at
/// the size of one of them, never stretched.
class NarvBoxResourceIconEngine : public KLazyIconEngine
{
public:
    explicit NarvBoxResourceIconEngine(QStringList fileNames);
    NarvBoxResourceIconEngine(QList<QPixmap> pixmaps, bool isSvg);

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    void addPixmap(const QPixmap& pixmap, QIcon::Mode mode, QIcon::State state) override;
    QString key() const override;
    QIconEngine* clone() const override;

protected:
    void loadSources() override;
    QString firstFile() const override;

private:
    QStringList m_fileNames;
    QList<QPixmap> m_pixmaps;
};
