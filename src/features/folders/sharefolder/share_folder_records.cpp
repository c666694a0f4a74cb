/*
 * Builds the JSON records that the page reads, from the service's items and links. One list of
 * members feeds both forms of an item's record, the QJsonObject and the directly written text, so
 * the two cannot drift apart. Links to groups and shared folders come from different types but go
 * through linkRecord, which gives them one outer shape. The append functions add to the array they
 * are given and leave what it already holds.
 */
#include "features/folders/sharefolder/share_folder_records.h"

#include "core/helpers/conversions.h"

#include <algorithm>

using narv::drel::CloudItem;
using narvbox::NarvBoxHelper::stdStringToQString;

namespace sharefolder {
namespace {

QJsonValue toJson(const std::string& text)
{
    return stdStringToQString(text);
}

// With the text overload this covers the two kinds of value that forEachRecordMember hands out;
// its casts to qint64 bring the item's numbers to this one type.
QJsonValue toJson(qint64 number)
{
    return number;
}

/// The members of an item's record, in the order of their names: the order of a QJsonObject's text, which the
/// record's written text keeps.
template <typename Write>
void forEachRecordMember(const CloudItem& item, Write write)
{
    // QJsonObject sorts its keys by itself, but JsonTextWriter puts them down as they come. A new
    // member therefore belongs at its sorted place: one named "owner" would go between "mtime" and
    // "parentid".
    write(u"cache", item.cache);
    write(u"ctime", qint64(item.ctime));
    write(u"filestate", qint64(item.fileState));
    write(u"fname", item.name);
    write(u"fsize", qint64(item.size));
    write(u"ftype", item.type);
    write(u"groupid", item.groupId);
    write(u"id", item.fileId);
    write(u"linkgroupid", item.linkGroupId);
    write(u"metaid", item.id);
    write(u"mtime", qint64(item.mtime));
    write(u"parentid", item.parentId);
    write(u"progress", qint64(item.progress));
    write(u"share_ctime", qint64(item.shareCTime));
    // The item's name goes out twice, here and as "fname", so a change to one usually concerns the
    // other.
    write(u"share_name", item.name);
    write(u"share_type", item.originType);
    write(u"taskId", item.taskId);
}

/// Folders, then files, then anything else.
int kindRank(const std::string& type)
{
    // The comparison is exact, so "Folder" or an empty type ranks 2 and lands after the files.
    if (type == "folder")
        return 0;
    if (type == "file")
        return 1;
    return 2;
}

// Both kinds of link pass their parts through here, so a member added or renamed changes the
// records of both.
QJsonObject linkRecord(const std::string& type, const std::string& name, qint64 ctime, const std::string& cache,
                       const QJsonObject& creator, const QJsonObject& file)
{
    return {{"share_type", toJson(type)}, {"share_name", toJson(name)}, {"share_ctime", ctime},
            {"cache", toJson(cache)},     {"share_creator", creator},   {"file", file}};
}

} // namespace

void cloudItemToJson(const CloudItem& item, QJsonObject& record)
{
    // insert() replaces a member of the same name, so the item's values win over those already in
    // the record, while other members stay.
    forEachRecordMember(item, [&record](QStringView name, const auto& value) { record.insert(name, toJson(value)); });
}

void cloudItemToJson(const CloudItem& item, JsonTextWriter& record)
{
    record.beginObject();
    forEachRecordMember(item, [&record](QStringView name, const auto& value) { record.member(name, value); });
    record.endObject();
}

QJsonObject itemRecord(const CloudItem& item)
{
    QJsonObject record;
    cloudItemToJson(item, record);
    return record;
}

QJsonArray itemRecords(const QList<CloudItem>& items, const QJsonObject& extra)
{
    QJsonArray records;
    for (const CloudItem& item : items) {
        // Starting from a copy of extra lets the item's own members override it: an extra "id"
        // would be replaced by the item's file id.
        QJsonObject record = extra;
        cloudItemToJson(item, record);
        records.append(record);
    }
    return records;
}

void appendSortedItems(const GetInfoListResult& result, JsonTextWriter& records)
{
    // Listings can be long: the items are ordered by their keys and a reference, not copied, and each key is read once.
    struct Place
    {
        int rank;
        qint64 mtime;
        // Points into result.items, so the listing must stay alive and unchanged until the last
        // record is written.
        const CloudItem* item;
    };
    std::vector<Place> places;
    places.reserve(result.items.size());
    for (const CloudItem& item : result.items)
        places.push_back({kindRank(item.type), item.mtime, &item});
    // Folder at mtime 100, files at 200 and 300: the folder comes first by rank 0, then the file
    // at 300, then the one at 200. The stable sort leaves items of equal rank and mtime in the
    // order the service gave.
    std::ranges::stable_sort(
        places, [](const Place& a, const Place& b) { return a.rank != b.rank ? a.rank < b.rank : a.mtime > b.mtime; });
    for (const Place& place : places)
        cloudItemToJson(*place.item, records);
}

void appendGroupLinks(const std::vector<GroupLinkInfo>& links, QJsonArray& records)
{
    for (const GroupLinkInfo& link : links) {
        if (link.type != "group")
            continue;
        const QJsonObject creator{{"id", toJson(link.creator.id)},
                                  {"name", toJson(link.creator.name)},
                                  {"avatar", toJson(link.creator.avatar)},
                                  {"corpid", toJson(link.creator.corpId)}};
        // The ids cross here as in an item's record: the link's id becomes "metaid" and its file
        // id "id". The file's type is sent as empty text, so the member is present for the page.
        const QJsonObject file{{"metaid", toJson(link.id)},
                               {"id", toJson(link.fileId)},
                               {"groupid", toJson(link.groupId)},
                               {"ftype", ""},
                               {"fname", toJson(link.fileName)},
                               {"fsize", qint64(link.fileSize)},
                               {"ctime", qint64(link.ctime)},
                               {"mtime", qint64(link.mtime)},
                               {"linkgroupid", toJson(link.linkGroupId)}};
        records.append(linkRecord(link.type, link.name, link.ctime, link.cache, creator, file));
    }
}

void appendLinkFolders(const std::vector<FolderLinkInfo>& folders, QJsonArray& records)
{
    for (const FolderLinkInfo& folder : folders) {
        const CloudItem& item = folder.item;
        if (item.originType != "linkfolder")
            continue;
        // The item gives just the creator's id; the other members go out empty so that the creator
        // has the same shape as in a group link.
        const QJsonObject creator{{"id", toJson(item.creator)}, {"name", ""}, {"avatar", ""}, {"corpid", ""}};
        const QJsonObject file{
            {"metaid", toJson(item.id)},   {"id", toJson(item.fileId)},   {"groupid", toJson(item.groupId)},
            {"ftype", toJson(item.type)},  {"fname", toJson(item.name)},  {"fsize", qint64(item.size)},
            {"ctime", qint64(item.ctime)}, {"mtime", qint64(item.mtime)}, {"linkgroupid", toJson(item.linkGroupId)}};
        records.append(linkRecord(item.originType, item.name, item.ctime, item.cache, creator, file));
    }
}

} // namespace sharefolder
