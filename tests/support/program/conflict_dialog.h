#pragma once

#include <QString>

namespace test {

class RemotePage;

/// Opens the details of the conflict of \a fileName from the failed tasks of the transfers page, and waits until the
/// conflict dialog shows both versions, with the focus on its choice; the dialog's window id, or empty.
QString openTheConflictFromTheTransfers(RemotePage& transfers, const QString& fileName);

} // namespace test
