/*
 * Has a second process ask for a shared window that this one provides. The test registers
 * SampleDialog for a window type and joins the sharing, then drives the sibling through its
 * standard input and looks for the dialog among its own top-level widgets.
 */
#include "app/shared_windows.h"
#include "platform/os/paths.h"
#include "support/base/runner.h"
#include "tests/sharedwindows/sample_dialog.h"

#include <QApplication>
#include <QProcess>

class SharedWindowsTest : public QObject
{
    Q_OBJECT

private slots:
    void aTypeThatTheAddOnProvidesOpensForASiblingModule()
    {
        KSharedWindowsHandler::provide<SampleDialog>(KSharedWindowType::KSharedWindowType_HistoryDlg);
        narvbox::joinSharedWindows();
        // Joining twice must do no harm.
        narvbox::joinSharedWindows();

        // The sibling knows the type as well, but leaves the showing to others: the add-on shows it.
        QProcess sibling;
        sibling.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        sibling.start(test::testProgram("sharedwindows-peer"), {"--delegate"});
        QVERIFY(sibling.waitForStarted());
        const auto shown = [] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (window->isVisible() && window->windowTitle() == "sample notes.txt")
                    return window;
            }
            return static_cast<QWidget*>(nullptr);
        };
        // The sibling may not be ready for the first request, so it is repeated every 500 ms until
        // the dialog shows.
        QVERIFY(test::waitFor([&] {
            sibling.write("show HistoryDlg file=notes.txt\n");
            return test::waitFor([&] { return shown() != nullptr; }, 500);
        }));

        shown()->close();
        sibling.write("quit\n");
        QVERIFY(sibling.waitForFinished());
    }
};

NARVBOX_TEST(SharedWindowsTest)
#include "shared_windows_test.moc"
