#include "uikit/draw/background_painter.h"

#include "platform/ui/lite_style.h"
#include "platform/ui/palette.h"
#include "uikit/draw/background_images.h"

#include <QPainter>
#include <QStyleOption>

namespace PyraLiteUi::KDrawHelper {
namespace {

using ::KDrawHelper::Prop_Background;
using ::KDrawHelper::Prop_Border;
using ::KDrawHelper::Prop_BorderRadius;
using ::KDrawHelper::Prop_BorderWidth;
using ::KDrawHelper::Prop_RoundFlags;

constexpr int noRenderHints = -1;

QRect shrunk(const QRect& rect, int by)
{
    return rect.adjusted(by, by, -by, -by);
}

class BackgroundPainter
{
public:
    BackgroundPainter(QPainter* painter, const QString& className, const QStyleOption& option,
                      const KDrawBackGroundExArgs& args)
        : m_painter(painter)
        , m_className(className)
        , m_option(option)
        , m_args(args)
        , m_roundFlags(args.fixedShape ? args.roundFlags
                                       : getStateHint(className, Prop_RoundFlags, option, args.roundFlags))
        , m_radius(args.fixedShape ? args.borderRadius
                                   : px(getStateHint(className, Prop_BorderRadius, option, args.borderRadius)))
    {
    }

    void paint(const QRect& rect) const
    {
        const bool imagesFirst = getStateHint(m_className, "imgLower", m_option) == 1;
        if (imagesFirst)
            drawImages(rect);

        const QBrush fill = fillBrush();
        const QColor border = blendedColor(Prop_Border);
        QRect inside = rect;
        if (fill.style() == Qt::NoBrush)
            strokeBorder(rect, border);
        else
            inside = drawFilled(rect, fill, border);

        if (!imagesFirst)
            drawImages(inside);
        drawFocusFrame(rect);
    }

private:
    QPainterPath outline(const QRect& rect, int radius) const
    {
        return m_args.pathBuilder ? m_args.pathBuilder(rect, radius, m_roundFlags)
                                  : getBoundPath(rect, radius, m_roundFlags);
    }

    int borderWidth() const { return getHintFromTheme(m_className, Prop_BorderWidth, 1); }

    QColor blendedColor(const QString& property) const
    {
        if (qFuzzyCompare(m_args.hoverProgress, KDrawBackGroundExArgs::noBlending))
            return getStateColor(m_className, property, m_option);

        static const QColor transparentColor(255, 255, 255, 0);
        const QColor normal = getColorFromTheme(m_className, property);
        const QColor hover = getColorFromTheme(m_className, property + "-hover", normal);
        if (!hover.isValid())
            return normal;
        return KMorphHelpFunc::interpolate(normal.isValid() ? normal : transparentColor, hover, m_args.hoverProgress);
    }

    QBrush fillBrush() const
    {
        const QGradient gradient = getGradientFromTheme(m_className, statePropertyName(Prop_Background, m_option),
                                                        getGradientFromTheme(m_className, Prop_Background));
        if (gradient.type() != QGradient::NoGradient)
            return gradient;
        const QColor color = blendedColor(Prop_Background);
        return color.isValid() ? QBrush(color) : QBrush();
    }

    /// Returns the part of \a rect that is left to the images.
    QRect drawFilled(const QRect& rect, const QBrush& fill, const QColor& border) const
    {
        const int hints = m_radius > 0 ? getHintFromTheme(m_className, "RenderHints", noRenderHints) : noRenderHints;
        if (!border.isValid() || border.alpha() == 0) {
            fillOutline(rect, m_radius, fill, hints);
            return rect;
        }
        if (fill.isOpaque() && hints != noRenderHints) {
            // The ring between two fills is crisper than a smoothed stroke.
            const int width = borderWidth();
            fillOutline(rect, m_radius, border, hints);
            fillOutline(shrunk(rect, width), m_radius - width, fill, hints);
            return rect;
        }
        fillOutline(rect, m_radius, fill, noRenderHints);
        strokeBorder(rect.adjusted(0, 0, -1, -1), border);
        return shrunk(rect, 1);
    }

    void fillOutline(const QRect& rect, int radius, const QBrush& brush, int hints) const
    {
        const QPainter::RenderHints added =
            hints == noRenderHints ? QPainter::RenderHints() : QPainter::RenderHints(hints) & ~m_painter->renderHints();
        m_painter->setRenderHints(added, true);
        m_painter->fillPath(outline(rect, radius), brush);
        m_painter->setRenderHints(added, false);
    }

    void stroke(const QRect& rect, const QPen& pen) const
    {
        m_painter->setPen(pen);
        m_painter->setBrush(Qt::NoBrush);
        m_painter->drawPath(outline(rect, m_radius));
    }

    void strokeBorder(const QRect& rect, const QColor& color) const
    {
        if (!color.isValid())
            return;
        const auto style = static_cast<Qt::PenStyle>(getHintFromTheme(m_className, "borderStyle", Qt::SolidLine));
        stroke(rect, QPen(color, borderWidth(), style));
    }

    void drawImages(const QRect& rect) const
    {
        if (hasThemeImage(m_className))
            drawBgImages(m_painter, rect, m_className, m_option, m_args);
    }

    void drawFocusFrame(const QRect& rect) const
    {
        if (!(m_option.state & QStyle::State_HasFocus))
            return;
        if (const QColor color = getColorFromTheme(m_className, "focus"); color.isValid())
            stroke(shrunk(rect, 1), color);
    }

    QPainter* const m_painter;
    const QString& m_className;
    const QStyleOption& m_option;
    const KDrawBackGroundExArgs& m_args;
    const int m_roundFlags;
    const int m_radius;
};

} // namespace

void paintBackGround(QPainter* painter, const QRect& rect, const QString& className, const QStyleOption& option,
                     const KDrawBackGroundExArgs& args)
{
    BackgroundPainter(painter, className, option, args).paint(rect);
}

} // namespace PyraLiteUi::KDrawHelper
