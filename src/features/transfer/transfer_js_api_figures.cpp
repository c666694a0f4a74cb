// Storage, limits and membership, as the service and the account report them.
#include "core/cloud_svr.h"
#include "core/core_base.h"
#include "core/helpers/cloud_space.h"
#include "features/transfer/transfer_js_api.h"
#include "features/transfer/transfer_requests.h"
#include "platform/runtime/json_helper.h"

#include <QJsonDocument>

namespace {

constexpr qint64 kMegabyte = 1024 * 1024;

/// The first of the account's privileges of that name, or nothing.
std::optional<qint64> privilege(const QString& name)
{
    const NarvBoxCloudSvr* service = narvbox::cloudSvr();
    if (!service)
        return std::nullopt;
    const auto privileges = service->getPrivileges({name});
    return privileges.isEmpty() ? std::nullopt : std::optional(privileges.first());
}

} // namespace

void KFileTransferWebviewJsApi::requestStorageInfo()
{
    (void)listRequest("getStorageInfo", {getUserId()})
        .send(this, &KFileTransferWebviewJsApi::onGetCloudStorageFinished);
}

void KFileTransferWebviewJsApi::onGetCloudStorageFinished(bool ok, const QString&, const KRpcResponse& response)
{
    quint64 used = 0;
    quint64 total = 0;
    bool onDisk = false;
    const KRpcResponse& figures = response;
    const QString code = figures.value("ResultCode");
    if (!ok || figures.isEmpty() || code != "0") {
        transfer::log(QStringLiteral("onGetCloudStorageFinished, bOk:%1 ResultCode:%2").arg(ok ? 1 : 0).arg(code));
        narvbox::readCloudSpaceCache(used, total);
    } else {
        used = figures.value("usedSize").toLongLong();
        total = figures.value("totalSize").toLongLong();
        onDisk = figures.value("onDisk") == "1";
    }
    noticeToWeb("event.narvbox.cloudSpaceSize", QJsonObject{{"totleSize", qint64(total)},
                                                            {"usedSize", qint64(used)},
                                                            {"known", ok && code == "0"},
                                                            {"onDisk", onDisk}});
}

void KFileTransferWebviewJsApi::getCloudSpaceSize(KxWebViewJSContext& context)
{
    const auto call = acceptRequest(context, "getCloudSpaceSize");
    if (!call)
        return;
    requestStorageInfo();
    call->answer(answers::okResult());
}

void KFileTransferWebviewJsApi::getFileSizeLimit(KxWebViewJSContext& context)
{
    const auto call = acceptRequest(context, "getFileSizeLimit");
    const NarvBoxCloudSvr* service = narvbox::cloudSvr();
    if (!call || !service || !service->enableCloudPrivilegeV2())
        return;
    call->answer({{"fileSizeLimit", privilege("filesize_limit").value_or(0) / kMegabyte}});
}

void KFileTransferWebviewJsApi::getSyncFolder(KxWebViewJSContext& context)
{
    const auto call = acceptRequest(context, "getSyncFolder");
    const NarvBoxCloudSvr* service = narvbox::cloudSvr();
    if (!call)
        return;
    qint64 count = 0;
    if (service && !service->enableCloudPrivilegeV2())
        count = NarvBoxCloudSvr::isSuperVipFlag(service->vipFlags()) ? 5 : 1;
    else if (service)
        count = static_cast<int>(privilege("sync_folder").value_or(0));
    call->answer({{"syncFolder", count}});
}

void KFileTransferWebviewJsApi::getFilenumInSyncFolder(KxWebViewJSContext& context)
{
    const auto call = acceptRequest(context, "getFilenumInSyncFolder");
    const NarvBoxCloudSvr* service = narvbox::cloudSvr();
    if (!call)
        return;
    qint64 count = 0;
    if (service && !service->enableCloudPrivilegeV2())
        count = NarvBoxCloudSvr::isSuperVipFlag(service->vipFlags()) ? -1 : 20000;
    else if (service)
        count = static_cast<int>(privilege("sync_folder_count").value_or(0));
    call->answer({{"filenumInSyncFolder", count}});
}

