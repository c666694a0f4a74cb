/*
 * Covers the window and the folder scan while this process holds the lock by which the service
 * offers desktop sync. The first test follows one file in a subfolder through row, tooltip and
 * delete box, which all have to name it by its path below the desktop. The second leaves the
 * window out and asks KRadarScanTask directly, with a made-up mount table, which folders it would
 * read. Pauses, switch and mount table are static state, so the switch and the table are put back
 * by scope guards.
 */
#include "core/helpers/radar_folders.h"
#include "core/helpers/switches.h"
#include "core/settings/radar.h"
#include "features/radar/desktop_sync_dlg.h"
#include "features/radar/desktop_sync_file_widget.h"
#include "features/radar/desktop_sync_state.h"
#include "features/radar/desktop_sync_state_content.h"
#include "features/radar/radar_file_list.h"
#include "platform/os/mounts.h"
#include "platform/os/named_lock.h"
#include "radar_fixture.h"
#include "support/desktop/modal_windows.h"
#include "uikit/dialogs/common_msgbox.h"
#include "uikit/guides/loading_page.h"
#include "uikit/skin/narvbox_skin.h"

#include <QDir>
#include <QHelpEvent>
#include <QLabel>
#include <QScopeGuard>
#include <QTest>
#include <QToolTip>

using namespace RadarFileRole;

/// The desktop-sync window where desktop sync is offered, as it is while the service runs: the folders on the desktop
/// are listed with it, and each file is named by where it lies.
class DesktopSyncFoldersTest : public QObject
{
    Q_OBJECT

    /// What the service holds while it offers desktop sync; taken before anything asks.
    os::NamedLock m_offered{"__#_SUPPORT_DESKTOPSYNC_MUTEX_KEY_#__"};

private slots:
    // If another process holds the lock already, the result is not Acquired and this check fails.
    // Qt Test then runs none of the tests below, which would make no sense without the lock.
    void initTestCase() { QCOMPARE(m_offered.tryAcquire(), os::NamedLock::Result::Acquired); }

    void aFileInAFolderOnTheDesktopIsListedWhereItLies()
    {
        test::Client client;
        NarvBoxSkin::instance()->initSkin();
        KRadarScanTask::setPauses({.early = {}, .late = {}});
        narvbox::settings::newDesktopRadarSwitch.set(true);
        // A guard, because a failing check returns from the test at once and would skip a plain
        // call at its end.
        const auto unset = qScopeGuard([] { narvbox::settings::newDesktopRadarSwitch.remove(); });
        client.service.replyTo("getStorageInfo", {{"ResultCode", "0"}, {"usedSize", "1"}, {"totalSize", "100"}});
        client.service.on("queryDesktopSyncState",
                          [](const cloud::Call& call) { call.reply(QueryDesktopSyncStateResult()); });
        const QString desktop = QDir::homePath() + "/Desktop";
        QDir(desktop).removeRecursively();
        // Both files have the same name, so only the folder can tell them apart. The nested one is
        // newer, 30 against 60, and has to come first.
        test::writeFileAged(desktop + "/todo.txt", 60);
        test::writeFileAged(desktop + "/Reports/2026/todo.txt", 30);
        QVERIFY(narvbox::NarvBoxHelper::isDesktopSyncSupportedCached());

        KDesktopSyncDlg dialog;
        dialog.showDlg("syncAssistant");
        DesktopSyncFileWidget* list = dialog.content()->fileList();
        QTRY_VERIFY(list->installedScans() > 0);
        QTRY_VERIFY(!qobject_cast<NarvBoxDocMsgLoadingWidget*>(dialog.content()->shownPage()));
        RadarFileListview* view = list->listView();
        // The names as the rows paint them, newest first.
        QStringList shown;
        for (int row = 0; row < view->model()->rowCount(); ++row)
            shown << view->model()->index(row, 0).data(DisplayName).toString();
        QCOMPARE(shown, QStringList({"Reports/2026/todo.txt", "todo.txt"}));

        // The tooltip over the name says the same, whole.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QModelIndex first = view->model()->index(0, 0);
        // The cast is unchecked and relies on the list painting with this delegate.
        const auto* delegate = static_cast<RadarFileListviewDelegate*>(view->itemDelegate());
        // The delegate's own layout tells where the name is painted. Two pixels inward keep the
        // point off the edge of that rectangle.
        const QPoint name = delegate->calcItemRects(view->visualRect(first), first).name.topLeft() + QPoint(2, 2);
        QHelpEvent hover(QEvent::ToolTip, name, view->viewport()->mapToGlobal(name));
        QApplication::sendEvent(view->viewport(), &hover);
        QTRY_COMPARE(QToolTip::text(), "Reports/2026/todo.txt");

        // The question before a delete names the one that goes.
        QString asked;
        // Armed before the deletion below. It collects the text of all labels, so the check does
        // not depend on which of them holds the name, and then cancels.
        test::whenOpen<NarvBoxCommonMsgbox>([&](NarvBoxCommonMsgbox& box) {
            for (const QLabel* label : box.findChildren<QLabel*>())
                asked += label->text();
            box.onCancelBtnClicked();
        });
        // The index comes from the view's sorted model, while the action expects one of the file
        // model.
        list->onMenuDeleteFileAction(view->sortModel()->mapToSource(first));
        QVERIFY2(asked.contains("Reports/2026/todo.txt"), qPrintable(asked));
        QVERIFY(QFile::exists(desktop + "/Reports/2026/todo.txt"));
    }

