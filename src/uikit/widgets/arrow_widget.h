#pragma once

#include <QWidget>

class QHBoxLayout;

/// A white speech bubble with a drop shadow, whose small arrow on one side points at the control it belongs to. It
/// carries one content widget.
class KNarvBoxArrowWidget : public QWidget
{
    Q_OBJECT

public:
    enum Direction { ArrowLeft = 0, ArrowTop = 1, ArrowRight = 2, ArrowBottom = 3 };

    explicit KNarvBoxArrowWidget(QWidget* parent = nullptr);

    /// An unknown direction puts the arrow on top.
    void setArrowDirection(int direction);
    /// From 0, the start of the side, to 1, its end; other values are ignored.
    void setArrowPosition(double position);
    /// In 96-dpi pixels.
    void setBorderRadius(int radius) { m_borderRadius = radius; }
    void setContentWidget(QWidget* content);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    int m_arrowWidth;
    int m_arrowHeight;
    int m_margin;
    Direction m_direction = ArrowTop;
    double m_position = 0.5;
    QHBoxLayout* m_layout;
    QWidget* m_content = nullptr;
    int m_borderRadius = 4;
};
