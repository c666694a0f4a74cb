/*
 * Answers the selector page's calls about its switches, privileges, member limits and new folders,
 * and passes cancelling on as a signal. Simple questions are answered within the slot through a
 * PageCall. The two folder creations first send a request to the cloud side, and their finished
 * methods answer the same call when the reply arrives. The event raised by switchTitle() depends
 * on the request that was last handed in through onSetOperationDataInfo().
 */
#include "features/transfer/selector/handler.h"

#include "cloudclient/drel_util.h"
#include "core/cloud_svr.h"
#include "core/core_base.h"
#include "core/request.h"
#include "core/settings/transfer.h"
#include "features/transfer/selector/operation_event.h"
#include "platform/runtime/json_helper.h"
#include "web/calls/page_call.h"

namespace {

/// Accounts whose shared folders take more members than the service's figure says.
struct MemberLimit
{
    QStringList userTypes;
    int count;
    // When true, the count replaces the service's figure, even a larger one; when false, it is
    // only a lower bound for it.
    bool exact;
};
// The order matters: the first entry that shares a type with the account decides, and later ones
// are not looked at. An account with both "105" and "101" therefore gets 500.
const MemberLimit kMemberLimits[] = {
    {{"105"}, 500, true},
    {{"101", "106"}, 200, false},
    {{"104", "107"}, 100, false},
};

// The three switch questions share one answer shape: an object "result" that holds "enabled".
void answerEnabled(KxWebViewJSApiHandler* handler, KxWebViewJSContext& context, bool enabled)
{
    PageCall(handler, context).answer({{"result", QJsonObject{{"enabled", enabled}}}});
}

} // namespace

bool NarvboxFolderSelectorHandler::isCreateFolderEnabled()
{
    // Initialised at the first call, not at program start, so the setting has to be readable only
    // by then.
    static const bool enabled = narvbox::settings::folderSelectorCreateFolder.value();
    return enabled;
}

bool NarvboxFolderSelectorHandler::isRenameEnabled()
{
    static const bool enabled = narvbox::settings::folderSelectorRename.value();
    return enabled;
}

bool NarvboxFolderSelectorHandler::isSearchFileEnabled()
{
    static const bool enabled = narvbox::settings::folderSelectorSearchFile.value();
    return enabled;
}

void NarvboxFolderSelectorHandler::switchTitle(KxWebViewJSContext&)
{
    // Without a usable request no event is raised, and the page gets no word of that from here.
    if (!m_request.isValid())
        return;
    // The shared event data is extended by "custom" here only; the event that the page object
    // raises by itself goes out without this addition.
    QJsonObject event = folderselector::operationEventData(m_request);
    event.insert("custom", m_request.custom);
    raiseEvent(folderselector::kOperationEvent, event);
}

void NarvboxFolderSelectorHandler::cancel(KxWebViewJSContext&)
{
    // The signal carries no text, so a cancelled dialog closes without a result being set on this
    // path.
    emit sigCancel();
}

void NarvboxFolderSelectorHandler::checkSupportSearchFileEntry(KxWebViewJSContext& context)
{
    answerEnabled(this, context, isSearchFileEnabled());
}

void NarvboxFolderSelectorHandler::checkSupportCreateFolderEntry(KxWebViewJSContext& context)
{
    answerEnabled(this, context, isCreateFolderEnabled());
}

void NarvboxFolderSelectorHandler::checkSupportRenameEntry(KxWebViewJSContext& context)
{
    answerEnabled(this, context, isRenameEnabled());
}

void NarvboxFolderSelectorHandler::checkPrivateFolderPrivilege(KxWebViewJSContext& context)
{
    const NarvBoxCloudSvr* service = narvbox::cloudSvr();
    // Without a cloud service the answer is false, so the page still gets a reply.
    const bool has = service && !service->getPrivileges({"secret_folder"}).isEmpty();
    PageCall(this, context).answer({{"hasPrivateFolderPrivilegeNow", has}});
}