    void theFoldersOnTheDesktopLeaveOutSharesOfOtherMachines()
    {
        KRadarScanTask::setPauses({.early = {}, .late = {}});
        const QString desktop = QDir::homePath() + "/Desktop";
        QDir(desktop).removeRecursively();
        test::writeFile(desktop + "/Reports/2026/todo.txt");
        test::writeFile(desktop + "/Team Share/minutes.docx");
        test::writeFile(desktop + "/Team Share/2026/budget.xlsx");
        test::writeFile(desktop + "/Photos/holiday/beach.png");
        test::writeFile(desktop + "/Photos local/beach.png");
        // The kernel's table as a machine with a share of files and another machine's pictures mounted shows it; it
        // writes a blank as \040.
        const QByteArray place = QFileInfo(desktop).canonicalFilePath().toUtf8().replace(' ', "\\040");
        // In each line the fifth field is the mount point, and the file system's type follows the
        // lone dash: cifs for Team Share and fuse.sshfs for Photos. Both are file systems that
        // reach other machines, while the root is a local ext4.
        const QByteArray table = "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
                                 "40 22 0:35 / "
                                 + place
                                 + "/Team\\040Share rw,nosuid shared:20 - cifs //files/team rw\n"
                                   "41 22 0:36 / "
                                 + place + "/Photos rw - fuse.sshfs ada@nas:/photos rw\n";
        KRadarScanTask::setMounts(os::MountTable::fromText(table));
        // Without a given table the scan goes back to its own source, also when a check below
        // fails.
        const auto unset = qScopeGuard([] { KRadarScanTask::setMounts(std::nullopt); });

        QStringList folders = KRadarScanTask::folders(narvbox::NarvBoxHelper::DesktopRadar);
        folders.sort();
        // Photos local starts with the same letters as the mounted Photos but is a folder of its
        // own, so mount points have to be compared by whole path parts. Team Share/2026 is missing
        // because it lies below a share.
        QCOMPARE(folders, QStringList({desktop + '/', desktop + "/Photos local", desktop + "/Reports",
                                       desktop + "/Reports/2026"}));
        QStringList files;
        for (const DetectionFileInfo& file :
             KRadarScanTask::scanFolders(narvbox::NarvBoxHelper::DesktopRadar, folders, true))
            files << file.fileName;
        files.sort();
        // The one beach.png is that of Photos local; the one in Photos/holiday would make a second
        // entry.
        QCOMPARE(files, QStringList({"beach.png", "todo.txt"}));
    }
};

NARVBOX_TEST(DesktopSyncFoldersTest)
#include "desktop_sync_folders_test.moc"
