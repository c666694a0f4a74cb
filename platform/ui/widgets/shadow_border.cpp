#include "platform/ui/widgets/shadow_border.h"

#include "platform/ui/compositor.h"
#include "platform/ui/draw_helper.h"
#include "platform/ui/lite_style.h"
#include "platform/ui/palette.h"
#include "platform/ui/widgets/edge_resizer.h"

#include <QEvent>
#include <QPainter>
#include <QWindow>

namespace {

constexpr double shadowOpacity = 0.16;
constexpr double outlineOpacity = 0.18;

QPainterPath roundedPath(const QRect& rect, int radius)
{
    return KDrawHelper::getBoundPath(rect, radius, KDrawHelper::RoundAll);
}

QColor shadowColor(double opacity)
{
    QColor color = zoreroz::paletteColor("shadow");
    color.setAlphaF(opacity);
    return color;
}

/// A window manager keeps a tool window next to its parent in the stack; a popup is beyond its reach.
Qt::WindowFlags shadowFlags(const QWidget* host)
{
    const bool unmanaged = host->windowType() == Qt::Popup || host->windowType() == Qt::ToolTip;
    return (unmanaged ? Qt::ToolTip : Qt::Tool) | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint
           | Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus;
}

} // namespace

/// Lies on top of the host's children, and covers only their rim.
class KLiteShadowBorder::Outline : public QWidget
{
public:
    explicit Outline(QWidget* host)
        : QWidget(host)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    void setColor(const QColor& color)
    {
        m_color = color;
        update();
    }

    void fit(int radius)
    {
        if (radius == m_radius && geometry() == parentWidget()->rect())
            return;
        m_radius = radius;
        setGeometry(parentWidget()->rect());
        const int rim = px(1) + radius / 2;
        setMask(QRegion(rect()) - rect().adjusted(rim, rim, -rim, -rim));
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // A window may leave the hairline to its shadow; where no compositor draws one, only the hairline shows where
        // the window ends, over a window of its colour.
        const QColor color = m_color.isValid() || zoreroz::hasCompositor() ? m_color : shadowColor(outlineOpacity);
        if (!color.isValid())
            return;
        const int line = px(1);
        QPainterPath ring = roundedPath(rect(), m_radius);
        ring.addPath(roundedPath(rect().adjusted(line, line, -line, -line), m_radius - line));
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(ring, color);
    }

private:
    QColor m_color = shadowColor(outlineOpacity);
    int m_radius = -1;
};

KLiteShadowBorder::KLiteShadowBorder(QWidget* host, bool resizable, int width)
    : QWidget(host, shadowFlags(host))
    , m_outline(new Outline(host))
    , m_thickness(px(width))
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_QuitOnClose, false);
    if (resizable)
        new KEdgeResizer(host);
    host->installEventFilter(this);
    if (host->isVisible())
        followHost();
}

KLiteShadowBorder::~KLiteShadowBorder()
{
    delete m_outline;
}

void KLiteShadowBorder::setRadius(int radius)
{
    m_radius = std::max(0, radius);
    followHost();
    update();
}

void KLiteShadowBorder::setNeedCheckWinState(bool check)
{
    m_checksWindowState = check;
    followHost();
}

void KLiteShadowBorder::notifyRestoredWinState()
{
    followHost();
}

void KLiteShadowBorder::setBorderThickness(int thickness)
{
    m_thickness = thickness;
    followHost();
}

void KLiteShadowBorder::setOutlineColor(const QColor& color)
{
    m_outline->setColor(color);
}

bool KLiteShadowBorder::masksHost() const
{
    return host()->testAttribute(Qt::WA_TranslucentBackground) && !zoreroz::hasCompositor();
}

bool KLiteShadowBorder::eventFilter(QObject*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
        followHost();
        // The host is mapped only after this event, and the shadow must not come before it.
        QMetaObject::invokeMethod(this, &KLiteShadowBorder::followHost, Qt::QueuedConnection);
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowStateChange:
        followHost();
        break;
    case QEvent::Hide:
        hide();
        break;
    case QEvent::Paint:
        // Smoothed corner pixels would otherwise be blended with black.
        if (m_hostMasked && host()->testAttribute(Qt::WA_TranslucentBackground))
            QPainter(host()).fillRect(host()->rect(), zoreroz::paletteColor("surface"));
        break;
    case QEvent::ChildPolished:
    case QEvent::LayoutRequest:
        if (m_outline)
            m_outline->raise();
        break;
    default:
        break;
    }
    return false;
}

void KLiteShadowBorder::followHost()
{
    QWidget* window = host();
    const bool framed = !m_checksWindowState || !(window->isMaximized() || window->isFullScreen());
    if (m_outline) {
        m_outline->fit(m_radius);
        m_outline->setVisible(framed);
        m_outline->raise();
    }

    const bool masked = framed && m_radius > 0 && masksHost();
    if (masked)
        window->setMask(zoreroz::roundedMask(window->rect(), m_radius));
    else if (m_hostMasked)
        window->clearMask();
    m_hostMasked = masked;

    const bool mapped = window->isWindow() && window->windowHandle() && window->windowHandle()->isVisible();
    const bool shown = framed && mapped && !window->isMinimized() && m_thickness > 0 && zoreroz::hasCompositor();
    if (shown && isHidden())
        setWindowFlags(shadowFlags(window));
    setGeometry(window->geometry().adjusted(-m_thickness, -m_thickness, m_thickness, m_thickness));
    // Only the rim is this window's. Being transparent for input is not enough: a window manager may frame it in a
    // window of its own that takes the host's clicks, but shapes that frame as this window is shaped.
    const QRegion rim =
        QRegion(rect()) - QRegion(rect().adjusted(m_thickness, m_thickness, -m_thickness, -m_thickness));
    if (mask() != rim)
        setMask(rim);
    setVisible(shown);
}

void KLiteShadowBorder::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    // Rings from the host's edge outwards: the host itself stays clear, since this window lies above it.
    const QRectF edge = rect().adjusted(m_thickness, m_thickness, -m_thickness, -m_thickness);
    for (int ring = 0; ring < m_thickness; ++ring) {
        const double distance = ring + 0.5;
        const double strength = 1 - distance / m_thickness;
        painter.setPen(shadowColor(shadowOpacity * strength * strength));
        painter.drawRoundedRect(edge.adjusted(-distance, -distance, distance, distance), m_radius + distance,
                                m_radius + distance);
    }
}

KLiteShadowBorderToFramelessWindow::KLiteShadowBorderToFramelessWindow(QWidget* host, bool resizable, int thickness,
                                                                       int radius)
    : KLiteShadowBorder(host, resizable)
{
    host->setWindowFlag(Qt::FramelessWindowHint);
    setBorderThickness(thickness);
    setRadius(radius);
}

void KLiteShadowBorderToFramelessWindow::setDrawPrimitive(bool draw, const QColor& color)
{
    setOutlineColor(draw ? color : QColor());
}

void KLiteShadowBorderToFramelessWindow::registerHostPaintMethod(HostPainter painter, bool antialiased)
{
    m_hostPainter = std::move(painter);
    m_antialiased = antialiased;
    host()->update();
}

bool KLiteShadowBorderToFramelessWindow::eventFilter(QObject* watched, QEvent* event)
{
    KLiteShadowBorder::eventFilter(watched, event);
    if (event->type() == QEvent::Paint && m_hostPainter) {
        QPainter painter(host());
        painter.setRenderHint(QPainter::Antialiasing, m_antialiased);
        m_hostPainter(&painter, host()->rect(), host()->isMaximized() ? 0 : radius());
    }
    return false;
}
