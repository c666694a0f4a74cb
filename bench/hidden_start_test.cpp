#include "support/base/display.h"
#include "support/base/files.h"
#include "support/base/profile.h"
#include "support/cloud/cloud.h"
#include "support/program/narvbox_window.h"
#include "support/program/remote_page.h"

namespace {

/// Whether the process has loaded an OpenGL driver, which the engine's shared context brings along.
bool holdsOpenGlDriver(qint64 pid)
{
    return test::readFile(QStringLiteral("/proc/%1/maps").arg(pid)).contains("_dri.so");
}

} // namespace

/// A start that shows no window holds only what it needs until one shows.
class HiddenStartTest : public QObject
{
    Q_OBJECT

private slots:
    void theBrowsersDrawingWaitsForTheFirstPage()
    {
        test::Cloud cloud;
        cloud.signIn();
        // The engine draws with OpenGL, as on a desktop, rather than with the software renderer of the other tests.
        const QByteArray backend = qgetenv("QT_QUICK_BACKEND");
        qunsetenv("QT_QUICK_BACKEND");
        test::NarvboxWindow narvbox({"/hidemain"});
        qputenv("QT_QUICK_BACKEND", backend);
        QVERIFY(test::waitFor([] { return !test::processes("bin/narvbox-service").isEmpty(); }));
        // A hidden start shows nothing that says it is done; its course, the application object's making among it, is
        // run well within this.
        QTest::qWait(2000);
        QVERIFY(narvbox.id().isEmpty());
        QVERIFY(!holdsOpenGlDriver(narvbox.processId()));

        QVERIFY(narvbox.command({"/from=tray"}));
        QVERIFY(narvbox.waitUntilShown());
        // The window opens on the messages tab.
        test::RemotePage messages("msgchannel/dist/index.html");
        QVERIFY(messages.waitFor(".category text=Shares"));
        QVERIFY(holdsOpenGlDriver(narvbox.processId()));
        // The engine says so when it starts without a shared context to draw with.
        QVERIFY2(!narvbox.warnings().join('\n').contains("WebEngineContext used before"),
                 qPrintable(narvbox.warnings().join('\n')));
    }
};

NARVBOX_X11_TEST(HiddenStartTest)
#include "hidden_start_test.moc"
