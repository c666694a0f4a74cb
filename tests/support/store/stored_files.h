#pragma once

#include <QtGlobal>

namespace test {

/// Stores \a count small files, named by their numbers, in the top folder of the group \a groupId (by default the
/// person's own documents) of this profile, straight into the store: far faster than uploads. The service must not
/// run meanwhile.
void storeManyFiles(int count, qint64 groupId = 0);

} // namespace test
