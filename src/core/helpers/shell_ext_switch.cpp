#include "core/helpers/shell_ext_switch.h"

#include "core/cloud_svr.h"
#include "core/core_base.h"
#include "platform/ui/core_application.h"
#include "platform/ui/kic_settings.h"

#include <QCoreApplication>
#include <QPointer>

namespace narvbox {

bool queryShellExtSwitch(const QString& key)
{
    KicWrapper* wrapper = KCoreApplication::getKicWrapper();
    if (!wrapper || !wrapper->settings())
        return true;
    return wrapper->settings()->querySwitchWithType(key, "type.cloud_shellext", true);
}

void serveSwitchedOffNotice()
{
    static QPointer<NarvBoxCloudSvr> served;
    NarvBoxCloudSvr* service = cloudSvr();
    if (!service || served == service)
        return;
    served = service;
    service->serveLocally("showKicSwitchMsgBox", [](const cloud::Call& call) {
        call.reply();
        if (NarvBoxCoreBase* core = NarvBoxCoreBase::instance())
            core->showMessage(QCoreApplication::translate("narvbox::ShellExtSwitch", "Operation tips"),
                              QCoreApplication::translate("narvbox::ShellExtSwitch",
                                                          "This item has been turned off for your account."));
    });
}

} // namespace narvbox
