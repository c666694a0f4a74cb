#include "platform/ui/widgets/skeleton_load_widget.h"

#include <QDateTime>
#include <QLinearGradient>
#include <QPainter>

namespace {

/// About sixty frames a second, which the band needs to move smoothly.
constexpr int kFrameMs = 16;

} // namespace

KLiteSkeletonLoadWidget::KLiteSkeletonLoadWidget(QWidget* parent)
    : QWidget(parent)
{
    m_timer.setInterval(kFrameMs);
    connect(&m_timer, &QTimer::timeout, this, qOverload<>(&QWidget::update));
}

void KLiteSkeletonLoadWidget::start()
{
    m_startedAt = QDateTime::currentMSecsSinceEpoch();
    if (isVisible())
        m_timer.start();
}

void KLiteSkeletonLoadWidget::stop()
{
    m_timer.stop();
}

void KLiteSkeletonLoadWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(m_path, m_base);
    if (!m_timer.isActive())
        return;
    const qint64 elapsed = (QDateTime::currentMSecsSinceEpoch() - m_startedAt) % m_roundMs;
    const double band = width() / 3.0;
    const double left = -band + (width() + band) * double(elapsed) / m_roundMs;
    QLinearGradient shine(left, 0, left + band, 0);
    shine.setColorAt(0, Qt::transparent);
    shine.setColorAt(0.5, m_gradient);
    shine.setColorAt(1, Qt::transparent);
    painter.fillPath(m_path, shine);
}

void KLiteSkeletonLoadWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    buildSkeletonPath();
}

void KLiteSkeletonLoadWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_path.isEmpty())
        m_timer.start();
}

void KLiteSkeletonLoadWidget::hideEvent(QHideEvent* event)
{
    // Nobody sees the band move behind another page.
    m_timer.stop();
    QWidget::hideEvent(event);
}
