/*
 * Lays out and paints an icon with an optional caption, taking background, radius, font and
 * colours from the theme. sizeHint measures the content, calcIconTextRect centres a block of just
 * that size in the button and splits it, and paintEvent draws into the parts. The first two must
 * count margins and spacing alike, or the caption would no longer fit its rectangle. paintEvent
 * reaches option, layout, text and icon through virtual methods, so a subclass can replace one
 * step and keep the rest.
 */
#include "uikit/widgets/icon_button.h"

#include "platform/ui/lite_style.h"
#include "platform/ui/widgets/tool_tip_name.h"
#include "uikit/draw/draw_helper.h"
#include "uikit/widgets/focus_frame.h"

#include <QPainter>
#include <QStyleOptionButton>

namespace Draw = PyraLiteUi::KDrawHelper;

namespace {

constexpr char kThemeClassName[] = "themeClassName";

} // namespace

KIconButton::KIconButton(QWidget* parent)
    : QAbstractButton(parent)
    , m_roundFlags(Draw::RoundAll)
{
    setAttribute(Qt::WA_Hover);
    setContentsMargins(px(0, 0, 0, 0));
    zoreroz::nameByToolTip(this);
}

void KIconButton::setForcePressed(bool pressed)
{
    m_forcePressed = pressed;
    update();
}

QFont KIconButton::themeFont() const
{
    return Draw::getFontFromTheme(className(), ::KDrawHelper::Prop_Text, QFont());
}

// Falls back to the class name when the property is unset or names a class that the theme lacks.
QString KIconButton::themeClassName() const
{
    const QString named = property(kThemeClassName).toString();
    return !named.isEmpty() && Draw::hasThemeClass(named) ? named : className();
}

void KIconButton::initStyleOption(QStyleOptionButton* option) const
{
    option->initFrom(this);
    option->text = text();
    option->icon = icon();
    option->iconSize = iconSize();
    // Checked comes first, so a checked button shows neither a press nor a forced press.
    if (isChecked())
        option->state |= QStyle::State_Selected;
    else if (isDown() || m_forcePressed)
        option->state |= QStyle::State_Sunken;
}

QSize KIconButton::sizeHint() const
{
    const QMargins m = contentsMargins();
    const QSize icon = iconSize();
    if (text().isEmpty())
        return icon.grownBy(m);
    const QSize textSize = QFontMetrics(themeFont()).size(Qt::TextShowMnemonic, text());
    // With a 16 by 16 icon, a 40 by 14 text, spacing 4 and no margins, the result is 60 by 16 side
    // by side and 40 by 34 with the icon on top.
    if (m_iconPosition == IconLeft || m_iconPosition == IconRight) {
        return {m_spacing + icon.width() + textSize.width() + m.left() + m.right(),
                std::max(icon.height(), textSize.height()) + m.top() + m.bottom()};
    }
    return {std::max(textSize.width(), icon.width()) + m.left() + m.right(),
            m_spacing + icon.height() + textSize.height() + m.top() + m.bottom()};
}

void KIconButton::calcIconTextRect(QRect& iconRect, QRect& textRect, QRect& backgroundRect) const
{
    QRect content({}, sizeHint());
    content.moveCenter(rect().center());
    backgroundRect = rect();
    if (text().isEmpty()) {
        // This still includes the margins; drawIcon centres the icon in it.
        iconRect = content;
        textRect = QRect();
        return;
    }

    content = content.marginsRemoved(contentsMargins());
    const QSize icon = iconSize();
    switch (m_iconPosition) {
    case IconLeft:
        iconRect = QRect(content.topLeft(), icon);
        // The corners are inclusive pixels. In content 60 wide with a 16-wide icon and spacing 4,
        // the icon takes 0 to 15 and the text 20 to 59.
        textRect = QRect(QPoint(iconRect.x() + iconRect.width() + m_spacing, content.top()), content.bottomRight());
        break;
    case IconRight:
        // In the same content the text ends at 59 - 4 - 16 = 39 and the icon starts at 39 + 1 + 4
        // = 44.
        textRect = QRect(content.topLeft(), QPoint(content.right() - m_spacing - icon.width(), content.bottom()));
        iconRect = QRect(QPoint(textRect.right() + 1 + m_spacing, textRect.top()), content.bottomRight());
        break;
    default:
        iconRect = QRect(content.left(), content.top(), content.width(), icon.height());
        textRect = QRect(QPoint(content.left(), iconRect.y() + iconRect.height() + m_spacing), content.bottomRight());
        break;
    }
}

void KIconButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);

    QRect iconRect;
    QRect textRect;
    QRect backgroundRect;
    calcIconTextRect(iconRect, textRect, backgroundRect);

    // The painter scales the theme's 96-dpi radius itself.
    const int radius = Draw::getHintFromTheme(className(), ::KDrawHelper::Prop_BorderRadius, 0);
    painter.setRenderHint(QPainter::Antialiasing, px(radius) != 0);
    Draw::drawBackGround(&painter, backgroundRect, className(), option,
                         {.roundFlags = m_roundFlags, .borderRadius = radius});
    painter.setRenderHint(QPainter::Antialiasing, false);

    if (!option.text.isEmpty())
        drawText(&painter, option, textRect);
    if (!option.icon.isNull())
        drawIcon(&painter, option, iconRect);
    // Unlike drawBackGround, the focus frame takes a radius that is already scaled, hence px.
    narvbox::drawKeyboardFocusFrame(&painter, option, backgroundRect, px(radius));
}

void KIconButton::drawText(QPainter* painter, const QStyleOptionButton& option, const QRect& textRect) const
{
    // The text keeps to the side away from the icon, so any slack falls between the two.
    const int alignment = m_iconPosition == IconLeft    ? Qt::AlignRight
                          : m_iconPosition == IconRight ? Qt::AlignLeft
                                                        : Qt::AlignHCenter;
    Draw::drawText(painter, textRect, option.text, alignment | Qt::AlignVCenter, themeFont(), themeClassName(), option,
                   Qt::ElideNone);
}

void KIconButton::drawIcon(QPainter* painter, const QStyleOptionButton& option, const QRect& iconRect) const
{
    QRect centred({}, iconSize());
    centred.moveCenter(iconRect.center());
    Draw::drawIcon(painter, centred, option.icon, &option);
}
