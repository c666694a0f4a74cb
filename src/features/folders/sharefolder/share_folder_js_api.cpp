/*
 * Receives the shared-folder page's calls and the service's signals and passes both on. A call
 * from the page is wrapped in a PageCall and handed to the collaborator that does the job, mostly
 * through withArguments(), which lets a job run only if the call brings arguments. Signals
 * connected in the constructor take the other direction: they reach the onNotify slots, and
 * m_events turns them into page events. The slots keep no state of their own, so changes to what a
 * call does belong in the collaborators.
 */
#include "features/folders/sharefolder/share_folder_js_api.h"

#include "cloudclient/cloud_file_proxy.h"
#include "core/cloud_svr.h"
#include "core/core_base.h"
#include "features/folders/folder_page_facts.h"
#include "features/folders/sharefolder/share_folder_widget.h"

// Two collaborators need something from here: m_transfers gets the window, and m_events gets this
// object to push through. The base class is already built when m_events binds to it.
ShareFolderJsApi::ShareFolderJsApi(KxWebViewJsApiRunner* runner, ShareFolderWidget* widget)
    : KxCommonJsApi(runner)
    , m_transfers(widget)
    , m_events(*this)
{
    // The service object can be absent. The page then hears of no membership changes, as nothing
    // connects the signal later on.
    if (const NarvBoxCloudSvr* service = narvbox::cloudSvr())
        connect(service, &NarvBoxCloudSvr::signal_vipInfoChanged, this, &ShareFolderJsApi::onVipInfoChange);
    // The signals go to slots of this object rather than straight to m_events, which is no
    // QObject. With this as the receiver, Qt ends the connections when the object is destroyed.
    const KCloudFileProxy* files = KCloudFileProxy::instance();
    connect(files, &KCloudFileProxy::sigInviteShareFinished, this, &ShareFolderJsApi::onNotifyInviteShareFinished);
    connect(files, &KCloudFileProxy::sigNotifyShareFolderRemoveItem, this,
            &ShareFolderJsApi::onNotifyShareFolderRemoveItem);
    connect(files, &KCloudFileProxy::sigNotifyShareFolderLinkGroupRemoved, this,
            &ShareFolderJsApi::onNotifyShareFolderLinkGroupRemoved);
    connect(files, &KCloudFileProxy::sigNotifyShareFolderTransferProgress, this,
            &ShareFolderJsApi::onNotifyShareFolderTransferProgress);
    connect(files, &KCloudFileProxy::sigNotifyShareFolderCreateItem, this,
            &ShareFolderJsApi::onNotifyShareFolderCreateItem);
    connect(files, &KCloudFileProxy::sigNotifyShareFolderPropertyChange, this,
            &ShareFolderJsApi::onNotifyShareFolderPropertyChange);
    connect(files, &KCloudFileProxy::sigNotifyShareFolderCreateLinkFolderList, this,
            &ShareFolderJsApi::onNotifyShareFolderCreateLinkFolderList);
}

void ShareFolderJsApi::onVipInfoChange(const QMap<QString, QString>& info)
{
    m_events.onVipInfoChange(info);
}

// The page's start and what it lists.

void ShareFolderJsApi::notifyWebPageInitialed(KxWebViewJSContext& context)
{
    // The call is wrapped directly, so the page may announce its start without arguments.
    m_listing.notifyWebPageInitialed(PageCall(this, context));
    // Comes after the listing has handled the call, so directly connected listeners run when that
    // is done.
    emit webPageInitialed();
}

void ShareFolderJsApi::getInfoList(KxWebViewJSContext& context)
{
    // The usual form of a slot: the job is named by a member pointer, and is skipped if the call
    // brings no arguments.
    withArguments(context, m_listing, &ShareFolderListing::getInfoList);
}

void ShareFolderJsApi::getLinkInfoList(KxWebViewJSContext& context)
{
    withArguments(context, m_listing, &ShareFolderListing::getLinkInfoList);
}

void ShareFolderJsApi::getIdentityState(KxWebViewJSContext& context)
{
    withArguments(context, m_listing, &ShareFolderListing::getIdentityState);
}

void ShareFolderJsApi::showUserIdentityDialog(KxWebViewJSContext& context)
{
    withArguments(context, m_listing, &ShareFolderListing::showUserIdentityDialog);
}

// What the page opens outside itself.

void ShareFolderJsApi::openCloudDiskFolder(KxWebViewJSContext& context)
{
    withArguments(context, m_opening, &ShareFolderOpening::openCloudDiskFolder);
}

