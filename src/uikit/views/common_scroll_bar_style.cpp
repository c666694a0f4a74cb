/*
 * Lays out and paints scroll bars that consist of a groove and a rounded thumb. thumbLength()
 * derives the length from the list around the bar, subControlRect() turns it and the slider
 * position into rectangles, and drawComplexControl() paints from the same rectangles, so the thumb
 * is seen where the mouse finds it. Colours and thickness are settled in the constructor. Requests
 * about other controls go on to the base style.
 */
#include "uikit/views/common_scroll_bar_style.h"

#include "platform/ui/lite_style.h"
#include "uikit/draw/draw_helper.h"
#include "uikit/views/common_list_view.h"

#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionSlider>

namespace {

const QString themeClass = QStringLiteral("KStartPageScrollBar");

/// Beyond this range the thumb cannot tell positions apart anyway.
constexpr int hugeRange = 1 << 30;

// Climbs from the widget itself, since a bar need not be a direct child of its list. Gives null
// for a null widget or a bar outside such a list.
const NarvBoxCommomListView* listOf(const QWidget* widget)
{
    for (; widget; widget = widget->parentWidget()) {
        if (const auto* list = qobject_cast<const NarvBoxCommomListView*>(widget))
            return list;
    }
    return nullptr;
}

} // namespace

NarvBoxCommonScrollBarStyle::NarvBoxCommonScrollBarStyle(QStyle* base, int width)
    : QProxyStyle(base)
    , m_width(px(width))
{
    namespace Draw = PyraLiteUi::KDrawHelper;
    // The theme is asked only here, so a style keeps the colours it was made with. Without the
    // theme class the thumb is black at about 15, 30 and 45 percent opacity.
    if (Draw::hasThemeClass(themeClass)) {
        m_normalColor = Draw::getColorFromTheme(themeClass, "content");
        m_hoverColor = Draw::getColorFromTheme(themeClass, "content-hover");
        m_pressedColor = Draw::getColorFromTheme(themeClass, "content-down");
    } else {
        m_normalColor = QColor(0, 0, 0, 38);
        m_hoverColor = QColor(0, 0, 0, 76);
        m_pressedColor = QColor(0, 0, 0, 114);
    }
}

// Filling with a transparent colour changes no pixel, so whatever lies beneath the bar stays
// visible.
void NarvBoxCommonScrollBarStyle::setTransparentBackground()
{
    m_backgroundColor = Qt::transparent;
}

// Starts from two thirds of the bar and divides by how many whole times the contents exceed it. A
// bar of 300 over contents of 900 gives 200 / 3 = 66; contents of 500 give the ratio 1 and leave
// 200. Without a list the two thirds stand, subject to the same limits. With nothing to scroll the
// thumb fills the bar.
int NarvBoxCommonScrollBarStyle::thumbLength(const QStyleOptionSlider& option, int length, const QWidget* widget) const
{
    if (option.maximum == option.minimum)
        return length;
    // Widened before subtracting, because the distance between two int limits may not fit an int.
    const qint64 range = qint64(option.maximum) - option.minimum;
    int thumb = 2 * length / 3;
    // The check for a length of at least 1 keeps the division below from dividing by zero.
    if (const NarvBoxCommomListView* list = listOf(widget); list && list->contentsSize().isValid() && length >= 1) {
        const QSize contents = list->contentsSize();
        const int ratio = (option.orientation == Qt::Vertical ? contents.height() : contents.width()) / length;
        if (ratio > 0)
            thumb /= ratio;
    }
    const int minimum = proxy()->pixelMetric(PM_ScrollBarSliderMin, &option, widget);
    if (thumb < minimum || range >= hugeRange)
        thumb = minimum;
    // The minimum may exceed a very short bar, so the bar's length has the last word.
    return qMin(length, thumb);
}

QRect NarvBoxCommonScrollBarStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                                  SubControl part, const QWidget* widget) const
{
    const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_ScrollBar || !slider)
        return QProxyStyle::subControlRect(control, option, part, widget);

    const bool vertical = slider->orientation == Qt::Vertical;
    const QRect bar = slider->rect;
    const int length = vertical ? bar.height() : bar.width();
    const int thumb = thumbLength(*slider, length, widget);
    // The thumb's start runs from 0 to length - thumb, so its end never leaves the bar. With a
    // length of 300, a thumb of 66 and a position halfway through the range, it starts at 117, and
    // 117 remain behind it.
    const int start = sliderPositionFromValue(slider->minimum, slider->maximum, slider->sliderPosition, length - thumb,
                                              slider->upsideDown);
    // A piece of the length, from \a from on and \a size long, across the whole thickness.
    const auto along = [&](int from, int size) {
        return (vertical ? QRect(0, from, bar.width(), size) : QRect(from, 0, size, bar.height()))
            .translated(bar.topLeft());
    };
    switch (part) {
    case SC_ScrollBarSubPage:
        return along(0, start);
    case SC_ScrollBarAddPage:
        return along(start + thumb, length - start - thumb);
    case SC_ScrollBarSlider:
        return along(start, thumb);
    case SC_ScrollBarGroove:
        return bar;
    default: // no arrow buttons: the whole length is groove
        return {};
    }
}

void NarvBoxCommonScrollBarStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                                     QPainter* painter, const QWidget* widget) const
{
    const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_ScrollBar || !slider)
        return QProxyStyle::drawComplexControl(control, option, painter, widget);

    painter->fillRect(slider->rect, m_backgroundColor);
    // A disabled bar shows its background and no thumb.
    if (!(slider->state & State_Enabled) || !(slider->subControls & SC_ScrollBarSlider))
        return;

    // The thumb's rectangle loses its ends, and round caps as long as half the thickness take their place.
    QRect thumb = subControlRect(CC_ScrollBar, slider, SC_ScrollBarSlider, widget);
    const bool vertical = slider->orientation == Qt::Vertical;
    // For a bar 6 thick and a thumb from 117 to 182, the inset is 3: the body covers 120 to 179,
    // the caps 117 to 119 and 180 to 182. Together they fill exactly the thumb's rectangle,
    // provided that the bar is as thick as m_width.
    const int inset = qRound((vertical ? thumb.width() : thumb.height()) * 0.5);
    thumb = vertical ? thumb.adjusted(0, inset, 0, -inset) : thumb.adjusted(inset, 0, -inset, 0);
    // Pressed goes before hovered, as both states can be set at once. The hover state relies on
    // the attribute that polish() sets.
    const QColor color = slider->state & State_Sunken      ? m_pressedColor
                         : slider->state & State_MouseOver ? m_hoverColor
                                                           : m_normalColor;
    painter->fillRect(thumb, color);

    namespace Draw = PyraLiteUi::KDrawHelper;
    const int cap = m_width / 2;
    const QRect head = vertical ? QRect(thumb.left(), thumb.top() - cap, thumb.width(), cap)
                                : QRect(thumb.left() - cap, thumb.top(), cap, thumb.height());
    const QRect tail = vertical ? QRect(thumb.left(), thumb.bottom() + 1, thumb.width(), cap)
                                : QRect(thumb.right() + 1, thumb.top(), cap, thumb.height());
    const int headCorners =
        vertical ? Draw::RoundTopLeft | Draw::RoundTopRight : Draw::RoundTopLeft | Draw::RoundBottomLeft;
    const int tailCorners =
        vertical ? Draw::RoundBottomLeft | Draw::RoundBottomRight : Draw::RoundTopRight | Draw::RoundBottomRight;

    // The painter belongs to the caller, so its hint, pen and brush are put back afterwards.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(color);
    painter->drawPath(Draw::getBoundPath(head, cap, headCorners));
    painter->drawPath(Draw::getBoundPath(tail, cap, tailCorners));
    painter->restore();
}

int NarvBoxCommonScrollBarStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                                             const QWidget* widget) const
{
    switch (metric) {
    case PM_ScrollBarExtent:
        return px(2);
    case PM_ScrollBarSliderMin:
        // The least thumb length, which thumbLength() asks for through proxy(), so that a style
        // wrapped round this one can change it.
        return px(30);
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

// Fixes the thickness at m_width whatever extent was passed in, and leaves the length alone. The
// bar's size hint comes through here, and with it the width that the list uses to place its
// overlay bar.
QSize NarvBoxCommonScrollBarStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                                    const QWidget* widget) const
{
    const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (type != CT_ScrollBar || !slider)
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    return slider->orientation == Qt::Vertical ? QSize(m_width, size.height()) : QSize(size.width(), m_width);
}

int NarvBoxCommonScrollBarStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                                           QStyleHintReturn* returnData) const
{
    if (hint == SH_ScrollBar_ContextMenu)
        return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void NarvBoxCommonScrollBarStyle::polish(QWidget* widget)
{
    QProxyStyle::polish(widget);
    // The thumb takes its hover colour while the mouse is over the bar, which then has to be repainted.
    if (qobject_cast<QScrollBar*>(widget))
        widget->setAttribute(Qt::WA_Hover);
}