void NarvboxFolderSelectorHandler::getShareFolderMemberCountLimit(KxWebViewJSContext& context)
{
    // Stays 0 when there is no cloud service; the account types below can still raise it.
    qint64 count = 0;
    if (const NarvBoxCloudSvr* service = narvbox::cloudSvr())
        count =
            service->getPrivilegeInfoMap().value(NarvBoxCloudSvr::userType()).value("user_free_group_member_number");
    const QStringList userTypes = NarvBoxCloudSvr::userTypeList();
    for (const MemberLimit& limit : kMemberLimits) {
        if (std::ranges::none_of(limit.userTypes, [&](const QString& type) { return userTypes.contains(type); }))
            continue;
        // For an account of type "101", a service figure of 50 becomes 200, while 300 stays 300.
        // For "105" the answer is 500 in both cases.
        count = limit.exact ? limit.count : std::max<qint64>(count, limit.count);
        break;
    }
    PageCall(this, context).answer({{"result", QJsonObject{{"count", count}}}});
}

void NarvboxFolderSelectorHandler::showSentToShareFolderDlg(KxWebViewJSContext& context)
{
    const PageCall call(this, context);
    // Sent without a finished method, so the page learns nothing of the outcome from this slot.
    genericRequest("showHasBeenSentToShareFolderDlg", {{"fileid", call.text("fileid")},
                                                       {"linkgroupid", call.text("linkgroupid")},
                                                       {"name", call.text("filename")},
                                                       {"title", call.text("title")}})
        .send();
}

void NarvboxFolderSelectorHandler::createLinkFolder(KxWebViewJSContext& context)
{
    const auto call = PageCall::withCallback(this, context);
    // Leaves before anything is sent, so no folder is created for a call that could not be told
    // the outcome.
    if (!call)
        return;
    // The page supplies only the name; the parent is fixed and the user is the one currently known
    // to the cloud client.
    const QVariantMap entries = {
        {"parentId", "0"}, {"userId", PyraLiteUi::KDrelUtil::instance()->getUserId()}, {"name", call->text("name")}};
    call->send(genericRequest("createLinkFolder", entries), this,
               &NarvboxFolderSelectorHandler::onCreateLinkFolderFinished);
}

void NarvboxFolderSelectorHandler::onCreateLinkFolderFinished(const PageCall& call, bool, const DrelIpcResult& result)
{
    // Success is judged by the reply's own "result" entry, not by the flag, which is left unnamed.
    // Anything other than "ok" counts as a failure.
    if (replyEntry(result, "result") != "ok") {
        const QString message = replyEntry(result, "msg");
        // The reply's own message is preferred; the general one of the call fills in when that is
        // empty.
        call.answer(
            {{"createdok", false}, {"msg", message.isEmpty() ? QString::fromStdString(result.message) : message}});
        return;
    }
    QJsonObject answer{{"createdok", true}};
    // These entries go to the page under the names they have in the reply, next to "createdok" and
    // not in an object of their own.
    for (const char* key : {"folderid", "groupid", "linkgroupid", "name"})
        answer.insert(key, replyEntry(result, key));
    call.answer(answer);
}

void NarvboxFolderSelectorHandler::createFolder(KxWebViewJSContext& context)
{
    const auto call = PageCall::withCallback(this, context);
    if (!call)
        return;
    narv::drel::CreateFolderArg argument;
    argument.userId = PyraLiteUi::KDrelUtil::instance()->getUserId().toStdString();
    argument.groupId = call->utf8("groupId");
    argument.parentId = call->utf8("parentId");
    argument.folderName = call->utf8("name");
    call->send(typedRequest<CreateFolderResult>("createFolder", argument), this,
               &NarvboxFolderSelectorHandler::onCreateFolderFinished);
}

void NarvboxFolderSelectorHandler::onCreateFolderFinished(const PageCall& call, bool ok,
                                                          const CreateFolderResult& result)
{
    // Both the call and the result it brought have to be good; otherwise the page gets the error
    // made from the state, with the message added.
    if (!succeeded(ok, result)) {
        QJsonObject answer = answers::ipcErrorResult(result.state);
        answer.insert("message", QString::fromStdString(result.message));
        call.answer(answer);
        return;
    }
    call.answer(answers::okResult({{"folder", QJsonObject{{"id", QString::fromStdString(result.id)},
                                                          {"groupId", QString::fromStdString(result.groupId)},
                                                          {"parentId", QString::fromStdString(result.parentId)},
                                                          {"name", QString::fromStdString(result.name)}}}}));
}
