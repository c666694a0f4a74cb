/*
 * Draws one navigation tab and turns mouse, keyboard and screen reader input into signals that
 * carry its id. The setters store a value and ask for a repaint; paintEvent() then takes all
 * positions from calcRects(), which works them out afresh from the size, text and counts. The tab
 * never selects itself: it emits tabClicked and tabReleased, and its owner answers with
 * setSelected().
 */
#include "mainwindow/navigation/navigation_tab.h"

#include "core/helpers/tabs.h"
#include "platform/ui/kuiopt.h"
#include "platform/ui/lite_style.h"
#include "uikit/draw/draw_helper.h"
#include "uikit/widgets/focus_frame.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

namespace Draw = PyraLiteUi::KDrawHelper;

namespace {

// These sizes are unscaled; each goes through px() where it is used.
constexpr int kTabHeight = 55;
constexpr int kIconSize = 26;
constexpr int kBadgeHeight = 16;
constexpr int kBadgePadding = 5;
constexpr int kBadgeMaxWidth = 28;
constexpr int kDotSize = 8;
constexpr quint64 kLargestShownCount = 99;

// Decides between the number badge and the dot for an unread count.
bool showsNumber(Tab tabId)
{
    return tabId == Tab::MsgChannel;
}

} // namespace

NarvBoxNavigationTab::NarvBoxNavigationTab(Tab tabId, const QString& text, const QIcon& icon, QWidget* parent)
    : QWidget(parent)
    , m_icon(icon)
    , m_text(text)
    , m_tabId(tabId)
{
    // Makes Qt repaint when the pointer enters or leaves, so that the hover state reaches the
    // drawing.
    setAttribute(Qt::WA_Hover);
    setFixedHeight(px(kTabHeight));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(text);
    // Measured in the theme's font, the one paintEvent() draws with; the widget's own font could
    // give another width.
    const QFont font = Draw::getFontFromTheme(themeClass(), "text", this->font());
    setMinimumWidth(QFontMetrics(font).horizontalAdvance(text));
}

// m_selected must be set before the accessibility event goes out: the event says only that the
// selected state changed, and a screen reader then asks for the new value.
void NarvBoxNavigationTab::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    update();
    QAccessible::State changed;
    changed.selected = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

bool NarvBoxNavigationTab::setUnreadCount(quint64 count)
{
    if (count == m_unreadCount)
        return false;
    m_unreadCount = count;
    update();
    return true;
}

bool NarvBoxNavigationTab::setUnreadPoint(quint64 point)
{
    if (point == m_unreadPoint)
        return false;
    m_unreadPoint = point;
    update();
    return true;
}

void NarvBoxNavigationTab::setNew(bool isNew)
{
    m_new = isNew;
    update();
}

QString NarvBoxNavigationTab::badgeText() const
{
    return m_unreadCount > kLargestShownCount ? QStringLiteral("99+") : QString::number(m_unreadCount);
}

// At most one of badge and dot is set, and the badge wins, even on a tab marked new. The one left
// out stays a default QRect, which is invalid, and paintEvent() relies on that.
NarvBoxNavigationTab::Rects NarvBoxNavigationTab::calcRects() const
{
    Rects rects;
    QRect content = rect().marginsRemoved(px(13, 6, 13, 6));
    rects.icon = kuiopt::cutRectTop(content, px(kIconSize, kIconSize));

    const QRect textArea = content.marginsRemoved(px(1, 4, 1, 0));
    const QFont font = Draw::getFontFromTheme(themeClass(), "text", this->font());
    rects.text = kuiopt::calcCenterRect(textArea, QFontMetrics(font).size(Qt::TextSingleLine, m_text));
    // Widens the box by the same amount on both sides, so the centred text keeps its place.
    if (m_tabId == Tab::CloudMgr)
        rects.text.adjust(-px(6), 0, px(6), 0);

    if (showsNumber(m_tabId) && m_unreadCount > 0) {
        const QFont badgeFont = Draw::getFontFromTheme(themeClass(), "text-msg", this->font());
        // The text's width plus 5 on each side, but never more than 28 before scaling.
        const int width = std::min(QFontMetrics(badgeFont).horizontalAdvance(badgeText()) + 2 * px(kBadgePadding),
                                   px(kBadgeMaxWidth));
        rects.badge = QRect(0, 0, width, px(kBadgeHeight));
        // Two digits or more are pinned to the tab's right edge, so a wider badge grows to the
        // left and stays inside. A single digit, such as 7, starts 16 to the right of the icon's
        // left edge and 2 above its top.
        if (m_unreadCount >= 10)
            rects.badge.moveTopRight(QPoint(rect().right(), rect().top() + px(2)));
        else
            rects.badge.moveTopLeft(rects.icon.topLeft() + QPoint(px(16), -px(2)));
        return rects;
    }
    // The message tab gets here only with a count of 0, so its point decides. For the other tabs
    // the count decides and the point is ignored.
    const bool marked = showsNumber(m_tabId) ? m_unreadPoint > 0 : m_unreadCount > 0;
    if (marked || m_new) {
        // Before scaling, a tab 55 high leaves a strip 11 high (55 - 4 - 40). The dot of 8 is
        // centred in the first 16 of its width.
        const QRect region = rect().adjusted(px(30), px(4), -px(14), -px(40));
        rects.dot =
            kuiopt::calcCenterRect(QRect(region.left(), region.top(), px(16), region.height()), px(kDotSize, kDotSize));
    }
    return rects;
}

