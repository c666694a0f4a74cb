/*
 * Paints menu entries as widgets: a themed background with an icon column and a caption, and a
 * thin separator line. The setters store values that sizeHint and paintEvent read later.
 * margins(), className() and captionFont() settle the defaults for them, so measuring and painting
 * use the same font.
 */
#include "uikit/menus/action_widget.h"

#include "platform/ui/kuiopt.h"
#include "platform/ui/lite_style.h"
#include "uikit/draw/draw_helper.h"

#include <QMenu>
#include <QPainter>
#include <QStyleOption>
#include <QWidgetAction>

namespace KNarvBoxSpace {

namespace Draw = PyraLiteUi::KDrawHelper;

KActionWidget::KActionWidget(QWidget* parent)
    : QWidget(parent)
{
    // Makes Qt repaint on entering and leaving, without which the hover look would not follow the
    // mouse.
    setAttribute(Qt::WA_Hover);
    setAttribute(Qt::WA_TranslucentBackground);
}

void KActionWidget::setIcon(const QIcon& icon)
{
    m_icon = icon;
}

void KActionWidget::setText(const QString& text)
{
    m_text = text;
}

void KActionWidget::setTextCenter(bool center)
{
    m_textCenter = center;
}

void KActionWidget::setNoIconIndent(bool noIndent)
{
    m_noIconIndent = noIndent;
}

// Hides QWidget's function of the same name, which is not virtual: a call through a QWidget
// pointer sets Qt's own margins and leaves these alone.
void KActionWidget::setContentsMargins(const QMargins& margins)
{
    m_customMargins = margins;
}

int KActionWidget::spacing() const
{
    return px(6);
}

QSize KActionWidget::iconSize() const
{
    return px(16, 16);
}

QMargins KActionWidget::margins() const
{
    // Four zeros count as unset and give the scaled default. Custom margins are used as given,
    // without px().
    return m_customMargins.isNull() ? px(8, 4, 8, 4) : m_customMargins;
}

QString KActionWidget::className() const
{
    // A property that was never set reads as false, so an entry is clickable by default.
    return property("noClickable").toBool() ? QStringLiteral("KActionDisableWidget") : QStringLiteral("KActionWidget");
}

QFont KActionWidget::captionFont() const
{
    return Draw::getFontFromTheme(className(), "text", font());
}

QSize KActionWidget::sizeHint() const
{
    // The 80 holds the default margins, the icon and the gap.
    const int caption = QFontMetrics(captionFont()).horizontalAdvance(m_text);
    // Custom margins come on top of the 80: a caption 50 wide with 12 on either side gives 154 at
    // scale 1.
    return {m_customMargins.left() + px(80) + caption + m_customMargins.right(), px(30)};
}

bool KActionWidget::isActiveInMenu() const
{
    // Works only for a direct child of the menu; with another parent, or none, the entry never
    // counts as active.
    const auto* menu = qobject_cast<const QMenu*>(parentWidget());
    const auto* action = menu ? qobject_cast<const QWidgetAction*>(menu->activeAction()) : nullptr;
    return action && action->defaultWidget() == this;
}

void KActionWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    // The arrow keys move the active action without the mouse, so the hover state is added by
    // hand.
    if (isActiveInMenu())
        option.state |= QStyle::State_MouseOver;
    const QString className = this->className();
    Draw::drawBackGround(&painter, rect(), className, option);

    QRect content = rect().marginsRemoved(margins());
    QRect iconRect;
    int gap = spacing();
    // The icon rectangle gets no width and so fails the isEmpty() test below: even an icon that is
    // set is not drawn. The caption then starts 2 after the margin instead of 16 + 6 = 22.
    if (m_noIconIndent) {
        iconRect = QRect(content.topLeft(), QSize(0, content.height()));
        gap = px(2);
    } else {
        iconRect = kuiopt::cutRectLeft(content, iconSize().width());
    }
    iconRect = kuiopt::calcVCenterRect(iconRect, iconSize().height());
    // Called for its effect on content, which loses the gap; the strip itself is not needed.
    kuiopt::cutRectLeft(content, gap);

    if (!m_icon.isNull() && !iconRect.isEmpty())
        Draw::drawIcon(&painter, iconRect, m_icon, &option);
    if (!m_text.isEmpty()) {
        // Hides the mnemonic mark, so "&Open" reads "Open".
        const int flags = (m_textCenter ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter) | Qt::TextHideMnemonic;
        Draw::drawText(&painter, content, m_text, flags, captionFont(), className, option, Qt::ElideMiddle, "text");
    }
}

} // namespace KNarvBoxSpace

QSize KSeparatorActionWidget::sizeHint() const
{
    return px(186, 5);
}

void KSeparatorActionWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // One scaled pixel high and shifted 2 to the right; the widget's edge clips the far end.
    const QRect line = kuiopt::calcVCenterRect(rect().translated(2, 0), px(1));
    painter.fillRect(line, QColor(240, 240, 240));
}
