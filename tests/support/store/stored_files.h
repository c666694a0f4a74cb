#pragma once

#include <QString>

namespace test {

class Cloud;

/// Stores \a count small files, named by their numbers, in the top folder of the group \a groupId (by default the
/// person's own documents) of this profile, straight into the store: far faster than uploads. The service must not
/// run meanwhile.
void storeManyFiles(int count, qint64 groupId = 0);

/// Makes a shared folder named \a name through \a cloud, stores \a count files in it while the service rests, and
/// signs in again. Returns the id of the shared folder's group.
QString storeSharedFolder(Cloud& cloud, const QString& name, int count);

} // namespace test
