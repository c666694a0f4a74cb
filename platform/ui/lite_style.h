#pragma once

#include <QFont>
#include <QProxyStyle>

/// The flat look of plain Qt widgets, and the scaling of 96-dpi sizes to the screen.
class KLiteStyle : public QProxyStyle
{
    Q_OBJECT

public:
    KLiteStyle();

    /// Gives the whole application this style, its palette and its font.
    static void install();

    /// The scale factor: 1.0 at 96 dpi, in steps of a quarter. The variable NARVBOX_SCALE overrides the screen's.
    static double dpi();
    /// The factor that NARVBOX_SCALE asks for, or 0.
    static double forcedDpi();
    /// Whether Qt scales each screen by its own factor (QT_SCREEN_SCALE_FACTORS, QT_SCALE_FACTOR or
    /// QT_AUTO_SCREEN_SCALE_FACTOR), so that a 96-dpi size is already one of Qt's pixels and dpi() is 1. NARVBOX_SCALE
    /// takes precedence.
    static bool qtScales();

    static double dpiScaled(double value) { return value * dpi(); }
    static QSize dpiScaledSize(int width, int height);
    static QSize dpiScaledSize(const QSize& size);
    static QPoint dpiScaledPoint(int x, int y);
    static QMargins dpiScaledMargins(int left, int top, int right, int bottom);
    static QRect dpiScaledRect(int x, int y, int width, int height);

    /// The user-interface font, its size in 96-dpi pixels.
    static QFont font(int pixelSize = 13, QFont::Weight weight = QFont::Normal);

    QPalette standardPalette() const override;
    QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override;
    using QProxyStyle::polish;
    void polish(QWidget* widget) override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;
    QRect subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override;
};

/// A 96-dpi length in whole pixels of the screen, truncated.
inline int px(double length)
{
    return static_cast<int>(KLiteStyle::dpiScaled(length));
}

inline QSize px(int width, int height)
{
    return KLiteStyle::dpiScaledSize(width, height);
}

inline QMargins px(int left, int top, int right, int bottom)
{
    return KLiteStyle::dpiScaledMargins(left, top, right, bottom);
}
