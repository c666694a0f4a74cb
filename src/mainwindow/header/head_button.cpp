#include "mainwindow/header/head_button.h"

#include "platform/ui/lite_style.h"
#include "uikit/draw/draw_helper.h"

#include <QPainter>
#include <QStyleOptionButton>

namespace Draw = PyraLiteUi::KDrawHelper;

namespace {

constexpr double kPressedHoverProgress = 0.2;
constexpr double kHoverProgress = 0.1;
constexpr int kDefaultRadius = 2;

} // namespace

NarbBoxHeadButton::NarbBoxHeadButton(QWidget* parent)
    : QAbstractButton(parent)
{
    setAttribute(Qt::WA_Hover);
}

void NarbBoxHeadButton::enterEvent(QEvent* event)
{
    QAbstractButton::enterEvent(event);
    emit mouseHovered();
}

void NarbBoxHeadButton::leaveEvent(QEvent* event)
{
    QAbstractButton::leaveEvent(event);
    emit mouseLeave();
}

void NarbBoxHeadButton::paintEvent(QPaintEvent*)
{
    const QString themeClass = metaObject()->className();
    QStyleOptionButton option;
    option.initFrom(this);
    Draw::KDrawBackGroundExArgs args;
    if (isDown()) {
        option.state |= QStyle::State_Sunken;
        args.hoverProgress = kPressedHoverProgress;
    }
    if (underMouse())
        args.hoverProgress = kHoverProgress;

    // The helper scales the radius itself.
    const int radius = Draw::getHintFromTheme(themeClass, "borderRadius", kDefaultRadius);
    args.roundFlags = Draw::RoundAll;
    args.borderRadius = radius;

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, radius > 0);
    Draw::drawBackGround(&painter, rect(), themeClass, option, args);
    painter.setRenderHint(QPainter::Antialiasing, false);

    if (text().isEmpty())
        return;
    painter.setPen(Draw::getColorFromTheme(themeClass, "button-text", QColor("#FFFFFF")));
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignCenter, text());
}
