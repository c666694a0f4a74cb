/*
 * Plays the shared-folder object for the page, keeping shares and items in memory. Most slots take
 * the same path: accept() records the call and turns away empty arguments, then answer() sends a
 * result on a later turn of the event loop, unless the slot is held or set to fail. The result is
 * a function that runs when the answer is sent, so changes to the stored items happen then and not
 * when the call arrives. Some slots only record the call or reply at once. Tests use push() for
 * events that the page did not ask for.
 */
#include "stand_in.h"

#include "platform/runtime/json_helper.h"
#include "platform/web/container.h"

#include <QFileInfo>
#include <QTimer>

namespace test {
namespace {

// Every share uses this same id for its top level, so a place is only known by group id and parent
// id together.
const QString kRoot = "0";

// A missing key gives an empty string, which children() takes as the root when it is the parent.
QString text(const QVariantMap& arguments, const QString& key)
{
    return arguments.value(key).toString();
}

} // namespace

ShareFolderStandIn::ShareFolderStandIn(KxWebViewContainer* container)
    : KxCommonJsApi(container)
{
    container->setJavaScriptObject("clientAPI", this);
}

QString ShareFolderStandIn::addShare(const QString& name, bool mine, const QString& creator)
{
    const QString groupId = nextId();
    // Keeps the order in which shares were added, which getLinkInfoList() follows.
    m_shareOrder << groupId;
    // The type decides which list the share goes into: "group" for other people's, "linkfolder"
    // for the person's own. The group id also serves as the file id, while the metaid is the
    // common root.
    m_shares.insert(groupId, {{"share_type", mine ? "linkfolder" : "group"},
                              {"share_name", name},
                              {"share_ctime", 1'790'000'000},
                              {"cache", "/cache/" + name},
                              {"share_creator", QVariantMap{{"id", "7"}, {"name", creator}}},
                              {"file", QVariantMap{{"metaid", kRoot},
                                                   {"id", groupId},
                                                   {"groupid", groupId},
                                                   {"ftype", "folder"},
                                                   {"fname", name},
                                                   {"mtime", 1'790'000'000}}}});
    return groupId;
}

QString ShareFolderStandIn::add(const QString& groupId, const QString& parentId, const QString& name, bool isFolder,
                                qint64 size, qint64 mtime)
{
    const QString id = nextId();
    // New files count as present on this computer, so a test needs setFileState() for one that
    // isn't. Folders get 0.
    constexpr int kDownloaded = 6;
    // An mtime of 0 means that none was given. The time is then built from m_lastId: with 3 there
    // it becomes 1,790,000,003.
    m_items.insert(id, {id,
                        groupId,
                        parentId,
                        name,
                        isFolder,
                        size,
                        mtime ? mtime : 1'790'000'000 + m_lastId,
                        {},
                        isFolder ? 0 : kDownloaded});
    return id;
}

// Needs the exact name and looks through all shares, so a name used twice gives whichever item
// comes first in m_items. No match gives an empty id.
QString ShareFolderStandIn::find(const QString& name) const
{
    for (const Item& item : m_items)
        if (item.name == name)
            return item.metaId;
    return {};
}

void ShareFolderStandIn::release(const QString& slot)
{
    // Taking the entry out also ends the hold, so later calls are answered as usual. The results
    // are worked out here and include whatever changed during the wait.
    const auto held = m_held.take(slot);
    for (const auto& [context, result] : held)
        send(context, result());
}

void ShareFolderStandIn::push(const QString& event, const QVariantMap& data)
{
    callbackToJS(event, formatResult(data));
}

QVariantMap ShareFolderStandIn::record(const Item& item) const
{
    // Name and id each appear under two keys. The cache path ends in the name, and copyTo() relies
    // on that to find the item again.
    return {{"share_type", item.isFolder ? "folder" : "file"},
            {"share_name", item.name},
            {"cache", "/cache/" + item.name},
            {"metaid", item.metaId},
            {"id", item.metaId},
            {"groupid", item.groupId},
            {"parentid", item.parentId},
            {"ftype", item.isFolder ? "folder" : "file"},
            {"fname", item.name},
            {"fsize", item.size},
            {"mtime", item.mtime},
            {"taskId", item.taskId},
            {"filestate", item.fileState},
            {"progress", item.progress}};
}

QVariantList ShareFolderStandIn::children(const QString& groupId, const QString& parentId) const
{
    QList<Item> found;
    // An empty parent is read as the root, so the page may leave the folder out when it lists a
    // share.
    for (const Item& item : m_items)
        if (item.groupId == groupId && item.parentId == (parentId.isEmpty() ? kRoot : parentId))
            found << item;
    // The object's order: folders first, then the newest.
    std::stable_sort(found.begin(), found.end(), [](const Item& a, const Item& b) {
        // A folder goes before a file whatever their times: a folder from 100 precedes a file from
        // 300. Two of a kind compare by time, newest first, and equal times keep the order they
        // were found in.
        return a.isFolder != b.isFolder ? a.isFolder : a.mtime > b.mtime;
    });
    QVariantList records;
    for (const Item& item : found)
        records << record(item);
    return records;
}

bool ShareFolderStandIn::accept(const QString& slot, KxWebViewJSContext& context)
{
    const QVariantMap arguments = parseContextArgs(context);
    // Recorded before the check, so calls() also shows calls that were turned away.
    m_calls[slot] << arguments;
    // On false the error is already in the context, and the slot must return without calling
    // answer().
    if (arguments.isEmpty()) {
        context.setError("input json invalid");
        return false;
    }
    return true;
}

// Expects accept() to have passed. The function given must own what it uses, since it runs after
// the slot has returned and the context reference is no longer good.
void ShareFolderStandIn::answer(const QString& slot, KxWebViewJSContext& context,
                                const std::function<QVariantMap()>& result)
{
    // There is no result yet when the slot returns, so the default publishing is switched off and
    // send() does it later.
    context.setDefaultPublishResult(false);
    // A slot is held as long as it has an entry here, even an empty one. This comes before the
    // check for failing, so a held call gets its real result on release.
    if (m_held.contains(slot)) {
        m_held[slot] << qMakePair(context, result);
        return;
    }
    // Whether to fail is settled when the call arrives, but the result is worked out when the
    // timer fires. A refused call never runs its function and so changes nothing. With this object
    // as the timer's context, a pending answer is dropped if the object is destroyed.
    const bool failing = m_failing.contains(slot);
    QTimer::singleShot(0, this, [this, context, result, failing] {
        send(context, failing ? QVariantMap{{"result", false}, {"errormsg", "The service refused."}} : result());
    });
}

void ShareFolderStandIn::send(const KxWebViewJSContext& context, const QVariantMap& result)
{
    // The captured context is const, so the result is written into a copy.
    KxWebViewJSContext answered = context;
    answered.result() = JsonHelper::variantMapToJsonValue(result);
    publishResult(answered);
}

void ShareFolderStandIn::notifyWebPageInitialed(KxWebViewJSContext& context)
{
    // Does not go through accept(), which would turn away a call without arguments. The reply is
    // set directly, so holding or failing this slot has no effect.
    m_calls["notifyWebPageInitialed"] << QVariantMap();
    context.result()["autoUpdateGroupListTime"] = 180;
}

void ShareFolderStandIn::getLinkInfoList(KxWebViewJSContext& context)
{
    if (!accept("getLinkInfoList", context))
        return;
    answer("getLinkInfoList", context, [this] {
        QVariantList groups;
        QVariantList mine;
        for (const QString& groupId : m_shareOrder) {
            const QVariantMap share = m_shares.value(groupId);
            (share.value("share_type") == "group" ? groups : mine) << share;
        }
        return QVariantMap{{"result", true}, {"linkInfos", groups}, {"myLinkInfos", mine}};
    });
}

void ShareFolderStandIn::getInfoList(KxWebViewJSContext& context)
{
    if (!accept("getInfoList", context))
        return;
    // accept() only says whether there are arguments, so they are read again here and captured by
    // value for the later answer.
    const QVariantMap arguments = parseContextArgs(context);
    answer("getInfoList", context, [this, arguments] {
        return QVariantMap{{"result", true},
                           {"files", children(text(arguments, "groupId"), text(arguments, "metaId"))}};
    });
}

void ShareFolderStandIn::getIdentityState(KxWebViewJSContext& context)
{
    if (!accept("getIdentityState", context))
        return;
    answer("getIdentityState", context, [this] {
        // The flag is read when the answer is made, so a test can change it between two calls. The
        // page gets it as text, "1" or "0".
        return QVariantMap{{"folderShareIdentity", identityRequired ? "1" : "0"}, {"verify_result", 0}};
    });
}

void ShareFolderStandIn::showUserIdentityDialog(KxWebViewJSContext& context)
{
    if (accept("showUserIdentityDialog", context))
        answer("showUserIdentityDialog", context, [] { return QVariantMap{{"showDialogResult", true}}; });
}

void ShareFolderStandIn::openCloudFile(KxWebViewJSContext& context)
{
    // Just recorded: tests look at the call, and no file is opened.
    accept("openCloudFile", context);
}

void ShareFolderStandIn::createFolder(KxWebViewJSContext& context)
{
    if (!accept("createFolder", context))
        return;
    const QVariantMap arguments = parseContextArgs(context);
    answer("createFolder", context, [this, arguments] {
        // The answer carries no record of the new folder, unlike createNewFile(), so the page
        // can't take the new id from it.
        add(text(arguments, "groupId"), text(arguments, "targetParentMetaId"), text(arguments, "name"), true);
        return QVariantMap{{"result", true}, {"errormsg", ""}};
    });
}

void ShareFolderStandIn::createNewFile(KxWebViewJSContext& context)
{
    if (!accept("createNewFile", context))
        return;
    const QVariantMap arguments = parseContextArgs(context);
    answer("createNewFile", context, [this, arguments] {
        const QString id = add(text(arguments, "targetGroupId"), text(arguments, "targetParentMetaId"),
                               text(arguments, "fileName"), false);
        QVariantMap file = record(m_items.value(id));
        file.insert("action", "create");
        return QVariantMap{{"result", true}, {"file", file}, {"errormsg", ""}};
    });
}

void ShareFolderStandIn::createLinkFolder(KxWebViewJSContext& context)
{
    if (!accept("createLinkFolder", context))
        return;
    const QString name = text(parseContextArgs(context), "name");
    answer("createLinkFolder", context, [this, name] {
        // The share is added before the answer is built, because the answer has to carry its new
        // group id. The folder id is the root, as the new share's own top level is meant.
        const QString groupId = addShare(name);
        return QVariantMap{{"result", true},
                           {"params", QVariantMap{{"msg", ""},
                                                  {"result", "ok"},
                                                  {"folderid", kRoot},
                                                  {"groupid", groupId},
                                                  {"linkgroupid", groupId},
                                                  {"name", name}}}};
    });
}

void ShareFolderStandIn::createFolderShareFinished(KxWebViewJSContext& context)
{
    if (!accept("createFolderShareFinished", context))
        return;
    const QString groupId = text(parseContextArgs(context), "groupid");
    answer("createFolderShareFinished", context, [this, groupId] {
        // A group that was never added is answered with a plain failure, without a file.
        if (!m_shares.contains(groupId))
            return QVariantMap{{"result", false}};
        const QString name = m_shares.value(groupId).value("share_name").toString();
        // Describes the share's top level as if it were a folder item: root id, no parent, and the
        // share's current name.
        return QVariantMap{{"result", true}, {"file", record({kRoot, groupId, "", name, true, 0, 1'790'000'000})}};
    });
}

void ShareFolderStandIn::uploadLocalFile(KxWebViewJSContext& context)
{
    if (!accept("uploadLocalFile", context))
        return;
    const QVariantMap arguments = parseContextArgs(context);
    answer("uploadLocalFile", context, [this, arguments] {
        // The name and size come from the file on disk; a path that doesn't exist gives size 0 and
        // still adds an item.
        const QFileInfo local(text(arguments, "localPath"));
        const QString id = add(text(arguments, "targetGroupId"), text(arguments, "targetParentId"), local.fileName(),
                               false, local.size());
        return QVariantMap{{"result", true}, {"file", record(m_items.value(id))}, {"errormsg", ""}};
    });
}

void ShareFolderStandIn::uploadLocalFolder(KxWebViewJSContext& context)
{
    if (!accept("uploadLocalFolder", context))
        return;
    const QVariantMap arguments = parseContextArgs(context);
    // Stored at once and without answer(), so hold() does not delay it. Only the folder itself is
    // added, not what is in it.
    add(text(arguments, "targetGroupId"), text(arguments, "targetParentId"),
        QFileInfo(text(arguments, "localPath")).fileName(), true);
}

void ShareFolderStandIn::batchDownloadOrUpdate(KxWebViewJSContext& context)
{
    accept("batchDownloadOrUpdate", context);
}

void ShareFolderStandIn::batchExportFiles(KxWebViewJSContext& context)
{
    accept("batchExportFiles", context);
}

void ShareFolderStandIn::cancelSyncTask(KxWebViewJSContext& context)
{
    if (accept("cancelSyncTask", context))
        answer("cancelSyncTask", context, [] { return QVariantMap{{"result", true}}; });
}

void ShareFolderStandIn::renameCloudFile(KxWebViewJSContext& context)
{
    if (!accept("renameCloudFile", context))
        return;
    const QVariantMap arguments = parseContextArgs(context);
    answer("renameCloudFile", context, [this, arguments] {
        // The id has to belong to a stored item, since operator[] would otherwise insert an empty
        // one. The change is made in place, so the id stays the same.
        Item& item = m_items[text(arguments, "metaId")];
        item.name = text(arguments, "newName");
        return QVariantMap{{"result", true}, {"errString", ""}, {"file", record(item)}};
    });
}

void ShareFolderStandIn::renameGroup(KxWebViewJSContext& context)
{
    if (!accept("renameGroup", context))
        return;
    const QVariantMap arguments = parseContextArgs(context);
    answer("renameGroup", context, [this, arguments] {
        const QString groupId = text(arguments, "groupId");
        m_shares[groupId]["share_name"] = text(arguments, "newName");
        return QVariantMap{{"result", true}, {"groupId", groupId}, {"newName", text(arguments, "newName")}};
    });
}

void ShareFolderStandIn::remove(KxWebViewJSContext& context)
{
    if (!accept("remove", context))
        return;
    const QString metaId = text(parseContextArgs(context), "metaId");
    answer("remove", context, [this, metaId] {
        // Removing an id that isn't stored changes nothing and is still answered as a success.
        m_items.remove(metaId);
        return QVariantMap{{"result", true}, {"errormsg", ""}};
    });
}

void ShareFolderStandIn::showCancelShareFolderDlg(KxWebViewJSContext& context)
{
    accept("showCancelShareFolderDlg", context);
}

void ShareFolderStandIn::checkFileCanCopy(KxWebViewJSContext& context)
{
    if (!accept("checkFileCanCopy", context))
        return;
    const QVariantMap arguments = parseContextArgs(context);
    // Goes by file name and not by id, so tests can list refusals before or after adding the
    // files.
    const bool allowed = !refusedCopies.contains(text(arguments, "fileName"));
    // Answered within the call itself, so hold() and fail() don't reach this slot.
    context.result() = JsonHelper::variantMapToJsonValue(
        {{"result", true},
         {"params", QVariantMap{{"result", "ok"}, {"canCopy", allowed}, {"fileId", text(arguments, "fileId")}}}});
}

void ShareFolderStandIn::copyTo(KxWebViewJSContext& context)
{
    if (!accept("copyTo", context))
        return;
    const QVariantMap arguments = parseContextArgs(context);
    answer("copyTo", context, [this, arguments] {
        // The call names a local path and no item id, so the name is cut from the path:
        // "/cache/Report.docx" gives "Report.docx". The kind and size then come from the stored
        // item of that name, and the copy gets an id of its own.
        const QString name = QFileInfo(text(arguments, "sourceItemLocalPath")).fileName();
        const Item source = m_items.value(find(name));
        const QString id = add(text(arguments, "targetGroupId"), text(arguments, "targetParentId"), name,
                               source.isFolder, source.size);
        return QVariantMap{{"result", true}, {"file", record(m_items.value(id))}};
    });
}

void ShareFolderStandIn::moveTo(KxWebViewJSContext& context)
{
    if (!accept("moveTo", context))
        return;
    const QVariantMap arguments = parseContextArgs(context);
    answer("moveTo", context, [this, arguments] {
        // The item keeps its id and only changes its group and parent, so children() stops finding
        // it in the old folder and finds it in the new one.
        Item& item = m_items[text(arguments, "metaId")];
        item.groupId = text(arguments, "targetGroupId");
        item.parentId = text(arguments, "targetParentId");
        return QVariantMap{{"result", true}, {"errResult", ""}, {"errString", ""}, {"file", record(item)}};
    });
}

} // namespace test
