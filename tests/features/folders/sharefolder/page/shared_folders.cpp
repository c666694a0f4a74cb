/*
 * Keeps shared folders and their items in two flat lists and answers a scripted service's calls
 * from them. Each call enters through the wrapper that serve() registers, which parks it, fails it
 * or hands it to its handler. The handler reads the typed argument or the plain entries, looks up
 * or changes the lists, and replies, for items with records built by cloudItem(). The folder tree
 * exists only as group id plus parent id on each item. Handlers push no events, so a change shows
 * up in the next listing unless the test pushes one itself.
 */
#include "shared_folders.h"

#include <QFileInfo>

using namespace narv::drel;

namespace test {
namespace {

const QString kRoot = "0";
/// When the shared folders were made.
constexpr qint64 kShared = 1'790'000'000;

std::string utf8(const QString& text)
{
    return text.toStdString();
}

QString text(const std::string& utf8)
{
    return QString::fromStdString(utf8);
}

// A call may name a shared folder's root by an empty parent id or by "0"; both become "0", the
// form in which listItems() compares places.
QString placeOf(const std::string& parentId)
{
    return parentId.empty() ? kRoot : text(parentId);
}

} // namespace

// The handlers capture this object, so it has to stay alive for as long as the service may deliver
// calls. Public switches such as identityRequired and refusedCopies are read when a call arrives,
// so a test can change them at any time after construction.
SharedFolders::SharedFolders(ScriptedService& service)
    : m_service(service)
{
    // The copy check needs the service's word that it makes one.
    serve("getDrelFeatureSupports", [](const cloud::Call& call) {
        DrelIpcResult result;
        result.resultList = {"check_file_copy_authority"};
        call.reply(result);
    });
    serve("getLinkInfoList", [this](const cloud::Call& call) { listLinks(call); });
    serve("getInfoList", [this](const cloud::Call& call) { listItems(call); });
    serve("getCloudFileInfo", [this](const cloud::Call& call) { findFolder(call); });
    serve("createFolder", [this](const cloud::Call& call) { createFolder(call); });
    serve("createFile", [this](const cloud::Call& call) { createFile(call); });
    serve("createLinkFolder", [this](const cloud::Call& call) { createLinkFolder(call); });
    serve("rename", [this](const cloud::Call& call) { rename(call); });
    serve("renameGroup", [this](const cloud::Call& call) { renameGroup(call); });
    serve("remove", [this](const cloud::Call& call) { remove(call); });
    serve("copyTo", [this](const cloud::Call& call) { copy(call); });
    serve("moveTo", [this](const cloud::Call& call) { move(call); });
    serve("cancelTask", [](const cloud::Call& call) { call.reply(); });
    serve("getUserIdentityInfo", [this](const cloud::Call& call) {
        call.reply({{"folderShareIdentity", identityRequired ? "1" : "0"}, {"verify_result", "0"}});
    });
    // The call names a file id while items store only their meta id, so each item's file id is
    // derived again through cloudItem(): item "102" is matched by "f102". An id that matches
    // nothing is answered as allowed.
    serve("checkCloudFileCopyAuthority", [this](const cloud::Call& call) {
        const QString fileId = call.entries().value("id");
        bool allowed = true;
        for (const Item& item : std::as_const(m_items)) {
            if (text(cloudItem(item).fileId) == fileId)
                allowed = !refusedCopies.contains(item.name);
        }
        call.reply({{"id", fileId}, {"canCopy", allowed ? "true" : "false"}});
    });
}

// The handler is kept in m_handlers as well as in the wrapper, because release() has to run it
// later without passing the checks again. Holding is tested before failing, so a method marked as
// both is parked.
void SharedFolders::serve(const QString& method, std::function<void(const cloud::Call&)> handler)
{
    m_handlers.insert(method, handler);
    m_service.on(method, [this, method, handler](const cloud::Call& call) {
        if (m_held.contains(method))
            m_heldCalls << call;
        else if (m_failing.contains(method))
            call.fail("The service refused.");
        else
            handler(call);
    });
}

// The parked calls are taken out of m_heldCalls first, so that those of other methods can be
// appended again, in their old order, while the loop runs over its own list. Released calls go
// straight to the handler and succeed or fail by its rules, even if the method is marked as
// failing.
void SharedFolders::release(const QString& method)
{
    m_held.remove(method);
    const QList<cloud::Call> held = std::exchange(m_heldCalls, {});
    for (const cloud::Call& call : held) {
        if (call.name() == method)
            m_handlers.value(method)(call);
        else
            m_heldCalls << call;
    }
}

QString SharedFolders::addShare(const QString& name, bool mine, const QString& creator)
{
    const QString groupId = nextId();
    m_shares << Share{groupId, name, mine, creator};
    return groupId;
}

// The parent id is stored as given, so an item in the root needs "0" here: with an empty one, no
// listing would match it. Without an mtime, the time grows with the id. If the first share took id
// 101, the next item gets 102 and the time 1'790'000'102, so later items are newer.
QString SharedFolders::add(const QString& groupId, const QString& parentId, const QString& name, bool isFolder,
                           qint64 size, qint64 mtime)
{
    const QString id = nextId();
    constexpr int kDownloaded = 6;
    m_items << Item{.metaId = id,
                    .groupId = groupId,
                    .parentId = parentId,
                    .name = name,
                    .isFolder = isFolder,
                    .size = size,
                    .mtime = mtime ? mtime : kShared + m_lastId,
                    .fileState = isFolder ? 0 : kDownloaded};
    return id;
}

// The pointer leads into m_items and holds only until an item is added or removed.
SharedFolders::Item* SharedFolders::itemById(const QString& metaId)
{
    for (Item& item : m_items) {
        if (item.metaId == metaId)
            return &item;
    }
    return nullptr;
}

// Returns a copy, which outlasts later changes to the list; an unknown id gives an item with empty
// texts.
SharedFolders::Item SharedFolders::item(const QString& metaId) const
{
    for (const Item& item : m_items) {
        if (item.metaId == metaId)
            return item;
    }
    return {};
}

// The id must belong to an existing item, as the lookup's result is used unchecked.
void SharedFolders::setFileState(const QString& metaId, int state)
{
    itemById(metaId)->fileState = state;
}

// Names need not be unique. The earliest added item wins, so after a copy the original is still
// the one found.
QString SharedFolders::find(const QString& name) const
{
    for (const Item& item : m_items) {
        if (item.name == name)
            return item.metaId;
    }
    return {};
}

std::optional<SharedFolders::Share> SharedFolders::share(const QString& groupId) const
{
    for (const Share& share : m_shares) {
        if (share.groupId == groupId)
            return share;
    }
    return std::nullopt;
}

// The file id is the meta id with "f" in front, so code that mixes up the two finds nothing. The
// creation time is set 60 before the modification time, which keeps the two distinguishable.
CloudItem SharedFolders::cloudItem(const Item& item)
{
    CloudItem record;
    record.id = utf8(item.metaId);
    record.fileId = utf8("f" + item.metaId);
    record.groupId = utf8(item.groupId);
    record.parentId = utf8(item.parentId);
    record.name = utf8(item.name);
    record.type = record.originType = item.isFolder ? "folder" : "file";
    record.size = item.size;
    record.ctime = item.mtime - 60;
    record.mtime = item.mtime;
    record.cache = utf8("/cache/" + item.name);
    record.taskId = utf8(item.taskId);
    record.fileState = item.fileState;
    record.progress = item.progress;
    return record;
}

// Every root has the meta id "0", which would give all of them the file id "f0". The group id
// takes its place and tells the roots apart.
CloudItem SharedFolders::root(const Share& share) const
{
    CloudItem record =
        cloudItem({.metaId = kRoot, .groupId = share.groupId, .name = share.name, .isFolder = true, .mtime = kShared});
    record.fileId = utf8(share.groupId);
    record.parentId.clear();
    record.linkGroupId = record.groupId;
    record.creator = ScriptedService::signedInUser().userId.toStdString();
    return record;
}

// Own shares and those of others go into different lists of the reply, with different record
// types. For own ones the origin type must become "linkfolder", since cloudItem() writes "folder"
// there.
void SharedFolders::listLinks(const cloud::Call& call) const
{
    GetLinkInfoListResult result;
    for (const Share& share : m_shares) {
        const CloudItem folder = root(share);
        if (share.mine) {
            FolderLinkInfo& link = result.myLinkInfos.emplace_back();
            link.item = folder;
            link.item.originType = "linkfolder";
            link.item.shareCTime = kShared;
            continue;
        }
        GroupLinkInfo& link = result.linkInfos.emplace_back();
        link.id = folder.id;
        link.type = "group";
        link.name = folder.name;
        link.groupId = folder.groupId;
        link.linkGroupId = folder.linkGroupId;
        link.cache = folder.cache;
        link.ctime = link.mtime = kShared;
        link.creator.id = "7";
        link.creator.name = utf8(share.creator);
        link.fileId = folder.fileId;
        link.fileName = folder.name;
    }
    call.reply(result);
}

// Only direct children are listed, because the parent id has to match exactly; the content of a
// subfolder takes a call of its own.
void SharedFolders::listItems(const cloud::Call& call) const
{
    const auto listing = call.argument<GetInfoListArg>();
    GetInfoListResult result;
    for (const Item& item : m_items) {
        if (item.groupId == text(listing->groupId) && item.parentId == placeOf(listing->parentId))
            result.items.push_back(cloudItem(item));
    }
    call.reply(result);
}

// Answers for roots alone: any file id but "0", or an unknown group, fails.
void SharedFolders::findFolder(const cloud::Call& call) const
{
    const auto asked = call.argument<GetCloudFileInfoArg>();
    const auto found = share(text(asked->groudId));
    if (!found || asked->fileId != "0")
        return call.fail("No such folder.");
    GetCloudFileInfoResult result;
    result.item = root(*found);
    call.reply(result);
}

void SharedFolders::createFolder(const cloud::Call& call)
{
    const auto folder = call.argument<CreateFolderArg>();
    add(text(folder->groupId), placeOf(folder->parentId), text(folder->folderName), true);
    call.reply(CreateFolderResult());
}

// The size is read from the source file on disk; without a source the new file is empty and has
// size 0.
void SharedFolders::createFile(const cloud::Call& call)
{
    const auto file = call.argument<CreateFileArg>();
    const qint64 size = file->source.empty() ? 0 : QFileInfo(text(file->source)).size();
    CreateFileResult result;
    result.item = cloudItem(item(add(text(file->groupId), placeOf(file->parentId), text(file->fileName), false, size)));
    call.reply(result);
}

// The group id doubles as link group id, in agreement with root(). The share counts as the user's
// own, by addShare()'s default.
void SharedFolders::createLinkFolder(const cloud::Call& call)
{
    const QString name = call.entries().value("name");
    const QString groupId = addShare(name);
    call.reply({{"result", "ok"}, {"folderid", kRoot}, {"groupid", groupId}, {"linkgroupid", groupId}, {"name", name}});
}

void SharedFolders::rename(const cloud::Call& call)
{
    const auto renamed = call.argument<RenameArg>();
    Item* item = itemById(text(renamed->id));
    if (!item)
        return call.fail("No such item.");
    item->name = text(renamed->newName);
    RenameResult result;
    result.item = cloudItem(*item);
    call.reply(result);
}

// An unknown group id changes no share, and the reply repeats the names from the call either way.
void SharedFolders::renameGroup(const cloud::Call& call)
{
    const auto renamed = call.argument<RenameGroupArg>();
    for (Share& share : m_shares) {
        if (share.groupId == text(renamed->groupId))
            share.name = text(renamed->groupName);
    }
    RenameGroupResult result;
    result.groupId = renamed->groupId;
    result.newName = renamed->groupName;
    call.reply(result);
}

// Just the named item goes. A folder's children stay in m_items, where find() still sees them. An
// unknown id is answered as success too.
void SharedFolders::remove(const cloud::Call& call)
{
    const QString metaId = text(call.argument<RemoveArg>()->id);
    m_items.erase(
        std::remove_if(m_items.begin(), m_items.end(), [&](const Item& item) { return item.metaId == metaId; }),
        m_items.end());
    call.reply(RemoveResult());
}

void SharedFolders::copy(const cloud::Call& call)
{
    const auto copied = call.argument<CopyArg>();
    // As the service does, it finds the source by its place on this computer, which is the place of its name.
    const QString sourceId = find(QFileInfo(text(copied->sourceItemLocalPath)).fileName());
    if (sourceId.isEmpty())
        return call.fail("No such file.");
    // A copy of the source is needed, as add() appends to m_items and may move its elements. The
    // new item gets its own id and time. A folder is copied without its content.
    const Item source = item(sourceId);
    CopyResult result;
    result.item = cloudItem(item(
        add(text(copied->targetGroupId), placeOf(copied->targetParentId), source.name, source.isFolder, source.size)));
    call.reply(result);
}

void SharedFolders::move(const cloud::Call& call)
{
    const auto moved = call.argument<MoveArg>();
    Item* item = itemById(text(moved->id));
    if (!item)
        return call.fail("No such item.");
    // Only the place changes; meta id and file id stay, so references to the item remain valid
    // after the move.
    item->groupId = text(moved->targetGroupId);
    item->parentId = placeOf(moved->targetParentId);
    MoveResult result;
    result.item = cloudItem(*item);
    call.reply(result);
}

} // namespace test
