/*
 * Paints a button by hand from per-state colours, an icon and a text. paintEvent() has
 * calcIconTextRect() divide the space and paintState() choose the colours, then draws background,
 * border, text, icon and focus frame from bottom to top. Painting and resizing both measure the
 * text and pass the verdict to keepWholeText(), which lends the tooltip to a text that does not
 * fit. sizeHint() also sets the size of the content block inside the button, so a change to it
 * moves icon and text as well.
 */
#include "uikit/widgets/flat_button.h"

#include "platform/ui/kuiopt.h"
#include "platform/ui/lite_style.h"
#include "platform/ui/widgets/tool_tip_name.h"
#include "uikit/draw/draw_helper.h"
#include "uikit/widgets/focus_frame.h"

#include <QPainter>
#include <QStyleOptionButton>

#include <cmath>

namespace {

constexpr char kTextFamily[] = "Microsoft YaHei UI";
constexpr int kOpaque = 255;

} // namespace

NarvBoxFlatButton::NarvBoxFlatButton(QWidget* parent)
    : QAbstractButton(parent)
    , m_borderWidth(px(1))
    , m_spacing(px(6))
{
    setAttribute(Qt::WA_Hover);
    setContentsMargins(0, 0, 0, 0);
    zoreroz::nameByToolTip(this);
}

// The member pointer picks the text, border or background colour, so one body serves all three
// setters.
void NarvBoxFlatButton::setColors(QColor Colors::*part, const QColor& normal, const QColor& hover,
                                  const QColor& pressed, const QColor& disabled)
{
    m_colors[Normal].*part = normal;
    // Writing one part creates the state's entry, and its other parts start out invalid. After
    // setTextColors() with a hover colour alone, Hover has a text colour but no background, and a
    // hovered button is painted without one until setBackgroundColors() gives it. A state with no
    // entry at all is painted as Normal.
    for (const auto& [state, color] : {std::pair{Hover, hover}, {Pressed, pressed}, {Disabled, disabled}}) {
        if (color.isValid())
            m_colors[state].*part = color;
    }
}

void NarvBoxFlatButton::setBackgroundColors(const QColor& normal, const QColor& hover, const QColor& pressed,
                                            const QColor& disabled)
{
    setColors(&Colors::background, normal, hover, pressed, disabled);
}

void NarvBoxFlatButton::setBorderColors(const QColor& normal, const QColor& hover, const QColor& pressed,
                                        const QColor& disabled)
{
    setColors(&Colors::border, normal, hover, pressed, disabled);
}

void NarvBoxFlatButton::setTextColors(const QColor& normal, const QColor& hover, const QColor& pressed,
                                      const QColor& disabled)
{
    setColors(&Colors::text, normal, hover, pressed, disabled);
}

void NarvBoxFlatButton::setBorderStyle(BorderStyle style)
{
    m_borderStyle = style;
    update();
}

void NarvBoxFlatButton::setIconPixmaps(const QPixmap& normal, const QPixmap& hover, const QPixmap& pressed)
{
    // Built afresh, so that no picture of the former icon stays behind in a mode.
    QIcon icon;
    icon.addPixmap(normal, QIcon::Normal, QIcon::Off);
    icon.addPixmap(hover, QIcon::Active, QIcon::Off);
    icon.addPixmap(pressed, QIcon::Selected, QIcon::Off);
    setIcon(icon);
}

QSize NarvBoxFlatButton::sizeHint() const
{
    const QMargins m = contentsMargins();
    const QSize icon = iconSize();
    if (text().isEmpty())
        return icon.grownBy(m);
    const QSize textSize = fontMetrics().size(Qt::TextShowMnemonic, text());
    // The gap parts icon and text, so it counts only when there are both. With a text of 40 by 14,
    // an icon of 16 by 16, a spacing of 6 and no margins, IconLeft gives 62 by 16 and IconTop 40
    // by 36.
    const int gap = textSize.width() != 0 && !this->icon().isNull() ? m_spacing : 0;
    switch (m_iconPosition) {
    case IconLeft:
    case IconRight:
        return {textSize.width() + icon.width() + m.left() + m.right() + gap,
                std::max(icon.height(), textSize.height()) + m.top() + m.bottom()};
    case IconTop:
        return {std::max(icon.width(), textSize.width()) + m.left() + m.right(),
                textSize.height() + icon.height() + m.top() + m.bottom() + gap};
    default:
        return QWidget::sizeHint();
    }
}

