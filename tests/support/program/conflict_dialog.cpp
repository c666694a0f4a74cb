#include "support/program/conflict_dialog.h"

#include "support/base/display.h"
#include "support/base/runner.h"
#include "support/client/usage_events.h"
#include "support/program/remote_page.h"

namespace test {

QString openTheConflictFromTheTransfers(RemotePage& transfers, const QString& fileName)
{
    const QString row = ".list-row text=" + fileName;
    const UsageEvents usage;
    if (!transfers.click("[role=tab] text=Failed") || !transfers.waitFor(row + " >> text=Keep this version")
        || !transfers.rightClick(row) || !transfers.click("[role=menuitem] text=View details")) {
        return {};
    }
    const QString dialog = theWindowNamed("Conflicting files");
    // The dialog first shows that it loads; it tells once it shows both versions and has chosen the later one.
    const bool shown =
        waitFor([&] { return !usage.events("zyk_cooperationarea_sync_conflict_popupshow").isEmpty(); }, 20000);
    return shown ? dialog : QString();
}

} // namespace test
