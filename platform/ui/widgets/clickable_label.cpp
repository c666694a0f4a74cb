#include "platform/ui/widgets/clickable_label.h"

#include <QMouseEvent>

KLiteClickableLabel::KLiteClickableLabel(QWidget* parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setCursor(Qt::PointingHandCursor);
    setForegroundRole(QPalette::Text);
}

void KLiteClickableLabel::setText(const QString& text)
{
    m_text = text;
    showText();
}

void KLiteClickableLabel::setHoverCursorMode(bool pointing)
{
    setCursor(pointing ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void KLiteClickableLabel::setAutoElide(bool elide)
{
    m_autoElide = elide;
    showText();
}

void KLiteClickableLabel::setUnderlineMode(int mode)
{
    m_underlineMode = mode;
    if (mode == 0)
        setUnderline(false);
}

bool KLiteClickableLabel::isTextElided() const
{
    return QLabel::text() != m_text;
}

void KLiteClickableLabel::showText()
{
    if (!m_autoElide || width() <= 0) {
        QLabel::setText(m_text);
        return;
    }
    QLabel::setText(fontMetrics().elidedText(m_text, Qt::ElideRight, contentsRect().width()));
}

void KLiteClickableLabel::setUnderline(bool underline)
{
    QFont underlined = font();
    if (underlined.underline() == underline)
        return;
    underlined.setUnderline(underline);
    setFont(underlined);
}

void KLiteClickableLabel::mousePressEvent(QMouseEvent* event)
{
    QLabel::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = true;
    setForegroundRole(QPalette::Link);
    emit labelPressed();
}

void KLiteClickableLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->pos());
    m_pressed = false;
    setForegroundRole(underMouse() ? QPalette::Highlight : QPalette::Text);
    if (click)
        emit labelClicked();
}

void KLiteClickableLabel::enterEvent(QEvent* event)
{
    QLabel::enterEvent(event);
    setForegroundRole(QPalette::Highlight);
    if (m_underlineMode == 1)
        setUnderline(true);
}

void KLiteClickableLabel::leaveEvent(QEvent* event)
{
    QLabel::leaveEvent(event);
    setForegroundRole(m_pressed ? QPalette::Link : QPalette::Text);
    setUnderline(false);
}

void KLiteClickableLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    if (m_autoElide)
        showText();
}