NarvBoxFlatButton::State NarvBoxFlatButton::paintState(const QStyleOption& option) const
{
    State state = Disabled;
    if (option.state & QStyle::State_Enabled) {
        state = option.state & QStyle::State_Sunken ? Pressed : option.state & QStyle::State_MouseOver ? Hover : Normal;
    }
    // m_colors starts with a Normal entry and no code removes entries, so the result is always a
    // key that at() in colors() finds; at() would throw on a missing one.
    return m_colors.contains(state) ? state : Normal;
}

void NarvBoxFlatButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionButton option;
    option.initFrom(this);
    // initFrom() takes over what every widget has, such as enabled and hovered, but does not know
    // that a button is held down.
    if (isDown())
        option.state |= QStyle::State_Sunken;

    // Both start out null, and calcIconTextRect() fills in only what it has a place for.
    // drawText() and drawIcon() skip a null rectangle.
    QRect iconRect;
    QRect textRect;
    calcIconTextRect(iconRect, textRect);
    const State state = paintState(option);

    if (const QColor background = colors(state).background; background.isValid()) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, m_borderRadius != 0);
        painter.setPen(Qt::transparent);
        painter.setBrush(background);
        painter.drawRoundedRect(rect(), m_borderRadius, m_borderRadius, Qt::AbsoluteSize);
        painter.restore();
    }
    // Has to follow the background and precede the text: a RoundedFrame covers the whole button
    // and lays the background again inside the frame.
    drawBorder(&painter, state);
    drawText(&painter, textRect, state);
    drawIcon(&painter, iconRect, &option, state);
    narvbox::drawKeyboardFocusFrame(&painter, option, rect(), m_borderRadius);
}

void NarvBoxFlatButton::calcIconTextRect(QRect& iconRect, QRect& textRect) const
{
    // The content block has the size of sizeHint(), which may exceed the button. The icon is cut
    // from area, the part inside the button, while the text keeps its place in the full block and
    // is limited later by textRoom().
    QRect content = m_contentAlignment == ContentAtLeft ? QRect(0, 0, sizeHint().width(), height())
                                                        : kuiopt::calcCenterRect(rect(), sizeHint());
    QRect area = rect() & content;
    if (text().isEmpty()) {
        iconRect = area;
        return;
    }
    if (icon().isNull() || iconSize().isNull()) {
        textRect = content;
        return;
    }

    content = content.marginsRemoved(contentsMargins());
    area = area.marginsRemoved(contentsMargins());
    switch (m_iconPosition) {
    case IconLeft:
        // Each cut takes its piece off area. The first yields the icon's place, the second drops
        // the gap, and the text starts where area then starts: at 22 for an area from 0, an icon
        // 16 wide and a spacing of 6.
        iconRect = kuiopt::cutRectLeft(area, iconSize());
        kuiopt::cutRectLeft(area, m_spacing);
        content.setLeft(area.left());
        break;
    case IconRight:
        iconRect = kuiopt::cutRectRight(area, iconSize());
        kuiopt::cutRectRight(area, m_spacing);
        content.setRight(area.right());
        break;
    case IconTop:
        iconRect = kuiopt::cutRectTop(area, iconSize());
        kuiopt::cutRectTop(area, m_spacing);
        content.setTop(area.top());
        break;
    default:
        return;
    }
    textRect = content;
}

