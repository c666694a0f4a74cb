// What the settings view opens: a page in the suite's browser, the cloud drive's folders in the file manager, and the
// service's dialog that adds a sync folder.
#include "cloudclient/drel_util.h"
#include "core/cloud_svr.h"
#include "core/core_base.h"
#include "core/helpers/shell_pages.h"
#include "core/helpers/switches.h"
#include "platform/runtime/json_helper.h"
#include "platform/runtime/logger.h"
#include "platform/runtime/process.h"
#include "platform/runtime/runtime.h"
#include "syncassistant/settings/setting_handler.h"
#include "web/calls/page_call.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QThreadPool>

using PyraLiteUi::KDrelUtil;

namespace narvbox {

namespace {

const char kOpenFrom[] = "syncAssistantSettingPage";

/// A cloud path keeps its backslashes: they are the cloud's separators, not this system's.
struct CloudDiskTarget
{
    QString cloudPath;
    const char* entryIdentifier;
};

CloudDiskTarget myDevices()
{
    return {QStringLiteral("我的云文档\\我的设备"), "entry:mydevice"};
}

CloudDiskTarget companyBackups()
{
    return {QStringLiteral("我的企业文档\\自动备份"), "entry:autobackup"};
}

} // namespace

void KSyncAssistantSettingHandler::openVelariumBrowser(KxWebViewJSContext& context)
{
    PageCall call(this, context);
    const QString url = call.text("url");
    if (!NarvBoxHelper::isUrlWithHost(url)) {
        KxLoggerLite::writeInfo("narvbox", "KSyncAssistantSettingHandler:url is invalid");
        return;
    }
    const QString launcher = qzr::dirs::compactLaunchExePath();
    if (launcher.isEmpty() || !QFileInfo::exists(launcher))
        return call.answer(answers::errorResult("exe not exist"));
    call.answer(answers::okResult());
    const QString page =
        JsonHelper::convertQJsonToString(QJsonObject{{"url", url}, {"toolbar", call.flag("toolbar", true)}});
    const QStringList arguments{"/velarium", "plugin://pageBrowser?" + QString::fromLatin1(page.toUtf8().toBase64()),
                                "/:showtofront"};
    QThreadPool::globalInstance()->start(new KProcessLauncher(arguments, launcher), 0);
}

void KSyncAssistantSettingHandler::openVirtualCloudDiskMyDevice(KxWebViewJSContext& context)
{
    PageCall call(this, context);
    if (!narvbox::cloudSvr())
        return call.answer(QJsonObject{{"callstatus", "error"}});
    CloudDiskTarget target = myDevices();
    if (NarvBoxHelper::isSupportIPAccessRestrictionCached()) {
        bool number = false;
        const quint64 workspace =
            call.arguments().value("params").toMap().value("workspaceId").toString().toULongLong(&number);
        if (number && workspace != 0)
            target = companyBackups();
    }
    narv::drel::OpenVirtualCloudDiskArg argument;
    argument.userId = KDrelUtil::instance()->getUserId().toStdString();
    argument.openFrom = kOpenFrom;
    argument.cloudPath = target.cloudPath.toStdString();
    argument.entryIdentifier = target.entryIdentifier;
    typedRequest("openVirtualCloudDisk", argument).send();
    call.answer(answers::okResult());
}

void KSyncAssistantSettingHandler::openDriveCloudDisk(KxWebViewJSContext& context)
{
    const QVariantMap arguments = parseContextArgs(context);
    sendWithoutReply(context,
                     callObjRequest("openDriveCloudDisk", {{"userId", arguments.value("userId").toString()},
                                                           {"companyId", arguments.value("companyId").toString()},
                                                           {"accountType", arguments.value("accountType").toString()},
                                                           {"openFrom", kOpenFrom}}));
}

void KSyncAssistantSettingHandler::showAddSyncFolderDlg(KxWebViewJSContext& context)
{
    const QString folder = parseContextArgs(context).value("params").toMap().value("folderPath").toString();
    sendWithoutReply(context, callObjRequest("addSyncFolder", {{"userID", KDrelUtil::instance()->getUserId()},
                                                               {"appName", "narvbox"},
                                                               {"callFrom", "cloudSettingsDlg"},
                                                               {"folderPath", folder}}));
}

void KSyncAssistantSettingHandler::openAutoUpdateBox(KxWebViewJSContext&)
{
    NarvBoxCoreBase* core = NarvBoxCoreBase::instance();
    if (!core)
        return;
    const QByteArray page =
        QJsonDocument(QJsonObject{{"page", "setting"}, {"module", ""}}).toJson(QJsonDocument::Compact);
    core->showAutoUpdateDlg(QString::fromLatin1(page.toBase64()));
}

void KSyncAssistantSettingHandler::showDesktopFileSyncDlg(KxWebViewJSContext& context)
{
    PageCall call(this, context);
    NarvBoxCoreBase* core = NarvBoxCoreBase::instance();
    if (!core || !narvbox::cloudSvr() || !narvbox::mainWindow())
        return call.answer(QJsonObject{{"callstatus", "error"}});
    // The core keeps one window, which it brings to the front when it is open already; a build without it says so.
    const bool opened = core->windows().open(CoreWindow::DesktopSync, QStringLiteral("syncAssistant"));
    call.answer(QJsonObject{{"callstatus", opened ? "ok" : "error"}});
}

} // namespace narvbox