void ShareFolderJsApi::openLocalFolder(KxWebViewJSContext& context)
{
    withArguments(context, m_opening, &ShareFolderOpening::openLocalFolder);
}

// The context goes unused, so this slot gives the page no answer. The container is passed along
// because m_opening is built without one.
void ShareFolderJsApi::webViewShowNormal(KxWebViewJSContext&)
{
    m_opening.webViewShowNormal(webViewContainer());
}

void ShareFolderJsApi::openCloudFile(KxWebViewJSContext& context)
{
    withArguments(context, m_opening, &ShareFolderOpening::openCloudFile);
}

void ShareFolderJsApi::openLocalFile(KxWebViewJSContext& context)
{
    withArguments(context, m_opening, &ShareFolderOpening::openLocalFile);
}

void ShareFolderJsApi::openCloudFileInCloudDocsPage(KxWebViewJSContext& context)
{
    withArguments(context, m_opening, &ShareFolderOpening::openCloudFileInCloudDocsPage);
}

void ShareFolderJsApi::feedback(KxWebViewJSContext& context)
{
    withArguments(context, m_opening, &ShareFolderOpening::feedback);
}

// Removing, renaming, sharing, and ending a share.

void ShareFolderJsApi::remove(KxWebViewJSContext& context)
{
    withArguments(context, m_changes, &ShareFolderChanges::remove);
}

void ShareFolderJsApi::renameCloudFile(KxWebViewJSContext& context)
{
    withArguments(context, m_changes, &ShareFolderChanges::renameCloudFile);
}

void ShareFolderJsApi::renameGroup(KxWebViewJSContext& context)
{
    withArguments(context, m_changes, &ShareFolderChanges::renameGroup);
}

void ShareFolderJsApi::showCancelShareFolderDlg(KxWebViewJSContext& context)
{
    withArguments(context, m_changes, &ShareFolderChanges::showCancelShareFolderDlg);
}

void ShareFolderJsApi::shareFile(KxWebViewJSContext& context)
{
    withArguments(context, m_changes, &ShareFolderChanges::shareFile);
}

// What the service reports about shared folders.

void ShareFolderJsApi::onNotifyInviteShareFinished(const QString& groupId)
{
    m_events.onNotifyInviteShareFinished(groupId);
}

// The constructor connects this slot for removals, so they come as one pair at a time.
void ShareFolderJsApi::onNotifyShareFolderRemoveItem(const QString& metaId, const QString& groupId)
{
    m_events.onNotifyShareFolderRemoveItem(metaId, groupId);
}

// The constructor connects no signal to this slot. The check that the lists match is made in
// m_events, not here.
void ShareFolderJsApi::onNotifyShareFolderRemoveItemList(const QStringList& metaIds, const QStringList& groupIds)
{
    m_events.onNotifyShareFolderRemoveItemList(metaIds, groupIds);
}

void ShareFolderJsApi::onNotifyShareFolderLinkGroupRemoved(const QStringList& fileIds)
{
    m_events.onNotifyShareFolderLinkGroupRemoved(fileIds);
}

// Passes on even an empty list, unlike notifyDeepLinkOptions(), which the opening request's
// options go through.
void ShareFolderJsApi::onNotifyDeepLinkOptionList(const QStringList& options)
{
    m_events.onNotifyDeepLinkOptionList(options);
}

// This slot and the next two end in the same page event, told apart by "create", "update" and
// "link".
void ShareFolderJsApi::onNotifyShareFolderCreateItem(const QList<narv::drel::CloudItem>& items)
{
    m_events.onNotifyShareFolderCreateItem(items);
}

void ShareFolderJsApi::onNotifyShareFolderPropertyChange(const QList<narv::drel::CloudItem>& items)
{
    m_events.onNotifyShareFolderPropertyChange(items);
}

void ShareFolderJsApi::onNotifyShareFolderCreateLinkFolderList(const NotifyFileCreationArg& arg)
{
    m_events.onNotifyShareFolderCreateLinkFolderList(arg);
}

void ShareFolderJsApi::onNotifyShareFolderTransferProgress(const QMap<QString, narv::drel::CloudItem>& itemsById)
{
    m_events.onNotifyShareFolderTransferProgress(itemsById);
}

// The facts that the folder pages share.

void ShareFolderJsApi::getElidedText(KxWebViewJSContext& context)
{
    // The folderpage functions take this object and the raw context, so no check for arguments is
    // made here.
    folderpage::answerElidedText(this, context);
}

void ShareFolderJsApi::getCurrentTime(KxWebViewJSContext& context)
{
    folderpage::answerCurrentTime(this, context);
}

