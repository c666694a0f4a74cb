#include "sharedwindows/windows/dialog_base.h"

#include "platform/ui/widgets/button_keys.h"
#include "sharedwindows/manager.h"
#include "sharedwindows/windows/screen_bounds.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <utility>

using namespace KSharedWindowsDef;

namespace {

QVector<QRect> availableAreas()
{
    QVector<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas << screen->availableGeometry();
    return areas;
}

} // namespace

KSharedWindowsDlgBase::KSharedWindowsDlgBase(int callFrom, QWidget* parent, const QVariantMap& creationArguments)
    : QDialog(parent)
    , m_callFrom(callFrom)
    , m_creationArguments(creationArguments)
{
}

void KSharedWindowsDlgBase::setVisible(bool visible)
{
    if (visible && !std::exchange(m_contentBuilt, true))
        initUi();
    QDialog::setVisible(visible);
}

bool KSharedWindowsDlgBase::handleNotifyMessage(const QMap<QString, QString>&)
{
    return true;
}

bool KSharedWindowsDlgBase::isEscapeCloseEnabled(QKeyEvent*)
{
    return true;
}

QMap<QString, QString> KSharedWindowsDlgBase::getResultArguments()
{
    return {};
}

void KSharedWindowsDlgBase::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    KSharedWindowsManager::instance(m_callFrom)
        ->notifyWindowMessage(m_identification.windowType, m_identification.argumentMap, NotifyMsg_WindowShown, {});
}

void KSharedWindowsDlgBase::closeEvent(QCloseEvent* event)
{
    // Copies, because whoever hears of the closing may delete the dialog.
    const QMap<QString, QString> result = getResultArguments();
    const KSharedWindowIdentification window = m_identification;
    KSharedWindowsManager* manager = KSharedWindowsManager::instance(m_callFrom);

    manager->unregisterWindow(window);
    QDialog::closeEvent(event);
    manager->notifyWindowMessage(window.windowType, window.argumentMap, NotifyMsg_WindowClosed, result);
}

void KSharedWindowsDlgBase::keyPressEvent(QKeyEvent* event)
{
    if (zoreroz::pressFocusedButton(this, event))
        return;
    // QDialog must not see Escape: it would hide the dialog without a word to the module.
    if (event->key() != Qt::Key_Escape)
        QDialog::keyPressEvent(event);
    else if (isEscapeCloseEnabled(event))
        QTimer::singleShot(0, this, &QWidget::close);
}

void KSharedWindowsDlgBase::mousePressEvent(QMouseEvent* event)
{
    if (rect().contains(event->pos()))
        m_dragOffset = event->globalPos() - pos();
    QDialog::mousePressEvent(event);
}

void KSharedWindowsDlgBase::mouseMoveEvent(QMouseEvent* event)
{
    const QVector<QRect> screens = availableAreas();
    const QPoint pointer = event->globalPos();
    if (m_dragOffset && std::ranges::any_of(screens, [&](const QRect& area) { return area.contains(pointer); }))
        move(sharedwindows::adjustMovePos(screens, QRect(pos(), size()), pointer - *m_dragOffset));
    QDialog::mouseMoveEvent(event);
}

void KSharedWindowsDlgBase::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragOffset.reset();
    QDialog::mouseReleaseEvent(event);
}
