#pragma once

#include "core/cloud_svr.h"
#include "mainwindow/dialogs/exit_dialog.h"
#include "support/base/profile.h"
#include "support/base/runner.h"
#include "support/core/test_core.h"
#include "uikit/skin/narvbox_skin.h"
#include "uikit/widgets/flat_button.h"

#include <QTimer>

namespace test {

/// Exit in the dialog, with the real cloud service. Once the application has quit, its event loops return at once,
/// so each journey runs in a process of its own.
class ExitJourney
{
public:
    ExitJourney() { NarvBoxSkin::instance()->initSkin(); }

    static bool serviceRuns() { return !processes("narvbox-service").isEmpty(); }

    /// Clicks Exit and runs the application's event loop until something quits it; false when nothing does in time.
    bool exitQuitsTheApplication()
    {
        NarvBoxExitDialog* dialog = NarvBoxExitDialog::showFor(mainWindow);
        if (!QTest::qWaitForWindowExposed(dialog))
            return false;
        QTest::mouseClick(dialog->findChild<NarvBoxFlatButton*>("exit"), Qt::LeftButton);
        QTimer::singleShot(30000, qApp, [] { QCoreApplication::exit(1); });
        return QCoreApplication::exec() == 0;
    }

    /// The service is a process of its own, so this needs no event loop of ours.
    static bool serviceEnds()
    {
        return waitFor([] { return !serviceRuns(); });
    }

    TestCore core;
    NarvBoxMainWindowBase* const mainWindow = core.makeMainWindow();
};

} // namespace test
