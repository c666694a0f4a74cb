#include "cloudclient/drel_util.h"

#include "cloudclient/group_search.h"
#include "core/cloud_svr.h"
#include "core/core_base.h"
#include "core/helpers/preferences.h"
#include "core/request.h"
#include "core/settings/messages.h"
#include "platform/cloud/events.h"
#include "platform/runtime/logger.h"

#include <QUrl>

using namespace std::chrono_literals;

namespace PyraLiteUi {

namespace {

constexpr auto kCoreStartPollInterval = 200ms;
constexpr int kLocalOnlyStorage = 1;
constexpr int kHighlightLength = 40;
constexpr char kCaller[] = "narvbox";
constexpr char kLogTag[] = "KDrelUtil";

using narvbox::settings::pullMsgFromNotice;

/// Reads "a=1|b=0". Parts of any other form are skipped.
QMap<QString, bool> parseSwitchList(const QString& text)
{
    QMap<QString, bool> switches;
    for (const QString& part : text.split('|')) {
        const QString category = part.section('=', 0, 0);
        const QString value = part.section('=', 1);
        if (!category.isEmpty() && (value == "0" || value == "1"))
            switches.insert(category, value == "1");
    }
    return switches;
}

QString originOf(const QUrl& url)
{
    const QString origin = (url.scheme().isEmpty() ? "http" : url.scheme()) + "://" + url.host();
    return url.port() < 0 ? origin : origin + ':' + QString::number(url.port());
}

} // namespace

KDrelUtil* KDrelUtil::instance()
{
    static KDrelUtil util;
    return &util;
}

KDrelUtil::KDrelUtil()
{
    m_loginStateTimer.setSingleShot(true);
    m_loginStateTimer.setInterval(kCoreStartPollInterval);
    connect(&m_loginStateTimer, &QTimer::timeout, this, &KDrelUtil::onWaitNarvBoxCoreInited);
}

void KDrelUtil::init()
{
    const NarvBoxCloudSvr* service = narvbox::cloudSvr();
    if (!service)
        return;
    const auto join = [this](auto* sender, auto signal, auto member) {
        connect(sender, signal, this, member, Qt::UniqueConnection);
    };
    join(service, &NarvBoxCloudSvr::loginStatusChanged, &KDrelUtil::onLoginStatusChanged);
    join(service, &NarvBoxCloudSvr::eventNotify, &KDrelUtil::onEventNotify);
    join(service, &NarvBoxCloudSvr::notifyNewMsgListArrived, &KDrelUtil::newMsgListArrived);
    join(service, &NarvBoxCloudSvr::notifyActionsMapForReadMessage, &KDrelUtil::readMsgListArrived);
    join(service, &NarvBoxCloudSvr::notifyShareDiscussion, &KDrelUtil::sigNotifyShareDiscussion);
    join(service, &NarvBoxCloudSvr::notifyUserThumbnail, &KDrelUtil::notifyUserThumbnail);
    join(service, &NarvBoxCloudSvr::notifyRecentFileStateChanged, &KDrelUtil::recentFileStateChanged);
    join(service->drelEventObject(), &KDrelEventObject::signal_notifyActionsMapDefault,
         &KDrelUtil::sigNotifyActionsMapDefault);
}

// ---- The account

bool KDrelUtil::isLogined() const
{
    return narvbox::isSignedIn();
}

QString KDrelUtil::getUserId(bool) const
{
    return narvbox::loginInfo().userId;
}

QString KDrelUtil::getUserName() const
{
    return isLogined() ? narvbox::loginInfo().userName : QString();
}

QString KDrelUtil::getCompanyId() const
{
    return narvbox::loginInfo().companyId;
}

QString KDrelUtil::getLocalRootPath() const
{
    return narvbox::loginInfo().localRoot;
}

QStringList KDrelUtil::getLoginCacheList() const
{
    return narvbox::loginInfo().loginTexts;
}

bool KDrelUtil::isCompanyAccount() const
{
    return narvbox::loginInfo().companyAccount;
}

bool KDrelUtil::isCompanyCloudDrive() const
{
    return narvbox::loginInfo().companyCloudDrive;
}

bool KDrelUtil::isCompanyOnlyAccount() const
{
    return isCompanyCloudDrive() && !narvbox::loginInfo().personalDrive;
}

void KDrelUtil::login(const QString& loginPage)
{
    const QString page = loginPage.isEmpty() ? QString() : QStringLiteral("loginPage:%1|").arg(loginPage);
    if (NarvBoxCloudSvr* service = narvbox::cloudSvr())
        service->login(KCloudSvrProxy::AdType::Membership, page + "qrcode:vip|from:dl_narvbox", kCaller);
}

void KDrelUtil::logout(const QString& source)
{
    if (NarvBoxCloudSvr* service = narvbox::cloudSvr())
        service->logout(source);
}

void KDrelUtil::onLoginStatusChanged()
{
    // Before the report, so that no listener sees the roaming mode of the user who has left.
    if (isLogined()) {
        getRoamingMode();
    } else {
        m_autoRoamingMode = false;
        m_roamingStrategy.clear();
    }
    onWaitNarvBoxCoreInited();
}

void KDrelUtil::onWaitNarvBoxCoreInited()
{
    m_loginStateTimer.stop();
    const NarvBoxCoreBase* core = NarvBoxCoreBase::instance();
    if (!core)
        return;
    if (core->isStarted())
        emit userLoginStatusChange(isLogined());
    else
        m_loginStateTimer.start();
}

void KDrelUtil::onEventNotify(const QString& event)
{
    if (event.compare("loginChange", Qt::CaseInsensitive) == 0)
        getRoamingMode();
}

// ---- Roaming

void KDrelUtil::getRoamingMode()
{
    listRequest("getRoamingMode").send(this, &KDrelUtil::onGetRoamingMode);
}

void KDrelUtil::onGetRoamingMode(bool ok, const QString&, const KRpcResponse& response)
{
    if (!ok)
        return;
    m_autoRoamingMode = response.value("roamingmode") == "auto";
    m_roamingStrategy = response.value("roamingstrategy");
    emit roamingModeNotify(m_autoRoamingMode, m_roamingStrategy);
}

QString KDrelUtil::changeRoamingMode(bool automatic, const QString& source)
{
    QStringList arguments = {automatic ? "auto" : "manual"};
    if (narvbox::NarvBoxHelper::isRoamingMode20()) {
        const bool localOnly = narvbox::loginInfo().storageMode == kLocalOnlyStorage;
        arguments << (localOnly ? "localOnly" : "Cloud") << (localOnly ? "true" : "false")
                  << (source.isEmpty() ? "cloudsetting" : source);
    }
    return listRequest("changeRoamingMode", arguments).send(this, &KDrelUtil::onChangeRoamingMode);
}

void KDrelUtil::onChangeRoamingMode(bool, const QString&, const KRpcResponse&)
{
    getRoamingMode();
}

// ---- Search

QString KDrelUtil::getContentSearchStatus()
{
    return m_contentSearchStatusCall.send(NarvBoxCloudSvr::getContentSearchStatus(), this,
                                          &KDrelUtil::onGetContentSearchStatusFinished);
}

void KDrelUtil::onGetContentSearchStatusFinished(bool, const QString&, const GetContentSearchStatusResult& result)
{
    emit getContentSearchStatusFinished(result.status);
}

QString KDrelUtil::changeContentSearchStatus(bool on)
{
    return m_changeContentSearchStatusCall.send(NarvBoxCloudSvr::changeContentSearchStatus(on), this,
                                                &KDrelUtil::onChangeContentSearchStatusFinished);
}

void KDrelUtil::onChangeContentSearchStatusFinished(bool ok, const QString&,
                                                    const ChangeContentSearchStatusResult& result)
{
    if (succeeded(ok, result))
        emit changeContentSearchStatusFinished(true, result.status);
    else
        emit changeContentSearchStatusError(result.state);
}

QString KDrelUtil::cloudDocSearch(const QString& text, int offset, int count, const QString& exts,
                                  const QString& orderBy, const QString& order)
{
    KxLoggerLite::writeInfo(kLogTag, QStringLiteral("cloudDocSearch text: %1").arg(text));
    return m_docSearchCall.send(NarvBoxCloudSvr::cloudDocSearch({text, offset, count, exts, orderBy, order}), this,
                                &KDrelUtil::onCloudDocSearchFinished);
}

void KDrelUtil::onCloudDocSearchFinished(bool ok, const QString& callId, const CloudDocSearchResult& result)
{
    emit cloudDocSearchFinished(ok, callId, result);
}

QString KDrelUtil::cloudDocContentSearch(const QString& text, int offset, int count, const QString& exts,
                                         const QString& orderBy, const QString& order)
{
    KxLoggerLite::writeInfo(kLogTag, QStringLiteral("cloudDocContentSearch text: %1").arg(text));
    return m_contentSearchCall.send(
        NarvBoxCloudSvr::cloudDocContentSearch({text, offset, count, exts, orderBy, order},
                                               {.searchFileContent = true, .highlightLen = kHighlightLength}),
        this, &KDrelUtil::onCloudDocContentSearchFinished);
}

void KDrelUtil::onCloudDocContentSearchFinished(bool ok, const QString& callId,
                                                const CloudDocContentSearchResult& result)
{
    emit contentSearchFinished(ok, callId, result);
}

QString KDrelUtil::companyGroupSearch(const QString& text, const QString& companyId, int offset, int count)
{
    KxLoggerLite::writeInfo(kLogTag, QStringLiteral("groupSearch text: %1").arg(text));
    return m_groupSearchCall.send(
        listRequest("companyGroupSearch", {text, companyId, QString::number(offset), QString::number(count)}), this,
        &KDrelUtil::onGroupSearchFinish);
}

void KDrelUtil::onGroupSearchFinish(bool ok, const QString& callId, const KRpcResponse& response)
{
    emit companyGroupSearchFinished(callId, parseGroupSearch(ok ? response.value("groupInfos") : QString()));
}

// ---- Files

void KDrelUtil::downloadFileFromCloud(const QString& fileId, const QString& groupId, const QString& displayName,
                                      const QString& historyId, const QString& roamingId)
{
    NarvBoxCloudSvr::downloadFileFromCloud(fileId, groupId, displayName, historyId, roamingId)
        .send(this, &KDrelUtil::onDownloadFileFromCloud);
}

void KDrelUtil::onDownloadFileFromCloud(bool ok, const QString&, const DownloadCloudFileResult& result)
{
    const bool refused = result.code == DownloadCode::Prohibited && result.taskId.empty();
    if (succeeded(ok, result) && refused && !result.fileId.empty())
        emit cloudFileDownloadProhibited(QString::fromStdString(result.fileId));
}

QString KDrelUtil::cancelSyncTask(const QString& taskId)
{
    return NarvBoxCloudSvr::cancelTask(taskId).send();
}

void KDrelUtil::openCloudDisk(const QString& fileId, const QString& groupId)
{
    narv::drel::OpenCloudDiskArg argument;
    argument.fileId = fileId.toStdString();
    argument.groupId = groupId.toStdString();
    argument.openFrom = kCaller;
    typedRequest("openCloudDisk", argument).send();
}

void KDrelUtil::openVirtualCloudDisk(const QString& entryIdentifier, const QString& cloudPath)
{
    openVirtualCloudDiskRequest(entryIdentifier, cloudPath).send();
}

Request<StatusResult> KDrelUtil::openVirtualCloudDiskRequest(const QString& entryIdentifier,
                                                             const QString& cloudPath) const
{
    narv::drel::OpenVirtualCloudDiskArg argument;
    argument.userId = getUserId().toStdString();
    argument.openFrom = kCaller;
    argument.cloudPath = cloudPath.toStdString();
    argument.createWhenNoExists = true;
    argument.entryIdentifier = entryIdentifier.toStdString();
    return typedRequest("openVirtualCloudDisk", argument);
}

void KDrelUtil::openCloudLocation(const QString& source, const QString& idPath, const QString& path)
{
    listRequest("openCloudLocation", {source, idPath, path}).send();
}

// ---- Messages

QString KDrelUtil::sendAuthHttpRequestPlus(const QString& url, const QString& method, const QString& data,
                                           const QString& contentType, const QString& requestKey, int authType,
                                           int timeout)
{
    const QUrl address(url);
    return listRequest("sendAuthHttpRequestPlus",
                       {method, QString(), originOf(address), address.path(), address.query(),
                        QString::number(authType), data, contentType, QString(), QString::number(timeout), requestKey})
        .send(this, &KDrelUtil::onAuthHttpRequestPlusCompelete);
}

void KDrelUtil::onAuthHttpRequestPlusCompelete(bool ok, const QString& callId, const KRpcResponse& response)
{
    emit sigAuthHttpRequestPlusCompelete(callId, ok, response.value("statusCode").toInt(),
                                         response.value("contentType"), response.value("contentData"));
}

bool KDrelUtil::isPullMsgFromNoticeEnabled() const
{
    return pullMsgFromNotice.value();
}

void KDrelUtil::getMsgSwitchList()
{
    static const bool enabled = isPullMsgFromNoticeEnabled();
    if (enabled)
        listRequest("getMsgSwitchList").send(this, &KDrelUtil::onGetMsgSwitchList);
    else
        emit getMsgSwitchListFinished({});
}

void KDrelUtil::onGetMsgSwitchList(bool ok, const QString&, const KRpcResponse& response)
{
    emit getMsgSwitchListFinished(parseSwitchList(ok ? response.value("switchList") : QString()));
}

void KDrelUtil::updateMsgSwitch(const QString& category, bool on)
{
    if (category == "0" || category.toInt() != 0)
        listRequest("updateMsgSwitch", {QStringLiteral("%1=%2").arg(category, on ? "1" : "0")}).send();
}

void KDrelUtil::reloadMessageConfig()
{
    callObjRequest("reloadMessageConfig").send();
}

void KDrelUtil::setMsgWaitForUpdate(const QString& msgId, bool wait)
{
    if (!msgId.isEmpty())
        callObjRequest("setMsgWaitForUpdate", {{"msgId", msgId}, {"waitForUpdate", wait}}).send();
}

void KDrelUtil::clearAllTrayUnread(const QString& target, const QString& messageType)
{
    if (!target.isEmpty())
        commandLineRequest(QStringLiteral("/ClearAllTrayUnread=%1 /MessageType=%2").arg(target, messageType)).send();
}

} // namespace PyraLiteUi
