#include "uikit/dialogs/dialog_base.h"

#include "core/helpers/windows.h"
#include "platform/ui/widgets/button_keys.h"
#include "uikit/dialogs/window_geometry.h"
#include "uikit/draw/draw_helper.h"
#include "uikit/draw/rounded_region.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

namespace {

constexpr int kShadowWidth = 10;

} // namespace

KNarvBoxDlgShadowBorder::KNarvBoxDlgShadowBorder(QWidget* host)
    : KLiteShadowBorder(host, false, kShadowWidth)
{
    m_colors.fill(QColor(255, 255, 255, 255));
}

void KNarvBoxDlgShadowBorder::setCornerColors(const Colors& colors)
{
    m_colors = colors;
    update();
}

void KNarvBoxDlgShadowBorder::paintEvent(QPaintEvent* event)
{
    KLiteShadowBorder::paintEvent(event);
    if (!host())
        return;
    const int r = radius();
    const int t = borderThickness();
    const QRect h = host()->rect().translated(t, t);

    // The four r by r corner squares, and the part of them that the rounded outline covers.
    QPainterPath whole;
    whole.addRect(h);
    QPainterPath across;
    across.addRect(h.adjusted(r, 0, -r, 0));
    QPainterPath down;
    down.addRect(h.adjusted(0, r, 0, -r));
    const QPainterPath corners = whole.subtracted(across).subtracted(down);
    const QPainterPath area =
        PyraLiteUi::KDrawHelper::getBoundPath(h, r - 1, PyraLiteUi::KDrawHelper::RoundAll).intersected(corners);

    const int leftWidth = h.width() / 2;
    const int bottomHeight = h.height() / 2;
    const int topHeight = h.height() - bottomHeight;
    const QRect quarters[] = {
        {h.left(), h.top(), leftWidth, topHeight},
        {h.left() + leftWidth, h.top(), h.width() - leftWidth, topHeight},
        {h.left(), h.top() + topHeight, leftWidth, bottomHeight},
        {h.left() + leftWidth, h.top() + topHeight, h.width() - leftWidth, bottomHeight},
    };

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int corner = TopLeft; corner <= BottomRight; ++corner) {
        QPainterPath quarter;
        quarter.addRect(quarters[corner]);
        painter.fillPath(area.intersected(quarter), m_colors[corner]);
    }
}

KNarvBoxDialogBase::KNarvBoxDialogBase(QWidget* parent, bool rememberGeometry)
    : KLiteUiDelayInit<QDialog>(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_rememberGeometry(rememberGeometry)
{
}

void KNarvBoxDialogBase::setBorderRadius(int radius)
{
    m_borderRadius = std::max(0, radius);
    updateWindowMask();
    if (m_shadowBorder)
        m_shadowBorder->setRadius(m_borderRadius);
}

void KNarvBoxDialogBase::setBorderColors(const QColor& topLeft, const QColor& topRight, const QColor& bottomLeft,
                                         const QColor& bottomRight)
{
    const KNarvBoxDlgShadowBorder::Colors colors = {topLeft, topRight, bottomLeft, bottomRight};
    if (!m_shadowBorder) {
        m_pendingColors = colors;
        return;
    }
    m_pendingColors.reset();
    m_shadowBorder->setCornerColors(colors);
}

void KNarvBoxDialogBase::delayInit()
{
    initContent();
    m_shadowBorder = new KNarvBoxDlgShadowBorder(this);
    m_shadowBorder->setRadius(m_borderRadius);
    if (m_pendingColors)
        m_shadowBorder->setCornerColors(*std::exchange(m_pendingColors, std::nullopt));
}

void KNarvBoxDialogBase::showWithSavedGeometry()
{
    show();
    restoreWindowGeometry();
}

void KNarvBoxDialogBase::showAndActivate(QWidget* window)
{
    if (!window)
        return;
    window->show();
    window->activateWindow();
}

void KNarvBoxDialogBase::bringToFront(QWidget* window)
{
    narvbox::NarvBoxHelper::forceForegroundWindow(window);
}

void KNarvBoxDialogBase::onCloseDialog()
{
    close();
}

void KNarvBoxDialogBase::keyPressEvent(QKeyEvent* event)
{
    if (!zoreroz::pressFocusedButton(this, event))
        KLiteUiDelayInit::keyPressEvent(event);
}

void KNarvBoxDialogBase::mousePressEvent(QMouseEvent* event)
{
    if (rect().contains(event->pos())) {
        m_dragging = true;
        m_dragOffset = event->globalPos() - pos();
    }
    QWidget::mousePressEvent(event);
}

void KNarvBoxDialogBase::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragging && m_movable) {
        // A cursor over a panel or off every screen leaves the dialog where it is.
        const QScreen* screen = QGuiApplication::screenAt(event->globalPos());
        if (screen && screen->availableGeometry().contains(event->globalPos()))
            move(event->globalPos() - m_dragOffset);
    }
    QWidget::mouseMoveEvent(event);
}

void KNarvBoxDialogBase::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragging = false;
    QWidget::mouseReleaseEvent(event);
}

void KNarvBoxDialogBase::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    updateWindowMask();
}

void KNarvBoxDialogBase::closeEvent(QCloseEvent* event)
{
    saveWindowGeometry();
    QDialog::closeEvent(event);
}

void KNarvBoxDialogBase::showEvent(QShowEvent* event)
{
    emit sigAboutToShow();
    QDialog::showEvent(event);
}

void KNarvBoxDialogBase::hideEvent(QHideEvent* event)
{
    emit sigAboutToHide();
    QWidget::hideEvent(event);
}

void KNarvBoxDialogBase::updateWindowMask()
{
    setMask(m_borderRadius > 0 ? narvbox::createRoundedRegion(rect(), m_borderRadius) : QRegion(rect()));
}

void KNarvBoxDialogBase::saveWindowGeometry()
{
    if (keepsGeometry())
        narvbox::saveWindowGeometry(geometrySettingsKey(), this);
}

void KNarvBoxDialogBase::restoreWindowGeometry()
{
    if (!keepsGeometry())
        return;
    narvbox::restoreWindowSize(geometrySettingsKey(), this);
    const QRect area = getMonitorWorkArea(this);
    const QRect placed = geometry();
    if (!area.contains(placed.topLeft()) && !area.contains(placed.bottomRight()))
        narvbox::NarvBoxHelper::moveToScreenCenter(this);
}
