#include "core/cloud_svr.h"

#include "platform/os/desktop.h"

#include "core/core_base.h"
#include "core/network_state_monitor.h"
#include "core/settings/account.h"
#include "platform/cloud/events.h"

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
    QStringList types;
    if (const QString first = narvbox::settings::userType.value(); !first.isEmpty())
        types << first;
    if (const QString more = narvbox::settings::multiUserType.value(); !more.isEmpty())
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

Request<KRpcResponse> NarvBoxCloudSvr::cancelTask(const QString& taskId)
{
    return listRequest("cancelTask", {taskId});
}

Request<ChangeContentSearchStatusResult> NarvBoxCloudSvr::changeContentSearchStatus(bool status)
{
    ChangeContentSearchStatusArg argument;
    argument.status = status ? 1 : 0;
    return typedRequest<ChangeContentSearchStatusResult>("changeContentSearchStatus", std::move(argument));
}

Request<GetContentSearchStatusResult> NarvBoxCloudSvr::getContentSearchStatus()
{
    return typedRequest<GetContentSearchStatusResult>("getContentSearchStatus", GetContentSearchStatusArg());
}

Request<CloudDocSearchResult> NarvBoxCloudSvr::cloudDocSearch(const SearchQuery& query)
{
    return typedRequest<CloudDocSearchResult>("cloudDocSearch", searchArgument<CloudDocSearchArg>(query));
}

Request<CloudDocContentSearchResult> NarvBoxCloudSvr::cloudDocContentSearch(const SearchQuery& query,
                                                                            const ContentSearchOptions& options)
{
    auto argument = searchArgument<CloudDocContentSearchArg>(query);
    argument.include_folder = options.includeFolder;
    argument.search_file_name = options.searchFileName;
    argument.search_file_content = options.searchFileContent;
    argument.highlight_len = options.highlightLen;
    return typedRequest<CloudDocContentSearchResult>("cloudDocContentSearch", std::move(argument));
}

Request<DownloadCloudFileResult> NarvBoxCloudSvr::downloadFileFromCloud(const QString& fileId, const QString& groupId,
                                                                        const QString& displayName,
                                                                        const QString& historyId,
                                                                        const QString& roamingId)
{
    DownloadCloudFileArg argument;
    argument.fileid = fileId.toStdString();
    argument.groupid = groupId.toStdString();
    argument.displayName = displayName.toStdString();
    argument.historyid = historyId.toStdString();
    argument.roamingid = roamingId.toStdString();
    argument.pid = std::to_string(QCoreApplication::applicationPid());
    return typedRequest<DownloadCloudFileResult>("downloadFileFromCloud", std::move(argument));
}

Request<KRpcResponse> NarvBoxCloudSvr::redirect(const QString& url)
{
    if (url.isEmpty())
        return Request<KRpcResponse>([](KCloudSvrProxy&, const cloud::Reply&) { return QString(); });
    return listRequest("redirect", {url});
}

void NarvBoxCloudSvr::openAutoLoginUrl(const QString& url)
{
    listRequest("getAutoLoginUrl", {url})
        .through(this)
        .send(this, [](bool ok, const QString&, const KRpcResponse& reply) {
            // What comes back is loaded by the browser: a web address, and nothing else.
            const QUrl link(reply.value("url"), QUrl::StrictMode);
            if (ok && link.isValid() && !link.host().isEmpty() && (link.scheme() == "https" || link.scheme() == "http"))
                os::openUrl(link);
        });
}

Request<KRpcResponse> NarvBoxCloudSvr::showAccountListDlg(const QString& argument)
{
    return listRequest("showAccountListDlg", {argument});
}

Request<KRpcResponse> NarvBoxCloudSvr::showUpgradeVip(int flags, const QString& csource, const QString& position,
                                                      const QString& component)
{
    if (flags == VipUnset) {
        const NarvBoxCloudSvr* service = narvbox::cloudSvr();
        flags = service ? service->vipFlags() : VipUnset;
    }
    return listRequest("showUpgradeVip", {QStringLiteral("%1&position=%2&payconfig=%3&component=%4")
                                              .arg(csource, position, payConfig(flags), component)});
}

void NarvBoxCloudSvr::requestUpgradeVip(const QString& source, const QString& extra)
{
    listRequest("showUpgradeVip", {source, extra}).through(this).send();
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
        listRequest("getLoginInfo", {QCoreApplication::applicationName()})
            .through(this)
            .send(this, &NarvBoxCloudSvr::onUpdateLoginInfo);
    } else {
        m_registerInfo = {};
        m_vipFlags = VipUnset;
        emit vipInfoUpdated();
    }

    genericRequest("getDrelFeatureSupports").through(this).send(this, &NarvBoxCloudSvr::onGetDrelFeatureSupports);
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
