#include "core/cloud_svr.h"

#include "core/network_state_monitor.h"
#include "core/request.h"
#include "platform/cloud/events.h"
#include "platform/runtime/registry.h"

#include <QCoreApplication>

using namespace std::chrono_literals;
using namespace narv::drel;

namespace {

constexpr auto kServiceStartDelay = 200ms;
constexpr int kFirstCompanyUserType = 100;
constexpr int kLoginInfoParts = 5;

template <typename Arg>
Arg searchArgument(const NarvBoxCloudSvr::SearchQuery& query)
{
    Arg argument;
    argument.searchName = query.searchName.toStdString();
    argument.offset = query.offset;
    argument.count = query.count;
    argument.exts = query.exts.toStdString();
    argument.orderBy = query.orderBy.toStdString();
    argument.order = query.order.toStdString();
    return argument;
}

QString payConfig(int flags)
{
    if (NarvBoxCloudSvr::isSuperVipFlag(flags))
        return "pc_svip";
    const bool plinthOnly = NarvBoxCloudSvr::isPlinthVipFlag(flags) && !NarvBoxCloudSvr::isNarvVipFlag(flags);
    return plinthOnly ? "pc_plinth" : "pc_vip";
}

} // namespace

NarvBoxCloudSvr::NarvBoxCloudSvr(QObject* parent)
    : KCloudSvrProxy(parent)
{
    // These come first, so that every later listener finds the online state and the membership up to date. They do
    // not wait for drelInited, which a service that cannot start never sends.
    KNetworkStateMonitor* monitor = KNetworkStateMonitor::instance();
    connect(this, &KCloudSvrProxy::loginStatusChanged, monitor, &KNetworkStateMonitor::onLoginStatusChanged);
    connect(this, &KCloudSvrProxy::userInfoChanged, monitor, &KNetworkStateMonitor::onLoginStatusChanged);
    connect(monitor, &KNetworkStateMonitor::drelOffline, this, &NarvBoxCloudSvr::drelOffline);
    connect(this, &KCloudSvrProxy::loginStatusChanged, this, &NarvBoxCloudSvr::onLoginStatusChanged);
    connect(this, &KCloudSvrProxy::drelInited, this, &NarvBoxCloudSvr::onDrelInited);
}

void NarvBoxCloudSvr::onDrelInited()
{
    if (std::exchange(m_inited, true))
        return;
    using Events = KDrelEventObject;
    using Self = NarvBoxCloudSvr;
    const Events* events = drelEventObject();
    connect(events, &Events::SocketConnected, this, &Self::socketConnected);
    connect(events, &Events::SocketDisConnected, this, &Self::socketDisconnected);
    connect(events, &Events::signal_vipInfoChanged, this, &Self::onVipInfoChanged);
    connect(events, &Events::signal_notifyRecentFileListChanged, this, &Self::notifyRecentFileListChanged);
    connect(events, &Events::signal_notifyFileCreation, this, &Self::notifyFileCreation);
    connect(events, &Events::signal_notifyNewMsgList, this, &Self::notifyNewMsgListArrived);
    connect(events, &Events::signal_notifyActionsMapForReadMessage, this, &Self::notifyActionsMapForReadMessage);
    connect(events, &Events::signal_notifyShareDiscussion, this, &Self::notifyShareDiscussion);
    connect(events, &Events::signal_notifyUserThumbnail, this, &Self::notifyUserThumbnail);
    connect(events, &Events::signal_notifyRecentFileStateChanged, this, &Self::notifyRecentFileStateChanged);
}

QStringList NarvBoxCloudSvr::userTypeList()
{
    const auto settings = qzr::RegistryKey::cloud();
    QStringList types;
    if (const QString first = settings.value("usertype").toString(); !first.isEmpty())
        types << first;
    if (const QString more = settings.value("multi_usertype").toString(); !more.isEmpty())
        types << more.split(',');
    return types;
}

QString NarvBoxCloudSvr::userType()
{
    return userTypeList().value(0, "0");
}

int NarvBoxCloudSvr::vipFlagFromUserType(int code)
{
    static const QMap<int, VipFlag> flags = {{12, PlinthVip}, {14, Type14Vip}, {15, NarvVip},
                                             {20, NarvVip},   {30, NarvVip},   {40, SuperVip}};
    return code >= kFirstCompanyUserType ? CompanyUser : flags.value(code, VipUnset);
}

QString NarvBoxCloudSvr::vipTypeName() const
{
    if (m_vipFlags == 0)
        return "normal";
    if (isSuperVipFlag(m_vipFlags))
        return "super";
    if (isNarvVipFlag(m_vipFlags))
        return "narv";
    return isPlinthVipFlag(m_vipFlags) ? "plinth" : QString();
}

bool NarvBoxCloudSvr::isLoginOffline() const
{
    return KNetworkStateMonitor::instance()->isLoginOffline();
}

QString NarvBoxCloudSvr::cancelTask(const QString& taskId, const cloud::Reply& reply)
{
    return asyncCall("cancelTask", {taskId}, reply);
}

