/*
 * Sends the features' cloud-file requests and starts the listening that keeps the tree of loaded
 * folders current. init() binds the core's service and connects its events to the handlers; until
 * it has succeeded, no push reaches the tree. Plain requests go straight from the caller's
 * arguments to the service, and some of them are dropped while nobody is signed in. Folder loading
 * goes through the loader and lookups go to the tree, which both share with the updater. A change
 * of account empties that tree and replaces the object that pending replies have as their
 * receiver.
 */
#include "cloudclient/cloud_file_proxy.h"

#include "cloudclient/drel_util.h"
#include "cloudclient/file_tree.h"
#include "cloudclient/folder_loader.h"
#include "cloudclient/tree_updater.h"
#include "core/cloud_svr.h"
#include "core/core_base.h"
#include "platform/cloud/events.h"

using PyraLiteUi::KDrelUtil;

namespace {

// Asked afresh on each call instead of read from m_userId, which holds the id seen at the last
// status change and serves to detect a change of account.
QString userId()
{
    return KDrelUtil::instance()->getUserId();
}

// An empty user id counts as signed out. The request is then dropped and the reply is not called,
// not even with a failure, so a caller must not wait for it.
template <typename Result>
void sendIfSignedIn(const Request<Result>& request, const ReplyTo<Result>& reply = {})
{
    if (!userId().isEmpty())
        request.send(reply);
}

} // namespace

KCloudFileProxy* KCloudFileProxy::instance()
{
    static KCloudFileProxy proxy;
    return &proxy;
}

// Members are built in the order the class declares them: tree, loader, updater. The loader and
// the updater are given references to what comes before them, so that order must stay, and
// destruction in reverse takes the tree down last.
KCloudFileProxy::KCloudFileProxy()
    : m_tree(std::make_unique<CloudFileTree>())
    , m_loader(std::make_unique<CloudFolderLoader>(*m_tree))
    , m_updater(std::make_unique<CloudTreeUpdater>(*m_tree, *m_loader))
{
    qRegisterMetaType<KCloudFileItemInfo>();
    // Registered under the alias's own name, since Qt looks up the arguments of a queued
    // connection by the name written in the signature.
    qRegisterMetaType<KCloudFileItemInfoList>("KCloudFileItemInfoList");
}

// Defined here because the header only forward-declares the three owned classes, and a unique_ptr
// needs the complete type to delete its object.
KCloudFileProxy::~KCloudFileProxy() = default;

void KCloudFileProxy::init()
{
    // Without a service nothing is connected, and a later call may try again. m_service is a
    // QPointer, so it also turns null if the service is destroyed, after which a call binds the
    // next one.
    if (m_service || !narvbox::cloudSvr())
        return;
    m_service = narvbox::cloudSvr();

    using Events = KDrelEventObject;
    using Self = KCloudFileProxy;
    const Events* events = m_service->drelEventObject();
    // KDrelUtil is a sender apart from the service, so this connection may still stand when init()
    // binds a second time. UniqueConnection keeps the slot from running twice per change.
    connect(KDrelUtil::instance(), &KDrelUtil::userLoginStatusChange, this, &Self::onLoginStatusChanged,
            Qt::UniqueConnection);
    connect(events, &Events::signal_notifyActionsMapDefault, this, &Self::onNotifyActionsMapDefault);
    connect(events, &Events::signal_notifyFileAction, this, &Self::onNotifyFileAction);
    connect(events, &Events::signal_notifyFileCreation, this, &Self::onNotifyFileCreation);
    connect(events, &Events::signal_notifyFilePropertyChanged, this, &Self::onNotifyFilePropertyChanged);
    connect(events, &Events::signal_notifyFileStateChanged, this, &Self::onNotifyFileStateChanged);
    connect(events, &Events::signal_notifyGroupCreation, this, &Self::onNotifyGroupCreation);
    connect(events, &Events::signal_notifyGroupDeletion, this, &Self::onNotifyGroupDeletion);
    connect(events, &Events::signal_notifyGroupPropertyChanged, this, &Self::onNotifyGroupPropertyChanged);
    connect(events, &Events::signal_notifyRecycleBinChanged, this, &Self::onNotifyRecycleBinChanged);
    connect(events, &Events::signal_notifyCloudEventsChanged, this, &Self::onNotifyCloudEventsChanged);
    connect(events, &Events::signal_notifyGetCloudEventsPath, this, &Self::onNotifyGetCloudEventsPath);
    // The user may have signed in before the connection above was made, so the current state is
    // taken in by hand once.
    onLoginStatusChanged();
}

void KCloudFileProxy::onLoginStatusChanged()
{
    // One account may follow another without a sign-out between them.
    const QString before = std::exchange(m_userId, userId());
    // From "a" to "b" or from "a" to nobody, what was loaded is dropped. From nobody to "a", or
    // when "a" is reported again, the tree stays.
    if (!before.isEmpty() && before != m_userId) {
        m_tree->clear();
        // Destroying the old object disposes of the replies made with it as receiver, so an answer
        // meant for the former user cannot fill the tree just cleared. replyThrough() takes the
        // new object from here on.
        m_signIn = std::make_unique<QObject>();
    }
    if (m_service && m_service->isLogined())
        m_service->activePullCloudPrivilegedData();
}

bool KCloudFileProxy::loadCloudFileItem(const QString& path, const QString& idPath, const FolderCallback& callback)
{
    return m_loader->loadCloudFileItem(path, idPath, callback);
}

std::optional<KCloudFileItemInfo> KCloudFileProxy::findItem(const QString& id, const QString& groupId) const
{
    // Hands out a copy, so later changes to the tree do not reach the caller. The key needs both
    // ids, and an item that is not in the tree gives nullopt.
    if (const CloudItemPtr item = m_tree->findItem(KCloudFileItem::makeItemKey(id, groupId)))
        return *item;
    return std::nullopt;
}

