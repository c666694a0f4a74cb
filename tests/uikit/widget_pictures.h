#pragma once

#include <QImage>
#include <QWidget>

namespace test {

/// The widget as it paints itself now.
inline QImage picture(QWidget* widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

inline bool near(const QColor& actual, const QColor& expected, int tolerance = 2)
{
    return std::abs(actual.red() - expected.red()) <= tolerance
           && std::abs(actual.green() - expected.green()) <= tolerance
           && std::abs(actual.blue() - expected.blue()) <= tolerance
           && std::abs(actual.alpha() - expected.alpha()) <= tolerance;
}

/// Whether any pixel has this colour.
inline bool contains(const QImage& image, const QColor& color, int tolerance = 2)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (near(image.pixelColor(x, y), color, tolerance))
                return true;
        }
    }
    return false;
}

/// A picture of one colour, for icons whose mode shows in the painting.
inline QPixmap plainPixmap(const QColor& color, int size = 16)
{
    QPixmap pixmap(size, size);
    pixmap.fill(color);
    return pixmap;
}

} // namespace test
