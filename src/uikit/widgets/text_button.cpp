#include "uikit/widgets/text_button.h"

#include "platform/ui/lite_style.h"
#include "uikit/draw/draw_helper.h"
#include "uikit/widgets/focus_frame.h"

#include <QPainter>
#include <QStyleOptionButton>

namespace Draw = PyraLiteUi::KDrawHelper;

namespace {

constexpr QSize kEmptySize(16, 16);

} // namespace

KTextButton::KTextButton(QWidget* parent)
    : QAbstractButton(parent)
{
    setAttribute(Qt::WA_Hover);
    setContentsMargins(px(0, 0, 0, 0));
}

void KTextButton::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    update();
}

void KTextButton::setIndent(int indent)
{
    m_indent = indent;
    update();
}

QFont KTextButton::themeFont() const
{
    return Draw::getFontFromTheme(className(), ::KDrawHelper::Prop_Text, font());
}

void KTextButton::initStyleOption(QStyleOptionButton* option) const
{
    option->initFrom(this);
    option->text = text();
    if (isDown() || isChecked())
        option->state |= QStyle::State_Sunken;
}

QSize KTextButton::sizeHint() const
{
    if (text().isEmpty())
        return kEmptySize;
    // Measured in the font that it is drawn in, or the caption would not fit a larger one.
    const QSize textSize = QFontMetrics(themeFont()).size(Qt::TextShowMnemonic, text());
    const QMargins m = contentsMargins();
    return {textSize.width() + m.left() + m.right(),
            std::max(iconSize().height(), textSize.height()) + m.top() + m.bottom()};
}

void KTextButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);

    const int radius = Draw::getHintFromTheme(className(), ::KDrawHelper::Prop_BorderRadius, 0);
    painter.setRenderHint(QPainter::Antialiasing, px(radius) != 0);
    Draw::drawBackGround(&painter, rect(), className(), option, {.roundFlags = Draw::RoundAll, .borderRadius = radius});
    painter.setRenderHint(QPainter::Antialiasing, false);
    drawText(&painter, option);
    narvbox::drawKeyboardFocusFrame(&painter, option, rect(), px(radius));
}

void KTextButton::drawText(QPainter* painter, const QStyleOptionButton& option) const
{
    if (option.text.isEmpty() || !option.rect.isValid())
        return;
    QRect area = option.rect.marginsRemoved(contentsMargins());
    if (m_indent > 0 && m_indent < area.width()) {
        if (m_alignment & Qt::AlignLeft)
            area.setLeft(area.left() + m_indent);
        else if (m_alignment & Qt::AlignRight)
            area.setRight(area.right() - m_indent);
    }
    Draw::drawText(painter, area, option.text, int(m_alignment), themeFont(), className(), option, Qt::ElideNone);
}
