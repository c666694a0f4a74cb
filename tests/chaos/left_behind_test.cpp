#include "support/base/profile.h"
#include "support/base/runner.h"
#include "support/program/browser_pages.h"
#include "support/program/narvbox_window.h"

#include <csignal>

/// What a killed narvbox leaves running: the service, which outlives it by design, and nothing else.
class LeftBehindTest : public QObject
{
    Q_OBJECT

private slots:
    void theBrowsersHelpersGoWithNarvbox()
    {
        test::NarvboxWindow narvbox;
        QVERIFY(narvbox.waitUntilShown());
        QVERIFY(test::homePageLoaded());
        // A service that narvbox starts again while its browser runs.
        const QList<qint64> first = test::processes("narvbox-service");
        QCOMPARE(first.size(), 1);
        test::killProcesses("narvbox-service");
        QVERIFY(test::waitFor([&] {
            const QList<qint64> now = test::processes("narvbox-service");
            return now.size() == 1 && now != first;
        }));

        ::kill(pid_t(narvbox.processId()), SIGKILL);
        QVERIFY(narvbox.waitForFinished());
        QVERIFY(test::waitFor([] { return test::processes("QtWebEngineProcess").isEmpty(); }));
        QCOMPARE(test::processes("narvbox-service").size(), 1);
    }
};

NARVBOX_X11_TEST(LeftBehindTest)
#include "left_behind_test.moc"
