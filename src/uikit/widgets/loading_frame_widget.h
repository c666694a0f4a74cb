#pragma once

#include "platform/ui/widgets/delay_init.h"

#include <QColor>
#include <QList>

/// A placeholder that paints blocks of one colour where a page's content is going to appear, each held to a corner
/// or an edge. Subclasses add their blocks in delayInit, before the first showing. Offsets and sizes are 96-dpi pixels.
class NarvBoxLoadingFrameWidget : public KLiteUiDelayInit<QWidget>
{
    Q_OBJECT

public:
    explicit NarvBoxLoadingFrameWidget(QWidget* parent = nullptr);

    void addTopLeftBlock(int top, int left, int width, int height);
    void addTopRightBlock(int top, int right, int width, int height);
    /// As high as \a height, from \a left to \a right off the edges.
    void addTopStretchBlock(int top, int left, int right, int height);
    void addBottomLeftBlock(int bottom, int left, int width, int height);
    void addBottomRightBlock(int bottom, int right, int width, int height);
    /// As wide as \a width, from \a top to \a bottom off the edges.
    void addLeftStretchBlock(int left, int top, int bottom, int width);

    /// Taken off every block's offset from that side. None of these setters repaints.
    void setFrameMargins(int top, int bottom, int left, int right);
    void setBlockColor(const QColor& color);
    /// 0 draws square corners.
    void setBlockRadius(int radius);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    enum class Anchor { TopLeft, TopRight, TopStretch, BottomLeft, BottomRight, LeftStretch };

    struct Block
    {
        int width = 0;
        int height = 0;
        int top = 0;
        int bottom = 0;
        int left = 0;
        int right = 0;
        Anchor anchor = Anchor::TopLeft;
    };

    QRect blockRect(const Block& block) const;

    int m_blockRadius = 0;
    QColor m_blockColor;
    int m_marginTop = 0;
    int m_marginBottom = 0;
    int m_marginLeft = 0;
    int m_marginRight = 0;
    QList<Block> m_blocks;
};
