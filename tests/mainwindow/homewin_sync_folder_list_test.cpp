/*
 * Follows one request for the sync folder list from the main window to the dialog that it opens.
 * The request carries its caller as JSON in Base64; the test expects that name first in the call
 * to the cloud service and then as the page flag of the dialog.
 */
#include "features/folders/sync_folder_dialog.h"
#include "support/desktop/fake_desktop.h"
#include "window_fixture.h"

#include <QApplication>

/// The main window's way to the sync folders, which a command line takes.
class HomeWinSyncFolderListTest : public QObject
{
    Q_OBJECT

private slots:
    void theSyncFolderListReachesTheSyncFolderDialogWithItsCaller()
    {
        WindowFixture fixture;
        test::FakeLauncher launcher;
        fixture.service.replyTo("getSyncFolderList");
        // The reply hands back the caller that came with the call, and gives the count as a
        // string.
        fixture.service.on("getSyncFolderCount", [](const cloud::Call& call) {
            call.reply({{"callFrom", call.entries().value("callFrom")}, {"cloudSyncFolderCount", "2"}});
        });
        NarvBoxMainWindow* window = fixture.open();
        // The request needs both the core's connection and the sign-in, which arrive separately.
        QVERIFY(fixture.core.waitUntilConnected());
        QVERIFY(test::waitFor([] { return PyraLiteUi::KDrelUtil::instance()->isLogined(); }));
        window->showSyncFolderList(QString::fromLatin1(QByteArray(R"({"callFrom":"syncAssistant"})").toBase64()));

        QCOMPARE(fixture.service.next("getSyncFolderCount").entries().value("callFrom"), "syncAssistant");
        SyncFolderDlg* dialog = nullptr;
        // The call returns no dialog, so it is looked for among the top-level widgets until a
        // visible one turns up.
        QVERIFY(test::waitFor([&] {
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* shown = qobject_cast<SyncFolderDlg*>(widget); shown && shown->isVisible())
                    dialog = shown;
            return dialog != nullptr;
        }));
        QCOMPARE(dialog->pageFlag(), "syncAssistant");
        dialog->close();
    }
};

NARVBOX_TEST(HomeWinSyncFolderListTest)
#include "homewin_sync_folder_list_test.moc"
