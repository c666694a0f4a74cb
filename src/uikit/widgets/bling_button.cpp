/*
 * Paints a push button wholly from theme values. Each paint settles the theme class, reads font
 * and corner radius by it, and then draws background, focus frame and text in that order, so that
 * the text lies on top. One style option carries the button's state to all three.
 */
#include "uikit/widgets/bling_button.h"

#include "platform/ui/lite_style.h"
#include "uikit/draw/draw_helper.h"
#include "uikit/widgets/focus_frame.h"

#include <QPainter>
#include <QStyleOptionButton>

namespace Draw = PyraLiteUi::KDrawHelper;

KBlingBlingButton::KBlingBlingButton(QWidget* parent)
    : QPushButton(parent)
{
}

void KBlingBlingButton::setStyleName(const QString& name)
{
    m_styleName = name;
    update();
}

QString KBlingBlingButton::themeClass() const
{
    // metaObject() is virtual, so a subclass with its own Q_OBJECT is themed by its own name.
    return m_styleName.isEmpty() ? QString(metaObject()->className()) : m_styleName;
}

void KBlingBlingButton::paintEvent(QPaintEvent*)
{
    QStyleOptionButton option;
    initStyleOption(&option);
    if (isDown())
        option.state |= QStyle::State_Sunken;
    if (isChecked())
        option.state |= QStyle::State_On;

    const QString themeClass = this->themeClass();
    const QFont font = Draw::getFontFromTheme(themeClass, "text", this->font());
    const int radius = px(Draw::getHintFromTheme(themeClass, "borderRadius", 0));

    QPainter painter(this);
    // Square corners need no smoothing, so it is on only for a radius other than 0.
    painter.setRenderHint(QPainter::Antialiasing, radius != 0);
    Draw::KDrawBackGroundExArgs args;
    args.roundFlags = Draw::RoundAll;
    args.borderRadius = radius;
    Draw::drawBackGround(&painter, rect(), themeClass, option, args);
    narvbox::drawKeyboardFocusFrame(&painter, option, rect(), radius);
    painter.setRenderHint(QPainter::Antialiasing, false);
    Draw::drawText(&painter, rect(), text(), Qt::AlignCenter, font, themeClass, option, Qt::ElideNone);
}
