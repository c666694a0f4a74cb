#include "core/settings/setting.h"
#include "features/folders/sharefolder/share_folder_js_api.h"

#include <cstdlib>

namespace {

/// After how long the page lists the groups again by itself; the page knows the unit.
const narvbox::Setting<uint> autoUpdateGroupListTime(narvbox::Store::Cloud,
                                                     "usercenter/narvbox/shareFolderAutoUpdateGroupListTime", 180);

} // namespace

void ShareFolderJsApi::notifyWebPageInitialed(KxWebViewJSContext& context)
{
    PageCall(this, context).answer({{"autoUpdateGroupListTime", qint64(autoUpdateGroupListTime.value())}});
    emit webPageInitialed();
}

void ShareFolderJsApi::getInfoList(KxWebViewJSContext& context)
{
    const auto call = PageCall::withArguments(this, context);
    if (!call)
        return;
    narv::drel::GetInfoListArg argument;
    argument.userId = call->utf8("userId");
    argument.groupId = call->utf8("groupId");
    argument.parentId = call->utf8("metaId");
    argument.filter = 0;
    argument.depth = 1;
    argument.needSync = true;
    argument.usedV5 = true;
    call->send(typedRequest<GetInfoListResult>("getInfoList", argument), this, &ShareFolderJsApi::onGetInfoList);
}

void ShareFolderJsApi::onGetInfoList(const PageCall& call, bool ok, const GetInfoListResult& result)
{
    const bool success = succeeded(ok, result);
    // A folder may hold tens of thousands of items: the answer is written straight as text, its members in the order
    // that an object gives them.
    JsonTextWriter answer;
    answer.beginObject().key(u"files").beginArray();
    if (success)
        appendSortedItems(result, answer);
    answer.endArray().member(u"result", success).endObject();
    call.answer(answer);
}

void ShareFolderJsApi::getLinkInfoList(KxWebViewJSContext& context)
{
    const auto call = PageCall::withArguments(this, context);
    if (!call)
        return;
    narv::drel::GetLinkInfoListArg argument;
    argument.userId = call->utf8("userId");
    argument.linkType = call->number("linkType");
    argument.needSync = call->flag("needSync");
    argument.needParentPath = false;
    call->send(typedRequest<GetLinkInfoListResult>("getLinkInfoList", argument), this,
               &ShareFolderJsApi::onGetLinkInfoList);
}

void ShareFolderJsApi::onGetLinkInfoList(const PageCall& call, bool ok, const GetLinkInfoListResult& result)
{
    if (!succeeded(ok, result))
        return call.answer({{"result", false}});
    QJsonArray groupLinks;
    QJsonArray linkFolders;
    appendGroupLinks(result.linkInfos, groupLinks);
    appendLinkFolders(result.myLinkInfos, linkFolders);
    call.answer({{"result", true}, {"linkInfos", groupLinks}, {"myLinkInfos", linkFolders}});
}

void ShareFolderJsApi::getIdentityState(KxWebViewJSContext& context)
{
    const auto call = PageCall::withArguments(this, context);
    if (!call)
        return;
    const QString userId = call->text("userId");
    if (userId.isEmpty())
        return call->answer(answers::errorResult("input userId empty"));
    call->send(genericRequest("getUserIdentityInfo", {{"userId", userId}, {"forceRpc", "true"}}), this,
               &ShareFolderJsApi::onUserIdentityInfo);
}

void ShareFolderJsApi::onUserIdentityInfo(const PageCall& call, bool ok, const DrelIpcResult& result)
{
    if (!succeeded(ok, result))
        return call.answer({{"callstatus", "error"}, {"state", int(result.state)}});
    const auto& entries = result.resultMap;
    call.answer({{"folderShareIdentity", mapValue(entries, "folderShareIdentity")},
                 {"idnumber", mapValue(entries, "idnumber")},
                 {"idname", mapValue(entries, "idname")},
                 {"userid", mapValue(entries, "userid")},
                 {"verify_result", std::atoi(mapValue(entries, "verify_result").toUtf8().constData())}});
}

void ShareFolderJsApi::showUserIdentityDialog(KxWebViewJSContext& context)
{
    if (const auto call = PageCall::withArguments(this, context))
        call->send(genericRequest("showUserIdentityVerifyDialog", {{"appName", call->text("appName")}}), this,
                   &ShareFolderJsApi::onShowUserIdentityDialog);
}

void ShareFolderJsApi::onShowUserIdentityDialog(const PageCall& call, bool ok, const DrelIpcResult& result)
{
    call.answer({{"showDialogResult", succeeded(ok, result)}});
}
