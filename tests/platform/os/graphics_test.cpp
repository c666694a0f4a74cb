/*
 * Checks when OpenGL is held to draw in software only, using made-up device folders and the
 * variable LIBGL_ALWAYS_SOFTWARE.
 */
#include "platform/os/graphics.h"
#include "support/base/files.h"
#include "support/base/runner.h"

#include <QFile>

#include <unistd.h>

class GraphicsTest : public QObject
{
    Q_OBJECT

private slots:
    void openGLIsSoftwareWithoutADeviceToDrawOn()
    {
        const struct
        {
            const char* what;
            QStringList devices;
            // Empty means that the variable is not set at all, which differs from "0".
            QByteArray toldSoftware;
            bool software;
        } cases[] = {
            {"no graphics device", {"null"}, {}, true},
            {"only a display's card, which draws nothing", {"dri/card0"}, {}, true},
            {"a render node", {"dri/card0", "dri/renderD128"}, {}, false},
            {"a vendor's device", {"nvidiactl"}, {}, false},
            {"a render node, the drivers told to draw in software", {"dri/renderD128"}, "1", true},
            {"a render node, the drivers' switch off", {"dri/renderD128"}, "0", false},
        };
        int n = 0;
        for (const auto& each : cases) {
            // Each case gets a folder of its own, since a render node left from an earlier one
            // would change the answer.
            const QString name = QStringLiteral("devices%1").arg(n++);
            for (const QString& device : each.devices)
                test::writeFile(name + '/' + device);
            if (each.toldSoftware.isEmpty())
                qunsetenv("LIBGL_ALWAYS_SOFTWARE");
            else
                qputenv("LIBGL_ALWAYS_SOFTWARE", each.toldSoftware);
            QVERIFY2(os::openGLIsSoftwareOnly(test::homePath(name)) == each.software, each.what);
        }
        // The last case leaves "0" in the environment, and the check below should rest on the
        // device alone.
        qunsetenv("LIBGL_ALWAYS_SOFTWARE");

        // A device that this person may not open draws nothing for them.
        const QString locked = test::homePath("locked");
        test::writeFile("locked/dri/renderD128");
        QFile::setPermissions(locked + "/dri/renderD128", QFile::ReadOwner);
        // The owner may only read the node, so opening it for drawing, which also needs writing,
        // fails for an ordinary user. Root passes over permission bits, so for root the device
        // counts as usable.
        QCOMPARE(os::openGLIsSoftwareOnly(locked), ::geteuid() != 0);
    }
};

NARVBOX_TEST(GraphicsTest)
#include "graphics_test.moc"
