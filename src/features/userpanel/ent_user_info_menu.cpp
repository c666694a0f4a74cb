/*
 * Fills the account menu with rows chosen by the product's features and the kind of account, and
 * hides it when the pointer leaves. The rows appear in the order in which initActions adds them,
 * so moving a call moves its row. Updates of the membership reach the menu through the cloud
 * service's signal.
 */
#include "features/userpanel/ent_user_info_menu.h"

#include "cloudclient/drel_util.h"
#include "core/cloud_svr.h"
#include "core/core_base.h"
#include "core/helpers/shell_pages.h"
#include "core/helpers/shortcuts.h"
#include "platform/runtime/product.h"

using PyraLiteUi::KDrelUtil;

NarvBoxEntUserInfoMenu::NarvBoxEntUserInfoMenu(QWidget* parent)
    : NarvBoxUserInfoMenuBase(parent)
{
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    // Without the service the menu still works, but no membership updates reach it.
    if (const NarvBoxCloudSvr* service = narvbox::cloudSvr())
        connect(service, &NarvBoxCloudSvr::vipInfoUpdated, this, &NarvBoxEntUserInfoMenu::onUserVipInfoUpdate);
}

void NarvBoxEntUserInfoMenu::initActions()
{
    const bool vipContent = qzr::kcmc::support("NarvBoxUserInfoMenuShowVIPContent");
    const bool company = KDrelUtil::instance()->isCompanyAccount();
    addHeaderBlock(vipContent, false);
    if (!qzr::kcmc::support("HideCloudSpace")) {
        addStorageRow();
        // The line below the space row is left out only for a company account with the membership
        // content; that menu goes straight on to its next rows.
        if (!(company && vipContent)) {
            addSeparatorAction();
            addSpacerRow();
        }
    }
    // The short menu: logging out, and switching accounts where that is supported. The rows for
    // settings, devices and feedback belong to the long one.
    if (!vipContent) {
        if (zoreroz::isSupported(0x10000)) {
            addSwitchAccountRow({12, 6, 8, 6});
            addTextRow(tr("Logout"), {}, {12, 6, 8, 6}, &NarvBoxEntUserInfoMenu::onLogOut);
        } else {
            addTextRow(tr("Logout"), {}, {0, 4, 8, 4}, &NarvBoxEntUserInfoMenu::onLogOut);
        }
    } else {
        if (!narvbox::NarvBoxHelper::desktopShortcutExists())
            addShortcutRow();
        // A company account gets neither this row nor the cloud services below.
        if (!company)
            addTextRow(tr("Subscribe Narv public account"), "public_account", {12, 6, 8, 6},
                       &NarvBoxEntUserInfoMenu::onPublicAccount);
        addSpacerRow();
        addSeparatorAction();
        if (!company) {
            addSpacerRow();
            addCloudServicesRow({12, 6, 8, 6}, 14);
        }
        addTextRow(tr("Login device management"), {}, {12, 6, 8, 6}, &NarvBoxEntUserInfoMenu::onLoginDeviceManager);
        addSpacerRow();
        addSeparatorAction();
        addSpacerRow();
        if (narvbox::NarvBoxHelper::hasFeedbackSite())
            addTextRow(tr("Feedback"), {}, {12, 6, 8, 6}, &NarvBoxEntUserInfoMenu::onFeedback);
        addTextRow(tr("Settings"), {}, {12, 6, 8, 6}, &NarvBoxEntUserInfoMenu::onSetting);
        addSwitchAccountRow({12, 6, 8, 6});
        addTextRow(tr("Logout"), {}, {12, 6, 8, 6}, &NarvBoxEntUserInfoMenu::onLogOut);
    }
    // Three spacers of height 4 leave 12 below the last row in either menu.
    for (int spacer = 0; spacer < 3; ++spacer)
        addSpacerRow();
}

void NarvBoxEntUserInfoMenu::leaveEvent(QEvent* event)
{
    NarvBoxUserInfoMenuBase::leaveEvent(event);
    hide();
}
