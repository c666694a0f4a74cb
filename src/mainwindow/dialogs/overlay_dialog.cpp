/*
 * Lays a frameless dialog over its parent and keeps it there. The constructor copies the parent's
 * size and listens for the main window coming to the front; a subclass then hands its content to
 * setPanel(), and showOverParent() or a plain show places the dialog. isOnMask() lets a subclass
 * tell clicks beside the panel from clicks on it.
 */
#include "mainwindow/dialogs/overlay_dialog.h"

#include "core/core_base.h"
#include "core/main_window_base.h"
#include "platform/ui/compositor.h"
#include "platform/ui/widgets/button_keys.h"
#include "uikit/draw/draw_helper.h"

#include <QPainter>
#include <QStyleOption>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr double kHiddenOpacity = 0.01;

} // namespace

NarvBoxMainWindowBase* KNarvBoxOverlayDialog::followedMainWindow(QWidget* parent)
{
    if (NarvBoxMainWindowBase* window = narvbox::mainWindow())
        return window;
    return parent ? qobject_cast<NarvBoxMainWindowBase*>(parent->window()) : nullptr;
}

KNarvBoxOverlayDialog::KNarvBoxOverlayDialog(QWidget* parent, bool modal)
    : QDialog(parent)
{
    setModal(modal);
    // Closing an overlay must not end the application, even when no other window is visible at
    // that moment.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // Translucent where the desktop can show that; elsewhere the mask is painted over a picture of the window.
    zoreroz::makeSeeThrough(this);
    if (parent)
        setFixedSize(parent->size());
    // A main window brought to the front, as a command that opens an overlay also does, must not cover the overlay.
    if (const NarvBoxMainWindowBase* window = followedMainWindow(parent))
        connect(window, &NarvBoxMainWindowBase::windowShowToFront, this, &KNarvBoxOverlayDialog::stayInFront);
}

void KNarvBoxOverlayDialog::stayInFront()
{
    if (!isVisible())
        return;
    raise();
    activateWindow();
}

void KNarvBoxOverlayDialog::setPanel(QWidget* panel)
{
    m_panel = panel;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addStretch();
    layout->addWidget(panel, 0, Qt::AlignHCenter);
    layout->addStretch();
}

bool KNarvBoxOverlayDialog::isOnMask(const QPoint& position) const
{
    return !m_panel || !m_panel->geometry().contains(position);
}

void KNarvBoxOverlayDialog::showOverParent()
{
    setWindowOpacity(kHiddenOpacity);
    if (parentWidget()) {
        // The parent may have been resized since the constructor copied its size.
        setFixedSize(parentWidget()->size());
        followParent();
    }
    show();
    // Runs when control is back in the event loop, and not at all if the dialog is destroyed
    // first.
    QTimer::singleShot(0, this, [this] { setWindowOpacity(1.0); });
}

void KNarvBoxOverlayDialog::followParent()
{
    if (const QWidget* parent = parentWidget())
        move(parent->mapToGlobal(QPoint(0, 0)));
}

void KNarvBoxOverlayDialog::paintEvent(QPaintEvent*)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    // metaObject() is virtual, so a subclass with Q_OBJECT is painted under its own class name.
    PyraLiteUi::KDrawHelper::drawBackGround(&painter, rect(), metaObject()->className(), option);
}

void KNarvBoxOverlayDialog::showEvent(QShowEvent* event)
{
    // Also places an overlay that is opened with exec(), which does not pass through
    // showOverParent().
    followParent();
    QDialog::showEvent(event);
}

void KNarvBoxOverlayDialog::keyPressEvent(QKeyEvent* event)
{
    if (!zoreroz::pressFocusedButton(this, event))
        QDialog::keyPressEvent(event);
}
