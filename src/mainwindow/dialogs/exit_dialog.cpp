#include "mainwindow/dialogs/exit_dialog.h"

#include "core/core_base.h"
#include "core/helpers/preferences.h"
#include "core/main_window_base.h"
#include "core/usage_event.h"
#include "mainwindow/dialogs/warning_panel.h"
#include "platform/ui/lite_style.h"
#include "uikit/dialogs/common_msgbox.h"
#include "uikit/widgets/flat_button.h"

#include <QHBoxLayout>
#include <QMouseEvent>

namespace {

const QString kCloseEvent = QStringLiteral("narvbox_mainbox_quitwindow_close");

QString flag(bool on)
{
    return on ? "true" : "false";
}

} // namespace

NarvBoxExitDialog::NarvBoxExitDialog(QWidget* parent)
    : KNarvBoxOverlayDialog(parent, false)
{
    if (const NarvBoxMainWindowBase* mainWindow = followedMainWindow(parent))
        connect(mainWindow, &NarvBoxMainWindowBase::windowClose, this, &NarvBoxExitDialog::onMainWindowClose);

    auto* panel = new KNarvBoxWarningPanel(
        this, tr("Are you sure to exit narvbox ?"),
        tr("In the narvbox you can quickly create new documents, find the received documents"));
    connect(panel->head(), &NarvboxCommomHeadWidget::closeBtnClicked, this, &NarvBoxExitDialog::onCloseBtnClicked);

    m_checkBox = new NarvboxEasyCheckbox(tr("Don't remind me next time"));
    m_checkBox->setFont(KNarvBoxWarningPanel::bodyFont());
    connect(m_checkBox, &QAbstractButton::clicked, this, &NarvBoxExitDialog::onCheckClicked);
    panel->controlRow()->addWidget(m_checkBox, 0, Qt::AlignVCenter);
    panel->controlRow()->addStretch();
    using Kind = KNarvBoxWarningPanel::ButtonKind;
    NarvBoxFlatButton* considerAgain = panel->addButton(tr("Consider again"), px(80, 30), Kind::Primary);
    considerAgain->setObjectName("considerAgain");
    connect(considerAgain, &QAbstractButton::clicked, this, &NarvBoxExitDialog::onConsiderAgainClicked);
    NarvBoxFlatButton* exit = panel->addButton(tr("Exit"), px(52, 30), Kind::Secondary);
    exit->setObjectName("exit");
    connect(exit, &QAbstractButton::clicked, this, &NarvBoxExitDialog::onExitClicked);

    panel->fitWidth();
    setPanel(panel);
    activateWindow();
}

NarvBoxExitDialog* NarvBoxExitDialog::showFor(QWidget* mainWindow)
{
    auto* dialog = mainWindow ? mainWindow->findChild<NarvBoxExitDialog*>({}, Qt::FindDirectChildrenOnly) : nullptr;
    if (!dialog) {
        dialog = new NarvBoxExitDialog(mainWindow);
        if (NarvBoxCoreBase* core = NarvBoxCoreBase::instance())
            connect(dialog, &NarvBoxExitDialog::exitBtnClicked, core, &NarvBoxCoreBase::onExitNarvboxAndTray);
    }
    dialog->showDialog();
    dialog->raise();
    return dialog;
}

void NarvBoxExitDialog::showDialog()
{
    if (NarvBoxMainWindowBase* mainWindow = narvbox::mainWindow())
        emit mainWindow->closePopupWindow();
    m_checkBox->setChecked(false);
    m_checkBox->setVisible(true);
    narvbox::postUsageEvent("narvbox_mainbox_quitwindow_show", {{"checkbox", "false"}, {"checkboxshow", "true"}});
    showOverParent();
}

void NarvBoxExitDialog::leave(const QString& event, const QString& target)
{
    // Visible to the person, whether or not the dialog has been shown yet.
    const bool boxShown = m_checkBox->isVisibleTo(this);
    const bool ticked = boxShown && m_checkBox->isChecked();
    narvbox::UsageFields fields = {{"checkbox", flag(ticked)}, {"checkboxshow", flag(boxShown)}};
    if (!target.isEmpty())
        fields.insert("target", target);
    narvbox::postUsageEvent(event, fields);
    if (ticked)
        narvbox::NarvBoxHelper::setShowExitDialog(false);
}

void NarvBoxExitDialog::onExitClicked()
{
    leave(kCloseEvent, "quit");
    emit exitBtnClicked();
    hide();
}

void NarvBoxExitDialog::onConsiderAgainClicked()
{
    leave("narvbox_mainbox_quitwindow_click");
    hide();
}

void NarvBoxExitDialog::onCloseBtnClicked()
{
    leave(kCloseEvent, "close");
    hide();
}

void NarvBoxExitDialog::onMainWindowClose()
{
    if (!isVisible())
        return;
    leave(kCloseEvent, "windowclose");
    hide();
}

void NarvBoxExitDialog::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && isOnMask(event->pos())) {
        leave(kCloseEvent, "mask");
        hide();
    }
    KNarvBoxOverlayDialog::mouseReleaseEvent(event);
}
