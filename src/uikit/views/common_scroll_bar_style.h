#pragma once

#include <QProxyStyle>

class QStyleOptionSlider;

/// Thin scroll bars for the add-on's lists: no arrow buttons, a pill-shaped thumb in the theme's colours whose length
/// follows how much of the list is in sight, and no context menu.
class NarvBoxCommonScrollBarStyle : public QProxyStyle
{
    Q_OBJECT

public:
    /// Takes \a base over; null follows the application's style. \a width is the bar's thickness in 96-dpi pixels.
    NarvBoxCommonScrollBarStyle(QStyle* base, int width);

    /// For lists on a background of their own.
    void setTransparentBackground();

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override;
    using QProxyStyle::polish;
    void polish(QWidget* widget) override;

private:
    /// The length of the thumb on a bar \a length long.
    int thumbLength(const QStyleOptionSlider& option, int length, const QWidget* widget) const;

    QColor m_normalColor;
    QColor m_hoverColor;
    QColor m_pressedColor;
    QColor m_backgroundColor = Qt::white;
    int m_width;
};
