#include "support/base/display.h"
#include "support/base/files.h"
#include "support/base/profile.h"
#include "support/cloud/cloud.h"
#include "support/program/narvbox_window.h"
#include "support/program/remote_page.h"

#include <QDir>
#include <QFile>

namespace {

/// Whether the process has loaded an OpenGL driver, which the engine's shared context brings along.
bool holdsOpenGlDriver(qint64 pid)
{
    return test::readFile(QStringLiteral("/proc/%1/maps").arg(pid)).contains("_dri.so");
}

/// Whether OpenGL can draw on a graphics device here, rather than only in software: the kernel offers a render node
/// of one, or a vendor's device, and the drivers are not told to draw in software.
bool drawsOnAGraphicsDevice()
{
    const bool toldSoftware = !qEnvironmentVariable("LIBGL_ALWAYS_SOFTWARE", "0").startsWith('0');
    return !toldSoftware
           && (!QDir("/dev/dri").entryList({"renderD*"}, QDir::Files | QDir::System).isEmpty()
               || QFile::exists("/dev/nvidiactl"));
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
        // A graphics device draws the pages; a driver that only draws in software is never loaded, the engine drawing
        // without it as soon and in far less memory.
        QCOMPARE(holdsOpenGlDriver(narvbox.processId()), drawsOnAGraphicsDevice());
        // The engine says so when it starts without a shared context to draw with.
        QVERIFY2(!narvbox.warnings().join('\n').contains("WebEngineContext used before"),
                 qPrintable(narvbox.warnings().join('\n')));
    }
};

NARVBOX_X11_TEST(HiddenStartTest)
#include "hidden_start_test.moc"
