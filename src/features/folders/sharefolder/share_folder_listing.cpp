/*
 * Turns the shared-folder page's questions into service requests and shapes the replies for the
 * page. A request method reads the call's arguments and sends a typed or generic request together
 * with a handler; the handler later gets the call, an ok flag and the parsed result, and answers
 * from these. Nothing is stored in the object between the two steps, so whatever a handler needs
 * must come from its parameters. The handlers pass ok and the result through succeeded() before
 * they use the records in it.
 */
#include "features/folders/sharefolder/share_folder_listing.h"

#include "core/settings/share.h"
#include "features/folders/sharefolder/share_folder_records.h"

#include <cstdlib>

void ShareFolderListing::notifyWebPageInitialed(const PageCall& call)
{
    call.answer({{"autoUpdateGroupListTime", qint64(narvbox::settings::shareFolderAutoUpdateGroupListTime.value())}});
}

void ShareFolderListing::getInfoList(const PageCall& call)
{
    narv::drel::GetInfoListArg argument;
    argument.userId = call.utf8("userId");
    argument.groupId = call.utf8("groupId");
    // The page's metaId names the folder to list, so it goes out as the parent of the wanted
    // items.
    argument.parentId = call.utf8("metaId");
    argument.filter = 0;
    argument.depth = 1;
    argument.needSync = true;
    argument.usedV5 = true;
    call.send(folderListRequest("getInfoList", argument), this, &ShareFolderListing::onGetInfoList);
}

void ShareFolderListing::onGetInfoList(const PageCall& call, bool ok, const GetInfoListResult& result)
{
    const bool success = succeeded(ok, result);
    // A folder may hold tens of thousands of items: the answer is written straight as text, its members in the order
    // that an object gives them.
    JsonTextWriter answer;
    // A failure gives {"files":[],"result":false}, so the page finds the array either way. A
    // member added here has to be placed by its name, as "files" stands before "result".
    answer.beginObject().key(u"files").beginArray();
    if (success)
        sharefolder::appendSortedItems(result, answer);
    answer.endArray().member(u"result", success).endObject();
    call.answer(answer);
}

void ShareFolderListing::getLinkInfoList(const PageCall& call)
{
    narv::drel::GetLinkInfoListArg argument;
    argument.userId = call.utf8("userId");
    argument.linkType = call.number("linkType");
    argument.needSync = call.flag("needSync");
    argument.needParentPath = false;
    call.send(typedRequest<GetLinkInfoListResult>("getLinkInfoList", argument), this,
              &ShareFolderListing::onGetLinkInfoList);
}

void ShareFolderListing::onGetLinkInfoList(const PageCall& call, bool ok, const GetLinkInfoListResult& result)
{
    // Unlike a failed item listing, a failure here leaves both arrays out, so the page must look
    // at "result" first.
    if (!succeeded(ok, result))
        return call.answer({{"result", false}});
    QJsonArray groupLinks;
    QJsonArray linkFolders;
    sharefolder::appendGroupLinks(result.linkInfos, groupLinks);
    sharefolder::appendLinkFolders(result.myLinkInfos, linkFolders);
    call.answer({{"result", true}, {"linkInfos", groupLinks}, {"myLinkInfos", linkFolders}});
}

void ShareFolderListing::getIdentityState(const PageCall& call)
{
    const QString userId = call.text("userId");
    // Without a user id no request is sent; the page gets its error at once.
    if (userId.isEmpty())
        return call.answer(answers::errorResult("input userId empty"));
    call.send(genericRequest("getUserIdentityInfo", {{"userId", userId}, {"forceRpc", "true"}}), this,
              &ShareFolderListing::onUserIdentityInfo);
}

void ShareFolderListing::onUserIdentityInfo(const PageCall& call, bool ok, const DrelIpcResult& result)
{
    if (!succeeded(ok, result))
        return call.answer({{"callstatus", "error"}, {"state", int(result.state)}});
    // The reply's entries are text, and verify_result alone is turned into a number: "1" goes out
    // as 1, while an empty text or one that does not start as a number goes out as 0.
    call.answer({{"folderShareIdentity", replyEntry(result, "folderShareIdentity")},
                 {"idnumber", replyEntry(result, "idnumber")},
                 {"idname", replyEntry(result, "idname")},
                 {"userid", replyEntry(result, "userid")},
                 {"verify_result", std::atoi(replyEntry(result, "verify_result").toUtf8().constData())}});
}

void ShareFolderListing::showUserIdentityDialog(const PageCall& call)
{
    call.send(genericRequest("showUserIdentityVerifyDialog", {{"appName", call.text("appName")}}), this,
              &ShareFolderListing::onShowUserIdentityDialog);
}

void ShareFolderListing::onShowUserIdentityDialog(const PageCall& call, bool ok, const DrelIpcResult& result)
{
    // This reports the outcome of the request to show the dialog; the identity's details come from
    // getIdentityState.
    call.answer({{"showDialogResult", succeeded(ok, result)}});
}
