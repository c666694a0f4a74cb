/*
 * Runs the application while the browser's process file is absent and closes the progress dialog,
 * then checks that run() reports failure, the core is not started and no show source is stored.
 */
#include "app/application.h"
#include "app/core.h"
#include "core/settings/main_window.h"
#include "platform/web/browser_state.h"
#include "support/base/files.h"
#include "support/base/runner.h"
#include "support/scripted/scripted_service.h"

class BrowserWaitTest : public QObject
{
    Q_OBJECT

    test::ScriptedService m_service;

private slots:
    void givingUpOnTheBrowserEndsTheStart()
    {
        qputenv("QTWEBENGINEPROCESS_PATH", QFile::encodeName(test::homePath("absent/QtWebEngineProcess")));
        QCOMPARE(KxCefPluginState::state(), KxCefPluginState::Missing);
        // The platform's start-up is over once the event loop has run.
        QVERIFY(test::waitFor([] { return KCoreApplication::getThreadTiming()->isThreadTimingFinished(); }));

        bool waited = false;
        // Queued before run(), which does not return while the dialog is up; the timer fires once
        // events are processed.
        QTimer::singleShot(0, [&] {
            QVERIFY(
                test::waitFor([] { return qobject_cast<KCefLoadingProgressDlg*>(QApplication::activeModalWidget()); }));
            // Tells a start that ended at the dialog from one that failed earlier without showing
            // it.
            waited = true;
            QApplication::activeModalWidget()->close();
        });
        auto* application = static_cast<NarvBoxApplicationIndependentProcesses*>(qApp);
        QVERIFY(!application->run("/from=desktop"));
        QVERIFY(waited);
        QVERIFY(!NarvBoxCore::instance()->isStarted());
        QVERIFY(!narvbox::settings::showSrc.isSet());
    }
};

NARVBOX_TEST(BrowserWaitTest)
#include "browser_wait_test.moc"