void ShareFolderJsApi::getUserTypeList(KxWebViewJSContext& context)
{
    folderpage::answerUserTypeList(this, context);
}

// Moving files between a shared folder and the disk.

void ShareFolderJsApi::batchDownloadOrUpdate(KxWebViewJSContext& context)
{
    // Skips the check in withArguments(): the job runs even for a call without arguments and has
    // to cope with that itself. The other transfers below are checked first.
    m_transfers.batchDownloadOrUpdate(PageCall(this, context));
}

void ShareFolderJsApi::batchExportFiles(KxWebViewJSContext& context)
{
    withArguments(context, m_transfers, &ShareFolderTransfers::batchExportFiles);
}

void ShareFolderJsApi::uploadLocalFile(KxWebViewJSContext& context)
{
    withArguments(context, m_transfers, &ShareFolderTransfers::uploadLocalFile);
}

void ShareFolderJsApi::uploadLocalFolder(KxWebViewJSContext& context)
{
    withArguments(context, m_transfers, &ShareFolderTransfers::uploadLocalFolder);
}

void ShareFolderJsApi::cancelSyncTask(KxWebViewJSContext& context)
{
    withArguments(context, m_transfers, &ShareFolderTransfers::cancelSyncTask);
}

// Creating items.

void ShareFolderJsApi::createFolder(KxWebViewJSContext& context)
{
    // The slot only starts the work; the page is answered from onCreateFolder() when the reply
    // comes. The other creating slots follow the same path, except for the shortcut.
    withArguments(context, m_creation, &ShareFolderCreation::createFolder);
}

void ShareFolderJsApi::createLinkFolder(KxWebViewJSContext& context)
{
    withArguments(context, m_creation, &ShareFolderCreation::createLinkFolder);
}

void ShareFolderJsApi::createNewFile(KxWebViewJSContext& context)
{
    withArguments(context, m_creation, &ShareFolderCreation::createNewFile);
}

void ShareFolderJsApi::createOnlineDocument(KxWebViewJSContext& context)
{
    // Can also be answered before the slot returns, namely when there is no service object.
    withArguments(context, m_creation, &ShareFolderCreation::createOnlineDocument);
}

void ShareFolderJsApi::createFolderShareFinished(KxWebViewJSContext& context)
{
    // Creates nothing, despite its place here: it fetches the record of a folder that already
    // exists.
    withArguments(context, m_creation, &ShareFolderCreation::createFolderShareFinished);
}

void ShareFolderJsApi::createShareFolderDesktopLink(KxWebViewJSContext& context)
{
    // Answered before the slot returns, since no request to the service is involved.
    withArguments(context, m_creation, &ShareFolderCreation::createShareFolderDesktopLink);
}

// Copy, move and the clipboard.

void ShareFolderJsApi::copyTo(KxWebViewJSContext& context)
{
    withArguments(context, m_copyMove, &ShareFolderCopyMove::copyTo);
}

void ShareFolderJsApi::moveTo(KxWebViewJSContext& context)
{
    withArguments(context, m_copyMove, &ShareFolderCopyMove::moveTo);
}

void ShareFolderJsApi::popupCopyTo(KxWebViewJSContext& context)
{
    // ShareFolderCopyMove has finishing handlers for copyTo() and moveTo() but none for the two
    // popup calls, so the page must not wait to hear the outcome of these.
    withArguments(context, m_copyMove, &ShareFolderCopyMove::popupCopyTo);
}

void ShareFolderJsApi::popupMoveTo(KxWebViewJSContext& context)
{
    withArguments(context, m_copyMove, &ShareFolderCopyMove::popupMoveTo);
}

void ShareFolderJsApi::checkFileCanCopy(KxWebViewJSContext& context)
{
    withArguments(context, m_copyMove, &ShareFolderCopyMove::checkFileCanCopy);
}

void ShareFolderJsApi::clipboardCopy(KxWebViewJSContext& context)
{
    withArguments(context, m_copyMove, &ShareFolderCopyMove::clipboardCopy);
}

// Nothing is pasted into a shared folder from here; the page offers no Paste.
void ShareFolderJsApi::clipboardPaste(KxWebViewJSContext& context)
{
    // The wrapped call is dropped and no job runs. What remains is the check itself: a call
    // without arguments is still answered "input json invalid".
    PageCall::withArguments(this, context);
}

void ShareFolderJsApi::clipboardCheck(KxWebViewJSContext& context)
{
    // Wrapped directly, so the clipboard can be checked by a call that brings no arguments,
    // whereas clipboardCopy() needs them.
    m_copyMove.clipboardCheck(PageCall(this, context));
}
