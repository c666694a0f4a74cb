// The operations of the folder selector: what is done to a file once the person has chosen its folder.
#include "programs/service/service.h"
#include "programs/service/store/names.h"
#include "schema/results_types.h"

namespace service {
namespace {

/// The state of a name clash, which the selector resolves by asking for another name.
constexpr int kDuplicatedNameState = 3;

/// What the selector names the operations by.
enum Operation { SaveAs = 0, MoveTo = 1, CopyTo = 2, UploadFiles = 3, UploadFile = 4, UploadItem = 5, SendTo = 7 };

/// A name that is taken already in the target, which the person is to resolve.
struct NameClash
{
    QString name;
};

class Operator
{
public:
    Operator(Service& service, const Entries& arg)
        : m_service(service)
        , m_arg(arg)
        , m_target(folderById(service.files, text("targetGroupId"), text("targetParentId")))
    {
    }

    Entries run()
    {
        switch (m_arg.value("operation").toInt()) {
        case SaveAs:
        case CopyTo:
            return copy(sourceItem());
        case MoveTo:
            return move(sourceItem());
        case UploadFiles:
        case UploadFile:
        case UploadItem:
            return upload(m_arg.value("sourceFileList").split(';', Qt::SkipEmptyParts));
        case SendTo:
            return m_arg.value("sourceFileId").isEmpty() ? upload({m_arg.value("sourceFilePath")}) : copy(sourceItem());
        default:
            throw Failure{ErrorCode::UnknownMethod, Service::tr("The local cloud service cannot do this.")};
        }
    }

private:
    std::string text(const QString& key) const { return m_arg.value(key).toStdString(); }

    Item sourceItem() const { return itemById(m_service.files, text("sourceFileId")); }

    /// The name that the item is to have in the target: the one asked for, or its own.
    QString wantedName(const QString& own) const
    {
        const QString asked = m_arg.value("fileName");
        return asked.isEmpty() ? own : asked;
    }

    /// \a name, unless something else has it in the target; then a free one, if the person asked for that.
    QString placeFor(const QString& name, qint64 itself = 0) const
    {
        const auto existing = m_service.files.findChild(m_target.id, name);
        if (!existing || existing->id == itself)
            return name;
        if (m_arg.value("duplicated_name_model") == QLatin1String("rename"))
            return m_service.files.freeNameIn(m_target, name);
        throw NameClash{name};
    }

    Entries copy(const Item& source)
    {
        const QString name = placeFor(wantedName(source.name));
        // An older version of a file becomes a file of its own.
        if (const qint64 number = m_arg.value("fileVersion").toLongLong();
            !source.isFolder && number > 0 && number != source.version) {
            const Content content = m_service.files.version(source, number).content;
            Item created;
            m_service.storage.database.transaction(
                [&] { created = m_service.files.createFile(m_target, name, content); });
            return {{"fileId", QString::fromStdString(idOf(created))}};
        }
        Item copied = m_service.files.copy(source, m_target);
        if (copied.name != name)
            copied = m_service.files.rename(copied, name);
        return {{"fileId", QString::fromStdString(idOf(copied))}};
    }

    Entries move(const Item& source)
    {
        const QString name = placeFor(wantedName(source.name), source.id);
        const Item moved = m_service.files.move(source, m_target, name);
        return {{"fileId", QString::fromStdString(idOf(moved))}};
    }

    Entries upload(const QStringList& sources)
    {
        if (sources.isEmpty() || (sources.size() == 1 && sources.first().isEmpty()))
            throw Failure{ErrorCode::InvalidArgument, Service::tr("The request names no local file or folder.")};
        QList<std::pair<QString, QString>> uploads;
        for (const QString& source : sources) {
            const QString path = existingPathFrom(source.toStdString());
            uploads.append({path, placeFor(sources.size() == 1 ? wantedName(nameOf(path)) : nameOf(path))});
        }
        QStringList taskIds;
        m_service.storage.database.transaction([&] {
            for (const auto& [path, name] : uploads) {
                Task task = uploadTask(path, m_target, name);
                if (!task.isFolder())
                    task.itemId = m_service.files.reserveId();
                taskIds << QString::number(m_service.tasks.add(task));
            }
        });
        return {{"taskIds", taskIds.join(';')}};
    }

    Service& m_service;
    const Entries& m_arg;
    const Item m_target;
};

void operationFile(Service& service, const Entries& arg, const cloud::Call& call)
try {
    call.reply(Operator(service, arg).run());
} catch (const NameClash& clash) {
    DrelIpcResult result;
    result.state = kDuplicatedNameState;
    result.message = Failure::nameTaken(clash.name).message.toStdString();
    result.resultMap["isDuplicatedName"] = "true";
    call.fail(result);
}

/// A shared folder of its own, at the top.
Entries createLinkFolder(Service& service, const Entries& arg)
{
    try {
        const Item root = service.files.createGroup(arg.value("name"), FileStore::kSharedGroup);
        const QString groupId = QString::fromStdString(idText(root.groupId));
        return {{"result", "ok"},
                {"folderid", QString::fromStdString(idOf(root))},
                {"groupid", groupId},
                {"linkgroupid", groupId},
                {"name", root.name}};
    } catch (const Failure& failure) {
        return {{"result", "error"}, {"msg", failure.message}};
    }
}

/// The selecting is done in the selector's own window: this service has no mode of selection to leave.
void exitSelectMode(Service&, const Entries&)
{
    throw Failure{ErrorCode::Failed, Service::tr("The local cloud service selects nothing of its own.")};
}

/// This service shows no window of its own to say so; the shared folder lists the file already.
void showHasBeenSentToShareFolderDlg(Service&, const Entries&)
{
    throw Failure{ErrorCode::Failed, Service::tr("The local cloud service shows no window of its own.")};
}

} // namespace

void addSelectorMethods(MethodTable& methods)
{
    methods.add("operationFile", operationFile);
    methods.add("createLinkFolder", createLinkFolder);
    methods.add("exitSelectMode", exitSelectMode);
    methods.add("showHasBeenSentToShareFolderDlg", showHasBeenSentToShareFolderDlg);
}

} // namespace service