// ---- Storage and membership

void KCloudFileProxy::getStorageInfo(const ReplyTo<KRpcResponse>& reply)
{
    // Sent without a sign-in check, so the id in the list may be empty.
    listRequest("getStorageInfo", {userId()}).send(reply);
}

void KCloudFileProxy::getCompanySpaceList(const ReplyTo<GetCompanySpaceListResult>& reply)
{
    typedRequest<GetCompanySpaceListResult>("getCompanySpaceList", narv::drel::GetCompanySpaceListArg()).send(reply);
}

void KCloudFileProxy::getCompanySpaceWithApp(const ReplyTo<DrelIpcResult>& reply)
{
    genericRequest("getCompanySpaceWithApp", {{"companyId", KDrelUtil::instance()->getCompanyId()}}).send(reply);
}

void KCloudFileProxy::getCompanyVipInfo(const ReplyTo<DrelIpcResult>& reply)
{
    callObjRequest("getCompanyVipInfo").send(reply);
}

void KCloudFileProxy::getSpaceInfoConfig(const ReplyTo<DrelIpcResult>& reply)
{
    genericRequest("getSpaceInfoConfig").send(reply);
}

void KCloudFileProxy::getVipExpireInfo(const ReplyTo<KRpcResponse>& reply)
{
    sendIfSignedIn(listRequest("getVipExpireInfo"), reply);
}

// ---- Recommendations and tab marks

void KCloudFileProxy::getNarvboxRecommendData(const ReplyTo<KRpcResponse>& reply)
{
    sendIfSignedIn(listRequest("getNarvboxRecommendData"), reply);
}

void KCloudFileProxy::notifyNarvboxRecommendClose(const ReplyTo<KRpcResponse>& reply)
{
    listRequest("notifyNarvboxRecommendClose").send(reply);
}

void KCloudFileProxy::getTabNotifyingState(const QString& tab, const ReplyTo<KRpcResponse>& reply)
{
    sendIfSignedIn(listRequest("getTabNotifyingState", {tab}), reply);
}

void KCloudFileProxy::clearTabNotifyingState(const QString& tab, const ReplyTo<KRpcResponse>& reply)
{
    sendIfSignedIn(listRequest("clearTabNotifyingState", {tab}), reply);
}

// ---- Files and sync folders

void KCloudFileProxy::cloudItemsSaveAs(const QString& groupId, const QString& fileId)
{
    // Both ids are required; without either one the call ends silently. No reply is passed on
    // below, so the caller does not learn the outcome.
    if (groupId.isEmpty() || fileId.isEmpty())
        return;
    narv::drel::CloudItemsSaveAsArg argument;
    argument.userId = userId().toStdString();
    argument.groupId = groupId.toStdString();
    argument.fileIds = {fileId.toStdString()};
    sendIfSignedIn(typedRequest("cloudItemsSaveAs", argument));
}

void KCloudFileProxy::openCloudDisk(const QString& groupId, const QString& fileId)
{
    // KDrelUtil takes the file id first and the group id second, the reverse of this method. Both
    // are strings, so the compiler would not notice a swap.
    if (!userId().isEmpty() && !groupId.isEmpty() && !fileId.isEmpty())
        KDrelUtil::instance()->openCloudDisk(fileId, groupId);
}

void KCloudFileProxy::openCloudFolder(const QString& localPath, const QString& fileId,
                                      const ReplyTo<KRpcResponse>& reply)
{
    listRequest("openCloudFolder", {localPath, fileId}).send(reply);
}

void KCloudFileProxy::removeCloudFolder(const QString& fileId, const QString& groupId,
                                        const ReplyTo<KRpcResponse>& reply)
{
    listRequest("removeCloudFolder", {fileId, groupId}).send(reply);
}

void KCloudFileProxy::syncCloudFolderToLocalPath(const QString& fileId, const QString& groupId,
                                                 const ReplyTo<KRpcResponse>& reply, const QString& source)
{
    // The list is positional: file, group, source. The source goes third although it follows the
    // reply in this method's own parameters.
    listRequest("syncCloudFolderToLocalPath", {fileId, groupId, source}).send(reply);
}

void KCloudFileProxy::modifyLocalSyncFolderPath(const QString& fileId, const QString& groupId,
                                                const ReplyTo<KRpcResponse>& reply, const QString& source)
{
    listRequest("modifyLocalSyncFolderPath", {fileId, groupId, source}).send(reply);
}

void KCloudFileProxy::showFailureDetails(const ReplyTo<KRpcResponse>& reply)
{
    listRequest("showFailureDetails").send(reply);
}

// ---- Desktop sync

void KCloudFileProxy::checkDesktopSyncWorkWell(int checkItem, bool passive, const ReplyTo<StatusResult>& reply)
{
    narv::drel::CheckDesktopSyncWorkWellArg argument;
    argument.userId = userId().toStdString();
    argument.checkItem = checkItem;
    // The extra parameters are text, so the flag travels as the word "true" or "false".
    argument.extraParam["passive"] = passive ? "true" : "false";
    sendIfSignedIn(typedRequest("checkDesktopSyncWorkWell", argument), reply);
}

void KCloudFileProxy::queryDesktopSyncState(const SyncStateCallback& callback)
{
    // The answer passes through a slot of this class before it reaches the callback. Its receiver
    // is the sign-in object, so a sign-out or a change of account drops it. The request itself is
    // sent without a sign-in check.
    typedRequest<QueryDesktopSyncStateResult>("queryDesktopSyncState", narv::drel::QueryDesktopSyncStateArg())
        .send(replyThrough(&KCloudFileProxy::onQueryDesktopSyncState, callback));
}
