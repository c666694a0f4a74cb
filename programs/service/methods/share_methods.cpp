#include "platform/os/desktop.h"
#include "programs/service/service.h"
#include "programs/service/store/shares.h"
#include "schema/drel_types.h"
#include "schema/results_types.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

namespace service {
namespace {

/// Opens the shared item where this account is signed in, as the launcher reads the suite's links.
QString linkTo(const Item& item)
{
    return QString("zykdrel:////type=open&fileid=%1&groupid=%2&from=narvbox_share/")
        .arg(QString::fromStdString(idOf(item)), QString::fromStdString(idText(item.groupId)));
}

QJsonObject describe(FileStore& files, const Item& item, const Share& share)
{
    const Item folder = item.isRoot() ? item : files.item(item.parentId);
    return {{"fileId", QString::fromStdString(idOf(item))},
            {"groupId", QString::fromStdString(idText(item.groupId))},
            {"fileName", item.name},
            {"isFolder", item.isFolder},
            {"size", item.size},
            {"modifiedTime", item.modified},
            {"sharedTime", share.created},
            {"location", files.pathOf(folder)},
            {"url", linkTo(item)}};
}

/// The item that a page names by its ids: a group's root is "0" within its group.
Item namedItem(FileStore& files, const std::string& fileId, const std::string& groupId)
{
    const bool isRoot = fileId.empty() || fileId == "0";
    if (isRoot && groupId.empty())
        throw Failure{ErrorCode::InvalidArgument, Service::tr("Name the file or folder to share.")};
    const Item item = isRoot ? files.item(QByteArray::fromStdString(groupId).toLongLong()) : itemById(files, fileId);
    if (!groupId.empty() && QString::fromStdString(groupId) != QString::fromStdString(idText(item.groupId)))
        throw Failure{ErrorCode::NotFound, Service::tr("This file is not in that group.")};
    return item;
}

/// The stored item whose copy on this computer lies at \a path: a file fetched into the cache, one of a sync folder, or
/// a received file that the radar's backup holds.
std::optional<Item> itemAtLocalPath(Service& service, const QString& path)
{
    if (std::optional<Item> cached = service.storage.cache.itemAt(path))
        return cached;
    if (std::optional<Item> backedUp = service.radarBackup.copyOf(path))
        return backedUp;
    for (const SyncFolder& folder : service.syncFolders.all()) {
        const QString relative = QDir(folder.localPath).relativeFilePath(path);
        if (relative.startsWith("..") || QDir::isAbsolutePath(relative))
            continue;
        std::optional<Item> item = service.files.find(folder.itemId);
        for (const QString& name : relative.split('/', Qt::SkipEmptyParts)) {
            if (!item)
                break;
            item = service.files.findChild(item->id, name);
        }
        return item;
    }
    return std::nullopt;
}

/// No window of this service shows the share: the file is shared at once, with the link that the share list gives. A
/// file of this computer is named by its path, and is shared when it is stored.
void showFileShareDlg(Service& service, const narv::drel::ShowFileShareDlgArg& arg)
{
    const QString path = QString::fromStdString(arg.filePath);
    std::optional<Item> item;
    if (arg.fileId.empty() && !path.isEmpty()) {
        item = itemAtLocalPath(service, QFileInfo(path).absoluteFilePath());
        if (!item)
            throw Failure{ErrorCode::NotFound,
                          Service::tr("“%1” is not in the cloud: put it into a sync folder or a shared folder, "
                                      "then share it.")
                              .arg(QFileInfo(path).fileName())};
    } else {
        item = namedItem(service.files, arg.fileId, arg.__isset.groupId ? arg.groupId : std::string());
    }
    // The person's documents as a whole are theirs alone; a shared folder may be shared by its link.
    if (item->isRoot() && item->id == service.files.personalRoot().id)
        throw Failure{ErrorCode::InvalidArgument, Service::tr("Your documents as a whole cannot be shared.")};
    Shares(service.storage.database).add(item->id);
}

CancelFileShareResult cancelFileShare(Service& service, const narv::drel::CancelFileShareArg& arg)
{
    const Item item = namedItem(service.files, arg.fileId, arg.groupId);
    if (!Shares(service.storage.database).remove(item.id))
        throw Failure{ErrorCode::NotFound, Service::tr("This file is not shared.")};
    return {};
}

/// What the person shares, the newest share first: the files and folders shared by their links, and then the shared
/// folders that the person made, which are shared as they are. Items in the recycle bin are left out until they come
/// back.
Entries getFileShareList(Reader& reader, const Entries&)
{
    QJsonArray shares;
    QSet<qint64> listed;
    for (const Share& share : Shares(reader.database).all()) {
        if (const std::optional<Item> item = reader.files.find(share.itemId)) {
            shares.append(describe(reader.files, *item, share));
            listed.insert(item->id);
        }
    }
    for (const Group& group : reader.files.groups()) {
        if (group.type != FileStore::kSharedGroup || listed.contains(group.root.id))
            continue;
        QJsonObject folder = describe(reader.files, group.root, {group.root.id, group.root.created});
        folder.insert("isSharedFolder", true);
        shares.append(folder);
    }
    return {{"data", QString::fromUtf8(QJsonDocument(shares).toJson(QJsonDocument::Compact))}};
}

void openCloudDisk(Service& service, const narv::drel::OpenCloudDiskArg& arg)
{
    showInCloudDrive(service, itemById(service.files, arg.fileId));
}

} // namespace

void showInCloudDrive(Service& service, const Item& item)
{
    const QString path = service.storage.cache.pathOf(item);
    if (QFileInfo::exists(path)) {
        if (!os::revealInFileManager(path))
            throw Failure{ErrorCode::Failed, Service::tr("No file manager could show %1.").arg(path)};
        return;
    }
    const QString folder = item.isFolder ? path : QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        throw Failure::ofFile(folder);
    if (!os::openPath(folder))
        throw Failure{ErrorCode::Failed, Service::tr("No file manager could show the folder %1.").arg(folder)};
}

void addShareMethods(MethodTable& methods)
{
    methods.add("showFileShareDlg", showFileShareDlg);
    methods.add("cancelFileShare", cancelFileShare);
    methods.addReader("getFileShareList", getFileShareList);
    methods.add("openCloudDisk", openCloudDisk);
}

} // namespace service
