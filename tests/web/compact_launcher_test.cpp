/*
 * Checks what the launch helper passes to the program it starts and when it reports failure. A
 * fake launcher records the starts, and an overridden setting points to a program that does not
 * exist.
 */
#include "platform/runtime/product.h"
#include "support/base/files.h"
#include "support/base/runner.h"
#include "support/desktop/fake_desktop.h"
#include "web/helpers/compact_launcher.h"

using narvbox::NarvBoxHelper::launchCompactLauncher;

class CompactLauncherTest : public QObject
{
    Q_OBJECT

private slots:
    void theArgumentsAreSplitAtEveryBlank()
    {
        test::FakeLauncher launcher;
        QVERIFY(!launchCompactLauncher({}));
        QVERIFY(launchCompactLauncher("/home  from=mine"));
        // Two blanks in a row enclose an empty argument, which is kept. The refused empty call
        // left no start behind.
        QCOMPARE(launcher.next(), QStringList({"/home", "", "from=mine"}));
        QCOMPARE(launcher.starts().size(), 1);
    }

    void withoutTheProgramNothingStarts()
    {
        qzr::configs::overrideValue("Programs/Launcher", test::homePath("absent"));
        QVERIFY(!launchCompactLauncher("/home"));
    }
};

NARVBOX_TEST(CompactLauncherTest)
#include "compact_launcher_test.moc"
