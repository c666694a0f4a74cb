#pragma once

#include "core/settings/setting.h"

#include <QStringList>

namespace narvbox {

/// The folders whose file names the local search indexes; the home folder when empty.
extern const Setting<QStringList> localSearchRoots;

/// The mini search window's last searches, newest first: the values "1" to "15" of the add-on's group
/// "Mini Application Settings/searchRecord", in the order of their numbers. Settings that cannot be read give none.
QStringList readSearchRecords();
/// Replaces the stored records with the first \a limit of \a records.
void writeSearchRecords(const QStringList& records, int limit);

} // namespace narvbox