void NarvBoxNavigationTab::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (m_tabId != Tab::None)
        emit tabClicked(m_tabId);
    update();
}

void NarvBoxNavigationTab::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_tabId != Tab::None)
        emit tabReleased(m_tabId);
}

// The base class handles a double click by calling mousePressEvent(), so a left double click emits
// tabDoubleClicked and then tabClicked once more.
void NarvBoxNavigationTab::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (m_tabId != Tab::None)
        emit tabDoubleClicked(m_tabId);
    QWidget::mouseDoubleClickEvent(event);
}

// A held key counts once, as its repeats go to the base class with the other keys.
void NarvBoxNavigationTab::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const bool activates = key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
    if (!activates || event->isAutoRepeat() || m_tabId == Tab::None) {
        QWidget::keyPressEvent(event);
        return;
    }
    activate();
}

// The order matters for a tab used as a push button: the click highlights it, and the release
// clears that and triggers it.
void NarvBoxNavigationTab::activate()
{
    if (m_tabId == Tab::None)
        return;
    emit tabClicked(m_tabId);
    emit tabReleased(m_tabId);
}

void NarvBoxNavigationTab::paintEvent(QPaintEvent*)
{
    QStyleOption option;
    option.initFrom(this);
    if (m_selected)
        option.state |= QStyle::State_Sunken | QStyle::State_Selected;

    QPainter painter(this);
    const int radius = px(Draw::getHintFromTheme(themeClass(), "borderRadius", 6));
    painter.setRenderHint(QPainter::Antialiasing, radius > 0);
    Draw::KDrawBackGroundExArgs args;
    args.roundFlags = Draw::RoundAll;
    args.borderRadius = radius;
    Draw::drawBackGround(&painter, rect(), themeClass(), option, args);
    narvbox::drawKeyboardFocusFrame(&painter, option, rect(), radius);
    painter.setRenderHint(QPainter::Antialiasing, false);

    const Rects rects = calcRects();
    // Without text the icon keeps its size but moves to the middle of the whole tab.
    if (m_text.isEmpty()) {
        Draw::drawIcon(&painter, kuiopt::calcCenterRect(rect(), rects.icon.size()), m_icon, &option);
    } else {
        Draw::drawIcon(&painter, rects.icon, m_icon, &option);
        const QFont font = Draw::getFontFromTheme(themeClass(), "text", this->font());
        Draw::drawText(&painter, rects.text, m_text, Qt::AlignCenter, font, themeClass(), option, Qt::ElideNone);
    }

    const QRect mark = rects.badge.isValid() ? rects.badge : rects.dot;
    if (!mark.isValid())
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    // Half the height as radius makes the dot a circle and gives the badge round ends: 16 high
    // gives 8.
    painter.fillPath(Draw::getBoundPath(mark, mark.height() / 2, Draw::RoundAll),
                     Draw::getColorFromTheme(themeClass(), "background-msg", Qt::red));
    if (rects.badge.isValid()) {
        // A fresh option, without the selected state added above, so selecting the tab does not
        // restyle the number.
        QStyleOption plain;
        plain.initFrom(this);
        Draw::drawText(&painter, rects.badge, badgeText(), Qt::AlignCenter,
                       Draw::getFontFromTheme(themeClass(), "text-msg", font()), themeClass(), plain, Qt::ElideNone,
                       "text-msg");
    }
}
