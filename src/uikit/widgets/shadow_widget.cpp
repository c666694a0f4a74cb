#include "uikit/widgets/shadow_widget.h"

#include "platform/ui/compositor.h"
#include "platform/ui/draw_helper.h"
#include "platform/ui/widgets/button_keys.h"
#include "platform/ui/widgets/shadow_border.h"
#include "uikit/draw/draw_helper.h"
#include "uikit/draw/rounded_region.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QScreen>
#include <QTimer>

namespace {

constexpr int kShadowAlpha = 41;

QColor shadowBlack(int alpha)
{
    return QColor(0, 0, 0, alpha);
}

} // namespace

NarvBoxShadowWidget::NarvBoxShadowWidget(QWidget* parent)
    : KLiteUiDelayInit<QWidget>(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
}

void NarvBoxShadowWidget::setShadowMargin(int margin)
{
    if (margin < 0 || margin == m_shadowMargin)
        return;
    m_shadowMargin = margin;
    if (m_contentLayout) {
        m_contentLayout->setContentsMargins(margin, margin, margin, margin);
        if (m_content) {
            m_content->adjustSize();
            QTimer::singleShot(0, this, &NarvBoxShadowWidget::onResetContentMask);
        }
    }
    updateWindowMask();
    update();
}

void NarvBoxShadowWidget::setBorderRadius(int radius)
{
    if (radius < 0 || radius == m_borderRadius)
        return;
    m_borderRadius = radius;
    updateWindowMask();
    update();
}

void NarvBoxShadowWidget::resizeContent(const QSize& size)
{
    setGeometry(0, 0, size.width() + 2 * m_shadowMargin, size.height() + 2 * m_shadowMargin);
}

void NarvBoxShadowWidget::delayInit()
{
    m_content = createContentWidget();
    if (!m_content)
        return;
    m_contentLayout = new QHBoxLayout(this);
    m_contentLayout->setSpacing(0);
    m_contentLayout->setContentsMargins(m_shadowMargin, m_shadowMargin, m_shadowMargin, m_shadowMargin);
    m_contentLayout->addWidget(m_content);
    m_contentLayout->setSizeConstraint(QLayout::SetFixedSize);
    m_content->installEventFilter(this);
    // The content's hairline: without a compositor there is no shadow, and it alone shows where the window ends.
    auto* edge = new KLiteShadowBorder(m_content, false, 0);
    edge->setRadius(m_borderRadius);
    QTimer::singleShot(0, this, &NarvBoxShadowWidget::initFinish);
}

bool NarvBoxShadowWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_content && event->type() == QEvent::Resize)
        QTimer::singleShot(0, this, &NarvBoxShadowWidget::onResetContentMask);
    return QObject::eventFilter(watched, event);
}

void NarvBoxShadowWidget::onResetContentMask()
{
    if (!m_content || m_content->rect() == m_contentRect)
        return;
    m_contentRect = m_content->rect();
    m_content->setMask(narvbox::createRoundedRegion(m_contentRect, m_shadowMargin));
}

void NarvBoxShadowWidget::keyPressEvent(QKeyEvent* event)
{
    if (!zoreroz::pressFocusedButton(this, event))
        KLiteUiDelayInit::keyPressEvent(event);
}

void NarvBoxShadowWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    updateWindowMask();
}

// Without a compositor the shadow would be black: the window is then cut to its rounded inner part.
void NarvBoxShadowWidget::updateWindowMask()
{
    if (zoreroz::hasCompositor())
        return;
    const QRect inner = rect().adjusted(m_shadowMargin, m_shadowMargin, -m_shadowMargin, -m_shadowMargin);
    setMask(narvbox::createRoundedRegion(inner, m_borderRadius));
}

void NarvBoxShadowWidget::paintEvent(QPaintEvent*)
{
    const QColor background =
        KDrawHelper::getColorFromTheme(metaObject()->className(), KDrawHelper::Prop_Background, Qt::white);
    const int m = m_shadowMargin;
    const narvbox::FrameParts parts = narvbox::splitFrame(rect(), m);
    using Parts = narvbox::FrameParts;

    QPainter painter(this);
    painter.setPen(Qt::NoPen);

    // Each edge fades from the content outwards.
    const auto fadeOut = [&](const QRect& strip, const QPoint& from, const QPoint& to) {
        QLinearGradient gradient(from, to);
        gradient.setColorAt(0, shadowBlack(kShadowAlpha));
        gradient.setColorAt(1, shadowBlack(0));
        painter.fillRect(strip, gradient);
    };
    const QRect left = parts.edges[Parts::Left];
    const QRect top = parts.edges[Parts::Top];
    const QRect right = parts.edges[Parts::Right];
    const QRect bottom = parts.edges[Parts::Bottom];
    fadeOut(left, left.bottomRight(), left.bottomLeft());
    fadeOut(top, top.bottomLeft(), top.topLeft());
    fadeOut(right, right.topLeft(), right.topRight());
    fadeOut(bottom, bottom.topRight(), bottom.bottomRight());

    // Each corner is a quarter of a disc around the content's corner.
    painter.setRenderHint(QPainter::Antialiasing);
    constexpr struct
    {
        Parts::Corner corner;
        int dx;
        int dy;
        int startAngle;
    } corners[] = {
        {Parts::BottomLeft, 0, -1, 180},
        {Parts::TopLeft, 0, 0, 90},
        {Parts::TopRight, -1, 0, 0},
        {Parts::BottomRight, -1, -1, -90},
    };
    for (const auto& [corner, dx, dy, startAngle] : corners) {
        const QRect square = parts.corners[corner];
        const QRect disc(square.x() + dx * m, square.y() + dy * m, 2 * m, 2 * m);
        QRadialGradient gradient(QRectF(disc).center(), disc.width() / 2.0);
        gradient.setColorAt(0, shadowBlack(kShadowAlpha));
        gradient.setColorAt(1, shadowBlack(0));
        painter.setBrush(gradient);
        painter.drawPie(disc, startAngle * 16, 90 * 16);
    }

    // The shadow goes on under the content's rounded corners.
    const QPainterPath rounded = KDrawHelper::getBoundPath(parts.inner, m_borderRadius, KDrawHelper::RoundAll);
    QPainterPath whole;
    whole.addRect(parts.inner);
    painter.fillPath(whole.subtracted(rounded), shadowBlack(kShadowAlpha));
    painter.fillPath(rounded, background);
}

void NarvBoxShadowWidget::keepInsideScreen()
{
    const QScreen* screen = QGuiApplication::screenAt(geometry().center());
    if (!screen)
        screen = this->screen();
    const QRect area = screen ? screen->availableGeometry() : QRect();
    if (area.isEmpty())
        return;
    QRect placed = geometry();
    const QRect before = placed;
    if (placed.right() > area.right())
        placed.moveRight(area.right());
    if (placed.left() < area.left())
        placed.moveLeft(area.left());
    if (placed.bottom() > area.bottom())
        placed.moveBottom(area.bottom());
    if (placed.top() < area.top())
        placed.moveTop(area.top());
    if (placed != before)
        move(placed.topLeft());
}

void NarvBoxShadowWidget::moveToScreenCenter()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QSize area = QGuiApplication::screens().size() > 1 ? screen->geometry().size() : screen->virtualSize();
    move((area.width() - width()) / 2, (area.height() - height()) / 2);
}
