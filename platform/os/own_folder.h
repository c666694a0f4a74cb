#pragma once

#include <QString>

#include <optional>

// Folders that a program makes for itself beside the person's, in places that others may be able to write, such as a
// shared folder: made only where nothing stands, and removed only while they are still the same folder, never through
// a link that someone put in their place. Where these functions fail, errno says why.
namespace os {

/// Tells one folder from another, whatever its name is now.
struct FolderIdentity
{
    qint64 device = 0;
    qint64 inode = 0;

    bool operator==(const FolderIdentity&) const = default;
};

/// The folder at \a path itself, not what a link there leads to; nothing for anything but a folder of this user's.
std::optional<FolderIdentity> ownFolderAt(const QString& path);

/// Makes the folder \a path for this user alone (700). Fails when the name is taken, be it by a link.
[[nodiscard]] bool makeOwnFolder(const QString& path);

/// Removes the folder \a path with everything in it, when it is a folder of this user's, and when \a identity is given
/// only while it is that folder. Nothing is reached through a link: a link at \a path stays, and a link inside goes as
/// the link it is. False when anything stays.
bool removeOwnFolder(const QString& path, std::optional<FolderIdentity> identity = {});

/// Makes what lies in the folder \a path this user's alone: its folders 700, its files without any right for others.
[[nodiscard]] bool makePrivate(const QString& path);

} // namespace os