QString NarvBoxCloudSvr::changeContentSearchStatus(bool status, const cloud::Reply& reply)
{
    ChangeContentSearchStatusArg argument;
    argument.status = status ? 1 : 0;
    return asynCallEx("changeContentSearchStatus", argument, reply);
}

QString NarvBoxCloudSvr::getContentSearchStatus(const cloud::Reply& reply)
{
    return asynCallEx("getContentSearchStatus", GetContentSearchStatusArg(), reply);
}

QString NarvBoxCloudSvr::cloudDocSearch(const SearchQuery& query, const cloud::Reply& reply)
{
    return asynCallEx("cloudDocSearch", searchArgument<CloudDocSearchArg>(query), reply);
}

QString NarvBoxCloudSvr::cloudDocContentSearch(const SearchQuery& query, const ContentSearchOptions& options,
                                               const cloud::Reply& reply)
{
    auto argument = searchArgument<CloudDocContentSearchArg>(query);
    argument.include_folder = options.includeFolder;
    argument.search_file_name = options.searchFileName;
    argument.search_file_content = options.searchFileContent;
    argument.highlight_len = options.highlightLen;
    return asynCallEx("cloudDocContentSearch", argument, reply);
}

void NarvBoxCloudSvr::downloadFileFromCloud(const QString& fileId, const QString& groupId, const QString& displayName,
                                            const QString& historyId, const QString& roamingId,
                                            const cloud::Reply& reply)
{
    DownloadCloudFileArg argument;
    argument.fileid = fileId.toStdString();
    argument.groupid = groupId.toStdString();
    argument.displayName = displayName.toStdString();
    argument.historyid = historyId.toStdString();
    argument.roamingid = roamingId.toStdString();
    argument.pid = std::to_string(QCoreApplication::applicationPid());
    asynCallEx("downloadFileFromCloud", argument, reply);
}

QString NarvBoxCloudSvr::redirect(const QString& url, const cloud::Reply& reply)
{
    return url.isEmpty() ? QString() : asyncCall("redirect", {url}, reply);
}

void NarvBoxCloudSvr::showAccountListDlg(const QString& argument, const cloud::Reply& reply)
{
    asyncCall("showAccountListDlg", {argument}, reply);
}

QString NarvBoxCloudSvr::showUpgradeVip(int flags, const QString& csource, const QString& position,
                                        const QString& component)
{
    const QString config = payConfig(flags == VipUnset ? m_vipFlags : flags);
    return asyncCall(
        "showUpgradeVip",
        {QStringLiteral("%1&position=%2&payconfig=%3&component=%4").arg(csource, position, config, component)});
}

void NarvBoxCloudSvr::requestUpgradeVip(const QString& source, const QString& extra)
{
    asyncCall("showUpgradeVip", {source, extra});
}

void NarvBoxCloudSvr::onFirstMainWindowShown()
{
    QTimer::singleShot(kServiceStartDelay, this, &NarvBoxCloudSvr::onStartDrelProcess);
}

void NarvBoxCloudSvr::onStartDrelProcess()
{
    startDrelProcess();
}

void NarvBoxCloudSvr::onLoginStatusChanged()
{
    if (isLogined()) {
        updateVipFlags();
        asyncCall("getLoginInfo", {QCoreApplication::applicationName()}, {this, &NarvBoxCloudSvr::onUpdateLoginInfo});
    } else {
        m_registerInfo = {};
        m_vipFlags = VipUnset;
        emit vipInfoUpdated();
    }

    DrelIpcArg features;
    features.method = "getDrelFeatureSupports";
    asynCallEx("drelIpcCall", features, {this, &NarvBoxCloudSvr::onGetDrelFeatureSupports});
}

void NarvBoxCloudSvr::onVipInfoChanged(const QVariant& info)
{
    if (info.type() != QVariant::Map)
        return;
    const QVariantMap values = info.toMap();
    QMap<QString, QString> texts;
    for (auto it = values.begin(); it != values.end(); ++it)
        texts.insert(it.key(), it->toString());
    if (isLogined())
        updateVipFlags();
    emit signal_vipInfoChanged(texts);
}

void NarvBoxCloudSvr::onUpdateLoginInfo(bool, const QString&, const KRpcResponse& response)
{
    if (response.value("loginInfo").split('|').size() == kLoginInfoParts && !response.value("userId").isEmpty())
        m_registerInfo.regDays = response.value("regDays").toInt();
}

void NarvBoxCloudSvr::onGetDrelFeatureSupports(bool ok, const QString&, const DrelIpcResult& result)
{
    if (!succeeded(ok, result)) {
        m_features.clear();
        return;
    }
    for (const QString& name : cloud::toQt(result.resultList)) {
        if (!name.isEmpty() && !isFeatureSupported(name))
            m_features << name.toLower();
    }
}

void NarvBoxCloudSvr::updateVipFlags()
{
    int flags = 0;
    for (const QString& type : userTypeList()) {
        if (const int flag = vipFlagFromUserType(type.toInt()); flag != VipUnset)
            flags |= flag;
    }
    if (std::exchange(m_vipFlags, flags) != flags)
        emit vipInfoUpdated();
}
