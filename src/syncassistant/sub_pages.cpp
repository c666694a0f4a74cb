/*
 * Builds the two windows that the compact window opens beside itself, one for messages and one for
 * tools. Both follow the same path: the constructor sets the title and creates the content hidden,
 * and initContentWidget later loads it, hands it to the dialog and shows it. Signals of the
 * content are passed on as the window's own, so that users of the window need not know what is
 * inside. Both close when the main window announces a change of mode.
 */
#include "syncassistant/sub_pages.h"

#include "cloudclient/drel_util.h"
#include "core/cloud_svr.h"
#include "core/core_base.h"
#include "core/helpers/display_text.h"
#include "core/helpers/switches.h"
#include "core/main_window_base.h"
#include "core/settings/sync_assistant.h"
#include "core/usage_event.h"
#include "features/home/mine_widget.h"
#include "features/messages/message_channel_widget.h"
#include "platform/runtime/product.h"
#include "platform/ui/lite_style.h"
#include "uikit/dialogs/common_dialog_head.h"

namespace narvbox {

KSyncAssistantMsgWidget::KSyncAssistantMsgWidget(QWidget* parent)
    : NarvBoxCommonDialog(parent, true, false)
{
    const QString title = narvbox::NarvBoxHelper::msgWindowTitle();
    setWindowTitle(title);
    // The title is also written to the settings, so the stored name follows the one that the
    // window really shows.
    settings::msgWindowName.set(title);
    if (NarvBoxCommonDlgHeadWidget* head = headWidget()) {
        head->setTitle(title);
        // The logo changes only in the compact mode and only if the product supports it; otherwise
        // the head keeps the one it has.
        if (narvbox::NarvBoxHelper::isSyncAssistantMode()
            && qzr::kcmc::support("NarvBoxSyncAssistantMsgWidgetChangeLogo"))
            head->setDefaultLogo();
    }
    m_content = new KMessageChannelWidget(this);
    // The content is a child of the dialog before it has a place in it. Hidden, it does not appear
    // at the corner over the head when the dialog is shown.
    m_content->hide();
    connect(m_content, &KMessageChannelWidget::sigMsgUnreadCountChanged, this,
            &KSyncAssistantMsgWidget::sigMsgUnreadCountChanged);
    // If there is no main window yet, the connection is not made later, and this window then does
    // not follow a change of mode.
    if (NarvBoxMainWindowBase* window = narvbox::mainWindow())
        connect(window, &NarvBoxMainWindowBase::sigSwitchSceneModel, this,
                &KSyncAssistantMsgWidget::slot_switchSceneModel);
}

void KSyncAssistantMsgWidget::initContentWidget()
{
    if (!m_content)
        return;
    // Loading waits until this step, so creating the window alone does not load the messages.
    m_content->ensureLoaded();
    setContentWidget(m_content);
    // Kept out of sight until the window lays it under its head.
    m_content->show();
}

void KSyncAssistantMsgWidget::showEvent(QShowEvent* event)
{
    NarvBoxCommonDialog::showEvent(event);
    if (!narvbox::NarvBoxHelper::isSyncAssistantMode())
        return;
    const NarvBoxCloudSvr* service = narvbox::cloudSvr();
    // The event is posted at each show in the compact mode, not once per window. Without the
    // service the user type is "2", the same as for a personal account.
    narvbox::postUsageEvent("cloud_syncbox_show",
                            {{"page_name", "message"},
                             {"usertype", service && service->isCompanyAccountInMultiAccount() ? "1" : "2"},
                             {"company_id", PyraLiteUi::KDrelUtil::instance()->getCompanyId()},
                             {"app", "syncbox"}});
}

KSyncAssistantToolWidget::KSyncAssistantToolWidget(QWidget* parent)
    : NarvBoxCommonDialog(parent, true, false)
{
    // The size is scaled for the display and fixed, so the person cannot resize this window.
    setFixedSize(KLiteStyle::dpiScaledSize(780, 500));
    const QString title = narvbox::NarvBoxHelper::toolWindowTitle();
    setWindowTitle(title);
    if (NarvBoxCommonDlgHeadWidget* head = headWidget())
        head->setTitle(title);
    m_content = new KNewMineWidget(this);
    m_content->hide();
    connect(m_content, &KNewMineWidget::sigShowFolderShareTab, this, &KSyncAssistantToolWidget::sigShowFolderShareTab);
    if (NarvBoxMainWindowBase* window = narvbox::mainWindow())
        connect(window, &NarvBoxMainWindowBase::sigSwitchSceneModel, this,
                &KSyncAssistantToolWidget::slot_switchSceneModel);
}

void KSyncAssistantToolWidget::initContentWidget()
{
    if (!m_content)
        return;
    m_content->loadOnShow();
    setContentWidget(m_content);
    m_content->show();
}

} // namespace narvbox
