#include "mainwindow/dialogs/bling_button.h"

#include "uikit/draw/draw_helper.h"

#include <QPainter>
#include <QStyleOptionButton>

namespace Draw = PyraLiteUi::KDrawHelper;

KBlingBlingButton::KBlingBlingButton(QWidget* parent)
    : QPushButton(parent)
{
    setCursor(Qt::PointingHandCursor);
}

void KBlingBlingButton::setStyleName(const QString& styleName)
{
    m_styleName = styleName;
    update();
}

QString KBlingBlingButton::themeClass() const
{
    return m_styleName.isEmpty() ? QString(metaObject()->className()) : m_styleName;
}

void KBlingBlingButton::paintEvent(QPaintEvent*)
{
    QStyleOptionButton option;
    option.initFrom(this);
    if (isDown())
        option.state |= QStyle::State_Sunken;
    if (isChecked())
        option.state |= QStyle::State_On;

    const QString theme = themeClass();
    const QFont textFont = Draw::getFontFromTheme(theme, "text", QFont());
    // The helper scales the radius itself.
    const int radius = Draw::getHintFromTheme(theme, "borderRadius", 0);

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, radius != 0);
    Draw::KDrawBackGroundExArgs args;
    args.roundFlags = Draw::RoundAll;
    args.borderRadius = radius;
    Draw::drawBackGround(&painter, rect(), theme, option, args);
    painter.setRenderHint(QPainter::Antialiasing, false);
    Draw::drawText(&painter, rect(), text(), Qt::AlignCenter, textFont, theme, option, Qt::ElideNone, "text");
}
