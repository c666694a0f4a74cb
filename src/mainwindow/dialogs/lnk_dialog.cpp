#include "mainwindow/dialogs/lnk_dialog.h"

#include "cloudclient/drel_util.h"
#include "core/core_base.h"
#include "core/helpers/preferences.h"
#include "core/helpers/shortcuts.h"
#include "core/main_window_base.h"
#include "core/usage_event.h"
#include "mainwindow/dialogs/warning_panel.h"
#include "platform/runtime/product.h"
#include "platform/ui/lite_style.h"
#include "uikit/dialogs/common_msgbox.h"
#include "uikit/widgets/flat_button.h"

#include <QHBoxLayout>
#include <QMouseEvent>

namespace {

const QString kCloseEvent = QStringLiteral("narvbox_mainbox_shortcutwindow_close");

} // namespace

NarvBoxLnkDialog::NarvBoxLnkDialog(QWidget* parent)
    : KNarvBoxOverlayDialog(parent, false)
{
    if (const NarvBoxMainWindowBase* mainWindow = followedMainWindow(parent)) {
        connect(mainWindow, &NarvBoxMainWindowBase::windowClose, this, &NarvBoxLnkDialog::onMainWindowClose);
        connect(mainWindow, &NarvBoxMainWindowBase::closePopupWindow, this, &NarvBoxLnkDialog::onClosePopupWindow);
    }
    if (narvbox::cloudSvr()) {
        connect(PyraLiteUi::KDrelUtil::instance(), &PyraLiteUi::KDrelUtil::userLoginStatusChange, this,
                &NarvBoxLnkDialog::onLoginStatusChanged);
    }

    auto* panel =
        new KNarvBoxWarningPanel(this, tr("Add a desktop shortcut to start quickly"),
                                 tr("you can access the office assistant directly from the desktop shortcut"), false);
    connect(panel->head(), &NarvboxCommomHeadWidget::closeBtnClicked, this, &NarvBoxLnkDialog::onCloseBtnClicked);
    panel->controlRow()->addStretch();
    using Kind = KNarvBoxWarningPanel::ButtonKind;
    NarvBoxFlatButton* ok = panel->addButton(tr("Ok"), px(52, 30), Kind::Primary);
    ok->setObjectName("ok");
    connect(ok, &QAbstractButton::clicked, this, &NarvBoxLnkDialog::onOkClicked);
    NarvBoxFlatButton* cancel = panel->addButton(tr("Cancel"), px(52, 30), Kind::Secondary);
    cancel->setObjectName("cancel");
    connect(cancel, &QAbstractButton::clicked, this, &NarvBoxLnkDialog::onCancelClicked);

    panel->fitWidth();
    setPanel(panel);
    activateWindow();
}

bool NarvBoxLnkDialog::isOfferDue()
{
    return !narvbox::NarvBoxHelper::isExitLnkRecmDlgShown() && !narvbox::NarvBoxHelper::desktopShortcutExists()
           && qzr::kcmc::support("ShowLnkDialogBeforeNarvBoxMainWindowClose");
}

NarvBoxLnkDialog* NarvBoxLnkDialog::dueDialog(QWidget* mainWindow)
{
    if (!isOfferDue())
        return nullptr;
    auto* dialog = mainWindow ? mainWindow->findChild<NarvBoxLnkDialog*>({}, Qt::FindDirectChildrenOnly) : nullptr;
    if (!dialog)
        dialog = new NarvBoxLnkDialog(mainWindow);
    // The answer is not stored: this record and the shortcut keep the offer from coming back.
    narvbox::NarvBoxHelper::markExitLnkRecmDlgShown();
    return dialog;
}

void NarvBoxLnkDialog::showDialog()
{
    if (NarvBoxMainWindowBase* mainWindow = narvbox::mainWindow()) {
        m_ownEmission = true;
        emit mainWindow->closePopupWindow();
    }
    narvbox::postUsageEvent("narvbox_mainbox_shortcutwindow_show", {{"source", "mainbox_close"}});
    showOverParent();
}

void NarvBoxLnkDialog::answer(const QString& event, const QString& target)
{
    narvbox::UsageFields fields;
    if (!target.isEmpty())
        fields.insert("target", target);
    narvbox::postUsageEvent(event, fields);
}

void NarvBoxLnkDialog::onOkClicked()
{
    answer("narvbox_mainbox_shortcutwindow_click");
    // A shortcut that could not be made ends the offer all the same.
    narvbox::NarvBoxHelper::createDesktopShortcut();
    hide();
    emit dialogDisappear();
}

void NarvBoxLnkDialog::onCancelClicked()
{
    answer(kCloseEvent, "cancel");
    hide();
    emit dialogDisappear();
}

void NarvBoxLnkDialog::onCloseBtnClicked()
{
    answer(kCloseEvent, "close");
    hide();
    emit dialogDisappear();
}

void NarvBoxLnkDialog::onMainWindowClose()
{
    if (!isVisible())
        return;
    answer(kCloseEvent, "windowclose");
    hide();
}

void NarvBoxLnkDialog::onLoginStatusChanged()
{
    hide();
}

void NarvBoxLnkDialog::onClosePopupWindow()
{
    if (std::exchange(m_ownEmission, false))
        return;
    hide();
}

void NarvBoxLnkDialog::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && isOnMask(event->pos())) {
        answer(kCloseEvent, "mask");
        hide();
        emit dialogDisappear();
    }
    KNarvBoxOverlayDialog::mouseReleaseEvent(event);
}
