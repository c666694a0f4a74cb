/*
 * Paints an icon and a keyboard focus frame and nothing else. paintEvent() turns the button's
 * state into an icon mode, in which pressed wins over hovered, and drawIcon() draws the icon's
 * picture for that mode.
 */
#include "uikit/widgets/easy_flat_icon_button.h"

#include "platform/ui/lite_style.h"
#include "platform/ui/widgets/tool_tip_name.h"
#include "uikit/widgets/focus_frame.h"

#include <QPainter>
#include <QStyleOptionButton>

namespace {

constexpr char kRemovePressStyle[] = "removePressStyle";

} // namespace

KEasyFlatIconButton::KEasyFlatIconButton(QWidget* parent)
    : QAbstractButton(parent)
{
    // Makes Qt repaint the button when the mouse enters or leaves; the Active look depends on it.
    setAttribute(Qt::WA_Hover);
    zoreroz::nameByToolTip(this);
}

void KEasyFlatIconButton::paintEvent(QPaintEvent*)
{
    QStyleOptionButton option;
    option.initFrom(this);
    option.icon = icon();
    // The property is read on each paint. Where it is true, a held button falls through to the
    // hovered or normal mode below.
    if (isDown() && !property(kRemovePressStyle).toBool())
        option.state |= QStyle::State_Sunken;

    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QIcon::Mode mode = option.state & QStyle::State_Sunken      ? QIcon::Selected
                             : option.state & QStyle::State_MouseOver ? QIcon::Active
                                                                      : QIcon::Normal;
    drawIcon(&painter, option.rect, option.icon, mode);
    narvbox::drawKeyboardFocusFrame(&painter, option, option.rect, px(2));
}

void KEasyFlatIconButton::drawIcon(QPainter* painter, const QRect& rect, const QIcon& icon, QIcon::Mode mode)
{
    if (icon.isNull())
        return;
    if (qFuzzyCompare(KLiteStyle::dpi(), 1.0)) {
        icon.paint(painter, rect, Qt::AlignCenter, mode, QIcon::Off);
        return;
    }
    // Scaled up from a picture of the rectangle's size, as the icon's own scaling may leave it smaller.
    if (const QPixmap picture = icon.pixmap(rect.size(), mode, QIcon::Off); !picture.isNull())
        painter->drawPixmap(rect, picture);
}
