#pragma once

#include "programs/service/account.h"
#include "schema/results_types.h"

#include <QString>
#include <QVector>

namespace service {

class Cache;
class FileStore;
struct Group;
struct Item;
struct Storage;
struct Task;

// On the wire ids are decimal texts, and a group's root folder is "0".

std::string idText(qint64 id);
std::string idOf(const Item& item);
std::string parentIdOf(const Item& item);

/// The file or folder with this id. Throws Failure, like the next.
Item itemById(FileStore& files, const std::string& id);
/// An empty folder id stands for the group's root too, and an empty group id for the person's own documents.
Item folderById(FileStore& files, const std::string& groupId, const std::string& folderId);

/// The children of \a folder, or with a \a count above 0 a page of them: at most that many (and no more than a page
/// holds), those whose names come after \a after. Names are unique in a folder, so the last name of a page tells
/// where the next begins, whatever comes and goes meanwhile: \a continueAfter, empty after the last page. Throws
/// Failure for a count below 0.
QVector<Item> pageOfChildren(FileStore& files, qint64 folder, const QString& after, int count,
                             std::string& continueAfter);

/// Describes what is stored in the structures of the wire.
class Records
{
public:
    /// \a owner is read at each record, and may change meanwhile on the same thread.
    Records(FileStore& files, Cache& cache, const Account::Owner& owner);

    narv::drel::CloudItem item(const Item& item) const;
    /// Quick for many items of one folder. Those that are gone with their folder have no cache path.
    std::vector<narv::drel::CloudItem> items(const QVector<Item>& items) const;
    /// Items of the recycle bin, which have no place in the cache.
    std::vector<narv::drel::CloudItem> recycledItems(const QVector<Item>& items) const;
    /// The task's item, or the one that it will create, with the transfer's state and progress.
    narv::drel::CloudItem item(const Task& task) const;
    narv::drel::GroupInfo group(const Group& group) const;
    /// A shared folder as the list of the person's links holds it.
    FolderLinkInfo linkFolder(const Group& group) const;

private:
    FileStore& m_files;
    Cache& m_cache;
    const Account::Owner& m_owner;
};

} // namespace service
