#include "features/settings/desktop_plugin_tips.h"

#include "platform/ui/compositor.h"
#include "platform/ui/lite_style.h"
#include "platform/ui/palette.h"

#include <QApplication>
#include <QPainter>

namespace {

constexpr QSize kSize(600, 72);
constexpr int kTextPixels = 18;
constexpr int kSideMargin = 66;
constexpr int kCornerRadius = 4;
constexpr int kBackgroundAlpha = 77;

} // namespace

KDownloadTipsWidget::KDownloadTipsWidget()
{
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setFixedSize(KLiteStyle::dpiScaledSize(kSize));
    m_hideTimer.setSingleShot(true);
    connect(&m_hideTimer, &QTimer::timeout, this, &KDownloadTipsWidget::onHideTimerTimeout);
}

QFont KDownloadTipsWidget::textFont() const
{
    QFont font = QApplication::font();
    font.setPixelSize(px(kTextPixels));
    return font;
}

void KDownloadTipsWidget::setText(const QString& text)
{
    m_text = text;
    update();
    setFixedWidth(QFontMetrics(textFont()).horizontalAdvance(text) + 2 * px(kSideMargin));
}

void KDownloadTipsWidget::showAt(const QPoint& point, int milliseconds)
{
    m_hideTimer.stop();
    move(point - QPoint(width() / 2, height() / 2));
    show();
    m_hideTimer.start(milliseconds);
}

void KDownloadTipsWidget::onHideTimerTimeout()
{
    hide();
}

void KDownloadTipsWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Without a compositor the corners would be black: the window is cut to its rounded shape.
    if (!zoreroz::hasCompositor())
        setMask(zoreroz::roundedMask(rect(), px(kCornerRadius)));
}

void KDownloadTipsWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    // A translucent shade needs a compositor; without one, anything but an opaque colour turns black.
    painter.setBrush(zoreroz::hasCompositor() ? QColor(0, 0, 0, kBackgroundAlpha) : zoreroz::paletteColor("textMuted"));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawRoundedRect(rect(), px(kCornerRadius), px(kCornerRadius));
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::white);
    painter.setBrush(Qt::NoBrush);
    painter.setFont(textFont());
    painter.drawText(rect(), Qt::AlignCenter, m_text);
}
