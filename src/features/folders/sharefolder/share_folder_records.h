#pragma once

#include "platform/web/json_text_writer.h"
#include "schema/results_types.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>

#include <vector>

/// The shared-folder page's records of items and links, and the order in which a folder's items reach it.
namespace sharefolder {

/// The page's record of an item, added to \a record. Note the crossing: the item's id goes out as "metaid", its file
/// id as "id".
void cloudItemToJson(const narv::drel::CloudItem& item, QJsonObject& record);
/// The same record, written as the text of the object above.
void cloudItemToJson(const narv::drel::CloudItem& item, JsonTextWriter& record);
QJsonObject itemRecord(const narv::drel::CloudItem& item);
/// The records of \a items in their order, each with the members of \a extra as well.
QJsonArray itemRecords(const QList<narv::drel::CloudItem>& items, const QJsonObject& extra = {});

/// The records of a listing's items, written into an array: folders, then files, then the rest; the newest first
/// within each.
void appendSortedItems(const GetInfoListResult& result, JsonTextWriter& records);
/// Records of the links to groups; entries of any type but "group" are skipped.
void appendGroupLinks(const std::vector<GroupLinkInfo>& links, QJsonArray& records);
/// Records of the folders that the person shares; items of any origin but "linkfolder" are skipped.
void appendLinkFolders(const std::vector<FolderLinkInfo>& folders, QJsonArray& records);

} // namespace sharefolder
