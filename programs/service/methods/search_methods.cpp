#include "platform/runtime/name_match.h"
#include "programs/service/content_index.h"
#include "programs/service/methods/reader.h"
#include "programs/service/records.h"
#include "programs/service/service.h"
#include "programs/service/store/name_search.h"
#include "schema/drel_types.h"
#include "schema/results_types.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace service {
namespace {

/// A search asks for no more than this many items at once.
constexpr int kMaxPage = 500;

/// \a text with "<em>" and "</em>" around every place where one of the words of \a match stands.
QString marked(const QString& text, const qzr::NameMatch& match)
{
    const QVector<bool> hit = match.marks(text);
    QString result;
    for (int i = 0; i < text.size(); ++i) {
        if (hit[i] && (i == 0 || !hit[i - 1]))
            result += "<em>";
        result += text[i];
        if (hit[i] && (i + 1 == text.size() || !hit[i + 1]))
            result += "</em>";
    }
    return result;
}

void checkPage(int offset, int count)
{
    if (offset < 0 || count < 0 || count > kMaxPage)
        throw Failure{ErrorCode::InvalidArgument, Service::tr("The request asks for a page that does not exist.")};
}

std::string typeOf(const Item& item)
{
    if (item.isFolder)
        return "folder";
    return QFileInfo(item.name).suffix().toLower().toStdString();
}

CloudDocSearchItem searchItem(FileStore& files, const Item& item)
{
    CloudDocSearchItem found;
    found.fileId = idOf(item);
    found.fileName = item.name.toStdString();
    found.size = item.size;
    found.type = typeOf(item);
    found.groupId = idText(item.groupId);
    found.mtime = item.modified;
    found.path = files.pathOf(files.item(item.parentId)).toStdString();
    return found;
}

/// The person's items, newest first, whose names hold every word; the name with its matches marked is the one
/// highlight of a name search. A reader, through the index of names or its copy in memory: a page costs about the same
/// at any offset, and keeps no other call waiting.
CloudDocSearchResult cloudDocSearch(Reader& reader, const narv::drel::CloudDocSearchArg& arg)
{
    checkPage(arg.offset, arg.count);
    const qzr::NameMatch match(QString::fromStdString(arg.searchName));
    CloudDocSearchResult result;
    for (const Item& item :
         names::search(reader.database, match, arg.offset, arg.count, reader.names, reader.namesMark)) {
        CloudDocSearchItem found = searchItem(reader.files, item);
        found.highlights = {marked(item.name, match).toStdString()};
        result.items.push_back(std::move(found));
    }
    return result;
}

/// Arguments: the text, the company's id, the offset and the count (0 for all). The team folders of the company whose
/// names hold every word, as the JSON text of the entry "groupInfos".
Entries companyGroupSearch(Service& service, const QStringList& arg)
{
    const qzr::NameMatch match(arg.value(0));
    const QString companyId = arg.value(1);
    const int offset = arg.value(2).toInt();
    const int count = arg.value(3).toInt();
    checkPage(offset, count);
    const Account::Profile& profile = service.account.profile();
    QJsonArray groups;
    int total = 0;
    if (service.account.isCompany() && companyId == profile.companyId && !match.isEmpty()) {
        const auto roots = service.storage.database.rows(
            "SELECT groups.id, items.name, items.modified FROM groups "
            "JOIN items ON items.group_id = groups.id AND items.parent_id = 0 "
            "WHERE groups.type = ? AND items.removed = 0 ORDER BY items.modified DESC, items.id DESC",
            {FileStore::kSharedGroup}, [](const Database::Row& row) {
                return std::tuple(row.value(0).toLongLong(), row.value(1).toString(), row.value(2).toLongLong());
            });
        for (const auto& [id, name, modified] : roots) {
            if (!match.matches(name))
                continue;
            if (total++ < offset || (count > 0 && groups.size() == count))
                continue;
            groups.append(QJsonObject{{"id", QString::number(id)},
                                      {"name", name},
                                      {"highlight_name", marked(name, match)},
                                      {"type", FileStore::kSharedGroup},
                                      {"corpid", companyId},
                                      {"company_name", QString()},
                                      {"mtime", modified}});
        }
    }
    const QJsonObject reply{{"total", total}, {"groups", groups}};
    return {{"groupInfos", QJsonDocument(reply).toJson(QJsonDocument::Compact)}};
}

/// Shows the folder, or the group's root when no folder is named, in the cloud drive on this computer.
void navigateToCloudPaah(Service& service, const Entries& arg)
{
    const std::string fileId = arg.value("fileId").toStdString();
    const std::string groupId = arg.value("groupId").toStdString();
    if (fileId.empty() && groupId.empty())
        throw Failure{ErrorCode::InvalidArgument, Service::tr("The request names no place in the cloud.")};
    showInCloudDrive(service,
                     fileId.empty() ? folderById(service.files, groupId, {}) : itemById(service.files, fileId));
}

/// Content search is a right of the account.
void checkFullTextRight()
{
    if (!Account::privileges().contains("full_text_search"))
        throw Failure{ErrorCode::AccessDenied, Service::tr("This account has no content search.")};
}

GetContentSearchStatusResult getContentSearchStatus(Service& service, const narv::drel::GetContentSearchStatusArg&)
{
    GetContentSearchStatusResult result;
    result.status = service.contentIndex.status();
    return result;
}

/// 1 switches content search on, which builds the index in the background; 0 switches it off and drops the index.
ChangeContentSearchStatusResult changeContentSearchStatus(Service& service,
                                                          const narv::drel::ChangeContentSearchStatusArg& arg)
{
    checkFullTextRight();
    if (arg.status != 0 && arg.status != 1)
        throw Failure{ErrorCode::InvalidArgument, Service::tr("Content search is switched on with 1, off with 0.")};
    if (arg.status == 1)
        service.contentIndex.switchOn();
    else
        service.contentIndex.switchOff();
    ChangeContentSearchStatusResult result;
    result.status = service.contentIndex.status();
    return result;
}

/// A reader: a search, however greedy, keeps no other call waiting.
CloudDocContentSearchResult cloudDocContentSearch(Reader& reader, const narv::drel::CloudDocContentSearchArg& arg)
{
    checkFullTextRight();
    checkPage(arg.offset, arg.count);
    if (ContentIndex::statusIn(reader.database) != ContentIndex::On)
        throw Failure{ErrorCode::Failed, Service::tr("Content search is not on yet.")};
    // A highlight length in characters is about four times that in tokens.
    const int snippetTokens = std::max(4, arg.highlight_len / 4);
    CloudDocContentSearchResult result;
    for (const ContentIndex::Hit& hit :
         ContentIndex::search(reader.database, qzr::searchedWords(QString::fromStdString(arg.searchName)),
                              arg.search_file_name, arg.offset, arg.count, snippetTokens)) {
        CloudDocSearchItem found = searchItem(reader.files, hit.item);
        found.highlights = {hit.snippet.toStdString()};
        result.items.push_back(std::move(found));
    }
    return result;
}

} // namespace

void addSearchMethods(MethodTable& methods)
{
    methods.add("getContentSearchStatus", getContentSearchStatus);
    methods.add("changeContentSearchStatus", changeContentSearchStatus);
    methods.addReader("cloudDocContentSearch", cloudDocContentSearch);
    methods.addReader("cloudDocSearch", cloudDocSearch);
    methods.add("companyGroupSearch", companyGroupSearch);
    methods.add("navigateToCloudPaah", navigateToCloudPaah);
}

} // namespace service
