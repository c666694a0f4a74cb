/*
 * Builds small schema objects for the tests, with one string serving as both id and name, so an
 * expected list of names can be read as a list of ids.
 */
#pragma once

#include "schema/drel_types.h"

/* The id "x" gets the file id "file-x", so a lookup that takes one for the other does not match. */
inline narv::drel::CloudItem cloudFile(const std::string& id, const std::string& parentId = "0",
                                       const std::string& groupId = "own")
{
    narv::drel::CloudItem item;
    item.id = item.name = id;
    item.fileId = "file-" + id;
    item.parentId = parentId;
    item.groupId = groupId;
    item.type = "file";
    return item;
}

inline narv::drel::CloudItem cloudFolder(const std::string& id, const std::string& parentId = "0")
{
    narv::drel::CloudItem item = cloudFile(id, parentId);
    item.type = "folder";
    return item;
}

inline narv::drel::GroupInfo cloudGroup(const std::string& id, const std::string& type = "normal")
{
    narv::drel::GroupInfo group;
    group.id = group.name = id;
    group.type = type;
    return group;
}

/* The value goes into the entry as given, without the "file-" prefix; the tests pass an item's id
   here. */
inline narv::drel::FileActionArgEntry actionOn(const std::string& fileId, const std::string& parentId = "0",
                                               const std::string& groupId = "own")
{
    narv::drel::FileActionArgEntry entry;
    entry.fileId = fileId;
    entry.parentId = parentId;
    entry.groupId = groupId;
    return entry;
}
