#include "uikit/widgets/rotate_label.h"

#include <QPainter>

namespace {

// About one turn a second.
constexpr int tickMs = 40;
constexpr int degreesPerTick = 14;

} // namespace

NarvBoxRotateLabel::NarvBoxRotateLabel(QWidget* parent)
    : QLabel(parent)
{
    m_timer.setInterval(tickMs);
    connect(&m_timer, &QTimer::timeout, this, &NarvBoxRotateLabel::onDrawTiming);
}

NarvBoxRotateLabel::~NarvBoxRotateLabel()
{
    m_timer.stop();
}

void NarvBoxRotateLabel::setIcon(const QIcon& icon)
{
    m_icon = icon;
}

void NarvBoxRotateLabel::startRotate()
{
    m_rotating = true;
    if (!m_timer.isActive())
        m_timer.start();
}

void NarvBoxRotateLabel::stopRotate()
{
    m_timer.stop();
    m_rotating = false;
    m_angle = 0;
}

void NarvBoxRotateLabel::onDrawTiming()
{
    m_angle = (m_angle + degreesPerTick) % 360;
    update();
}

void NarvBoxRotateLabel::paintEvent(QPaintEvent*)
{
    if (!m_rotating)
        return;
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const QPointF centre = QRectF(rect()).center();
    painter.translate(centre);
    painter.rotate(m_angle);
    painter.translate(-centre);
    m_icon.paint(&painter, rect(), Qt::AlignCenter, QIcon::Normal, QIcon::Off);
}