void NarvBoxFlatButton::drawBorder(QPainter* painter, State state) const
{
    const QColor border = colors(state).border;
    if (!border.isValid() || m_borderStyle == NoBorder)
        return;

    if (m_borderStyle == BottomLine) {
        const QRect r = rect();
        const double s = KLiteStyle::dpiScaled(1.0);
        const auto whole = [](double value) { return static_cast<int>(std::trunc(value)); };
        // Both corner points belong to the rectangle. In a button of 100 by 30 with a border width
        // of 1 at scale 1, the line runs from x = 2 to 97 at y = 29, one pixel high; a border
        // width of 2 makes it two pixels high.
        painter->fillRect(QRect(QPoint(whole(r.left() + m_borderWidth + s), whole(r.bottom() - m_borderWidth + s)),
                                QPoint(whole(r.right() - m_borderWidth - s), r.bottom())),
                          border);
        return;
    }
    if (m_borderStyle != RoundedFrame)
        return;

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::transparent);
    // The frame is not stroked: the full shape is filled in the border colour and the background
    // is laid over its inside. Only a valid background leaves a frame to be seen.
    painter->setBrush(border);
    painter->drawRoundedRect(rect(), m_borderRadius, m_borderRadius);
    if (const QColor background = colors(state).background; background.isValid()) {
        const QRect inner = rect().adjusted(m_borderWidth, m_borderWidth, -m_borderWidth, -m_borderWidth);
        // A translucent fill over the frame colour would take on its tint.
        if (background.alpha() != kOpaque) {
            painter->setBrush(Qt::white);
            painter->drawRoundedRect(inner, m_borderRadius, m_borderRadius);
        }
        painter->setBrush(background);
        painter->drawRoundedRect(inner, m_borderRadius, m_borderRadius);
    }
    painter->restore();
}

void NarvBoxFlatButton::drawText(QPainter* painter, const QRect& textRect, State state)
{
    if (textRect.isNull() || text().isEmpty())
        return;
    QFont textFont = font();
    textFont.setFamily(kTextFamily);
    int alignment = Qt::AlignHCenter;
    if (!icon().isNull()) {
        // Beside an icon the text is set against the far side, so spare width falls between the
        // two.
        alignment = m_iconPosition == IconLeft    ? Qt::AlignRight
                    : m_iconPosition == IconRight ? Qt::AlignLeft
                                                  : Qt::AlignHCenter;
    }
    // A text wider than the button, which a size that is set keeps narrow, is elided inside it rather than cut at
    // both ends.
    const QRect room = textRoom(textRect);
    const QFontMetrics metrics(textFont);
    const bool cut = metrics.horizontalAdvance(text()) > room.width();
    // Checked on each paint too, since a new text or font need not bring a resize.
    keepWholeText(cut);
    const QColor color = colors(state).text;
    painter->save();
    painter->setFont(textFont);
    painter->setPen(color.isValid() ? color : QColor(Qt::white));
    painter->setBrush(Qt::NoBrush);
    if (cut)
        painter->drawText(room, Qt::AlignLeft | Qt::AlignVCenter,
                          metrics.elidedText(text(), Qt::ElideRight, room.width()));
    else
        painter->drawText(textRect, alignment | Qt::AlignVCenter, text());
    painter->restore();
}

QRect NarvBoxFlatButton::textRoom(const QRect& textRect) const
{
    // A textRect from x = -20 to 119 in a button 100 wide without margins leaves 0 to 99.
    return textRect & rect().marginsRemoved(contentsMargins());
}

void NarvBoxFlatButton::resizeEvent(QResizeEvent* event)
{
    QAbstractButton::resizeEvent(event);
    if (text().isEmpty())
        return;
    QRect iconRect;
    QRect textRect;
    calcIconTextRect(iconRect, textRect);
    QFont textFont = font();
    // The same font as in drawText(), so that both come to the same verdict on the tooltip.
    textFont.setFamily(kTextFamily);
    keepWholeText(!textRect.isNull() && QFontMetrics(textFont).horizontalAdvance(text()) > textRoom(textRect).width());
}

void NarvBoxFlatButton::keepWholeText(bool cut)
{
    // m_toolTipIsText marks a tooltip that was set here. While it is false, a tooltip already
    // present is left alone, whether the text is cut or not. While it is true, the tooltip follows
    // the text, and it is cleared once the text fits.
    if (cut && (toolTip().isEmpty() || m_toolTipIsText)) {
        m_toolTipIsText = true;
        // Setting a tooltip sends a change event even for an equal text, so repeated paints
        // compare first.
        if (toolTip() != text())
            setToolTip(text());
    } else if (!cut && m_toolTipIsText) {
        m_toolTipIsText = false;
        setToolTip({});
    }
}

void NarvBoxFlatButton::drawIcon(QPainter* painter, const QRect& iconRect, const QStyleOption* option, State) const
{
    if (iconRect.isNull() || icon().isNull())
        return;
    PyraLiteUi::KDrawHelper::drawIcon(painter, iconRect, icon(), option);
}
