#include "platform/os/desktop.h"
#include "programs/service/service.h"
#include "programs/service/store/shares.h"
#include "schema/drel_types.h"
#include "schema/results_types.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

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

/// No window of this service shows the share: the file is shared at once, with the link that the share list gives.
void showFileShareDlg(Service& service, const narv::drel::ShowFileShareDlgArg& arg)
{
    const Item item = itemById(service.files, arg.fileId);
    if (item.isRoot())
        throw Failure{ErrorCode::InvalidArgument, Service::tr("A whole group cannot be shared.")};
    Shares(service.storage.database).add(item.id);
}

CancelFileShareResult cancelFileShare(Service& service, const narv::drel::CancelFileShareArg& arg)
{
    const Item item = itemById(service.files, arg.fileId);
    if (QString::fromStdString(arg.groupId) != QString::fromStdString(idText(item.groupId)))
        throw Failure{ErrorCode::NotFound, Service::tr("This file is not in that group.")};
    if (!Shares(service.storage.database).remove(item.id))
        throw Failure{ErrorCode::NotFound, Service::tr("This file is not shared.")};
    return {};
}

/// What the person shares, the newest share first. Items in the recycle bin are left out until they come back.
Entries getFileShareList(Reader& reader, const Entries&)
{
    QJsonArray shares;
    for (const Share& share : Shares(reader.database).all()) {
        if (const std::optional<Item> item = reader.files.find(share.itemId))
            shares.append(describe(reader.files, *item, share));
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