void KFileTransferWebviewJsApi::getOverSize(KxWebViewJSContext& context)
{
    if (const auto call = acceptRequest(context, "getOverSize"))
        call->send(genericRequest("getUserPrivilegeData", {{"userId", getUserId()}}), this,
                   &KFileTransferWebviewJsApi::onGetUserPrivilegeData);
}

void KFileTransferWebviewJsApi::onGetUserPrivilegeData(const PageCall& call, bool ok, const DrelIpcResult& result)
{
    if (!transfer::check("onGetUserPrivilegeData", ok, result.state))
        return call.answer(answers::ipcErrorResult(result.state));
    const NarvBoxCloudSvr* service = narvbox::cloudSvr();
    if (!service)
        return call.answer({});
    const auto byType = service->getPrivilegeInfoMap();
    const auto limit = [&](const char* type, qint64 fallback) {
        return byType.value(type).value("filesize_limit", fallback);
    };
    const quint64 userLimit = replyEntry(result, "filesize_limit").toULongLong();
    call.answer(answers::okResult({{"normal", limit("10", 10)},
                                   {"vip", limit("20", 200)},
                                   {"svip", limit("40", 1024)},
                                   {"userMaxFileSize", qint64(userLimit) / kMegabyte}}));
}

void KFileTransferWebviewJsApi::getPlusStatus(KxWebViewJSContext& context)
{
    if (const auto call = acceptRequest(context, "getPlusStatus"))
        call->answer(answers::okResult({{"isPlus", narvbox::loginInfo().plus ? 1 : 0}}));
}

void KFileTransferWebviewJsApi::getVipType(KxWebViewJSContext& context)
{
    const auto call = acceptRequest(context, "getVipType");
    if (const NarvBoxCloudSvr* service = narvbox::cloudSvr(); call && service)
        call->answer(answers::okResult({{"vipInfo", service->vipFlags()}}));
}

void KFileTransferWebviewJsApi::onUserVipInfoChanged(const QMap<QString, QString>& info)
{
    const QJsonObject vipInfo = JsonHelper::convertStringToQJson(info.value("vipInfo"));
    const QJsonObject vip = vipInfo["vip"].toObject();
    const QString member = vip.isEmpty() ? QString() : QString::number(vip["memberid"].toInt());
    if (info.value("oldUserType") == member)
        return;
    if (const NarvBoxCloudSvr* service = narvbox::cloudSvr())
        noticeToWeb("event.narvbox.vipInfoChanged", QJsonObject{{"vipInfo", service->vipFlags()}});
    requestStorageInfo();
}

void KFileTransferWebviewJsApi::upgradeVip(KxWebViewJSContext& context)
{
    const auto call = acceptRequest(context, "upgradeVip");
    if (!call)
        return;
    const QString source = call->text("csource");
    const QString payConfig = call->text("payconfig");
    const QString position = call->text("position");
    if (source.isEmpty() || payConfig.isEmpty() || position.isEmpty())
        return call->answer(answers::invalidParamResult());
    call->send(listRequest("showUpgradeVip", {transfer::upgradeUrl(source, payConfig, position), {}}),
               [](const PageCall& call, bool ok, const KRpcResponse& reply) {
                   transfer::check("onShowUpgradeVip", ok, ok ? 0 : 1);
                   call.answer(ok ? answers::okResult() : answers::ipcErrorResult(reply.value("state", "1").toInt()));
               });
}

void KFileTransferWebviewJsApi::upgradePlusVip(KxWebViewJSContext& context)
{
    const PageCall call(this, context);
    static const QStringList keys{"utm_source", "utm_medium", "utm_buysource", "hide_components", "comp_id"};
    QVariantMap entries;
    for (const QString& key : keys) {
        if (!call.arguments().contains(key))
            return call.answer({{"callstatus", "error"}});
        entries.insert(key, call.text(key));
    }
    call.send(genericRequest("upgradePlusVip", entries), transfer::passStatus("onUpgradePlusVip"));
}
