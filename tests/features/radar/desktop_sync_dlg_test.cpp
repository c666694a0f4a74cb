/*
 * Runs the desktop-sync window against a scripted service and a desktop folder that the tests
 * rewrite. Scene sets what the window reads while opening, and open() then shows it and waits
 * until a new scan is installed and the loading page has gone, so rows are read after that.
 * Actions enter through the list, the band or the content widget, and their results are read back
 * from the view, the disk, the usage events and the calls that the service received. An answer to
 * the delete box is armed before the action that opens it, because that action returns with the
 * box already answered.
 */
#include "core/helpers/switches.h"
#include "core/settings/radar.h"
#include "features/radar/desktop_sync_dlg.h"
#include "features/radar/desktop_sync_file_widget.h"
#include "features/radar/desktop_sync_state.h"
#include "features/radar/desktop_sync_state_content.h"
#include "features/radar/file_detection.h"
#include "features/radar/radar_file_list.h"
#include "features/radar/refresh_model.h"
#include "features/radar/space_full_tips.h"
#include "radar_fixture.h"
#include "support/desktop/modal_windows.h"
#include "uikit/dialogs/common_msgbox.h"
#include "uikit/guides/desktop_sync_empty_page.h"
#include "uikit/guides/loading_page.h"
#include "uikit/guides/radar_switch_guide.h"
#include "uikit/skin/narvbox_skin.h"
#include "uikit/widgets/bling_button.h"
#include "uikit/widgets/flat_button.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>

using namespace RadarFileRole;

namespace {

QString desktopFolder()
{
    return QDir::homePath() + "/Desktop";
}

// XDG_DATA_HOME has to be set, since an empty value would turn this into "/Trash". The trashed
// files themselves lie in the "files" folder below it.
QString trashFolder()
{
    return qEnvironmentVariable("XDG_DATA_HOME") + "/Trash";
}

/// A desktop that holds only these files, the first the newest.
void fillDesktop(const QStringList& names)
{
    // Whatever an earlier test left goes first, with the folder itself. The folder is then made
    // explicitly, because an empty list of names writes no file that could create it.
    QDir(desktopFolder()).removeRecursively();
    QDir().mkpath(desktopFolder());
    // Age and size grow with the position: three names get the ages 60, 120 and 180 and the sizes
    // 100, 200 and 300. The band's test relies on this when it expects a total of 300 for two
    // files.
    for (int i = 0; i < names.size(); ++i)
        test::writeFileAged(desktopFolder() + '/' + names.at(i), 60 * (i + 1), QByteArray(100 * (i + 1), 'x'));
}

/// The names as the rows paint them, top to bottom.
QStringList shownNames(const DesktopSyncFileWidget& list)
{
    QStringList names;
    // The view's model is read and not fileModel(), because its order is the one on the screen.
    const QAbstractItemModel* shown = list.listView()->model();
    for (int row = 0; row < shown->rowCount(); ++row)
        names << shown->index(row, 0).data(DisplayName).toString();
    return names;
}

/// The file model's index of the row of that name.
QPersistentModelIndex rowOf(const DesktopSyncFileWidget& list, const QString& name)
{
    // Matches the plain Name, not the DisplayName that shownNames() reads. The index is persistent
    // so that it stays with its row when other rows come or go.
    RadarFileListViewModel* model = list.fileModel();
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->index(row).data(Name).toString() == name)
            return model->index(row);
    }
    // A name that is not listed gives an invalid index.
    return {};
}

// Arms the answer for the next message box, so it is called right before the action that opens
// one. Confirming and cancelling go through the box's own button slots.
void answerDeleteBox(bool confirm)
{
    test::whenOpen<NarvBoxCommonMsgbox>(
        [confirm](NarvBoxCommonMsgbox& box) { confirm ? box.onOkBtnClicked() : box.onCancelBtnClicked(); });
}

// Sets the skin, the scan's pauses, the radar switch and the service's replies before a window
// exists, since showDlg() already starts the scan and the requests. A Scene is therefore the first
// object in a test and outlives the windows declared after it.
struct Scene : test::Client
{
    Scene()
    {
        NarvBoxSkin::instance()->initSkin();
        // Both pauses are emptied, so that the tests wait for the scan's work and not for its
        // pauses.
        KRadarScanTask::setPauses({.early = {}, .late = {}});
        narvbox::settings::newDesktopRadarSwitch.set(true);
        // The reset is a static call, for state that outlives a single band. Without it a test
        // could start from what the one before it left.
        DesktopSyncStateWidget::resetForTests();
        // With 1 of 100 used the space tips stay hidden, as even 10 of 100 does not bring them up.
        service.replyTo("getStorageInfo", {{"ResultCode", "0"}, {"usedSize", "1"}, {"totalSize", "100"}});
        // A default result brings the band to Off, which is state 0.
        service.on("queryDesktopSyncState", [](const cloud::Call& call) { call.reply(QueryDesktopSyncStateResult()); });
    }
    // Removing the setting, instead of writing false, gives the next test the setting's own
    // default.
    ~Scene() { narvbox::settings::newDesktopRadarSwitch.remove(); }

    /// Opens the window and waits for the page that its scan leads to.
    bool open(KDesktopSyncDlg& dialog, const QString& source = "syncAssistant")
    {
        // A window opened again keeps its body and its count of scans, so the wait below is for a
        // count above the old one. Before the first showDlg() there is no content yet, and the
        // count starts at 0.
        const int before = dialog.content() ? dialog.content()->fileList()->installedScans() : 0;
        dialog.showDlg(source);
        DesktopSyncFileWidget* list = dialog.content()->fileList();
        // The page alone would not prove a fresh scan, because on a second opening the page of the
        // first may still be in sight. So the scan is awaited first and the end of loading after
        // it.
        return test::waitFor([&] { return list->installedScans() > before; }) && test::waitFor([&] {
                   return !qobject_cast<NarvBoxDocMsgLoadingWidget*>(dialog.content()->shownPage());
               });
    }
};

} // namespace

/// The desktop-sync window through a scripted service: its pages, its list's actions, its band and its tips.
class DesktopSyncDlgTest : public QObject
{
    Q_OBJECT

private slots:
    void theWindowListsTheDesktopNewestFirstOrShowsAGuide()
    {
        Scene scene;
        fillDesktop({"plan.docx", "notes.txt", "photo.png"});
        KDesktopSyncDlg dialog;
        QVERIFY(scene.open(dialog));
        KDesktopSyncContentWidget* content = dialog.content();
        QCOMPARE(content->shownPage(), content->fileList());
        QCOMPARE(shownNames(*content->fileList()), QStringList({"plan.docx", "notes.txt", "photo.png"}));
        // Its name in usage events is the one that the other reports of desktop sync use.
        QCOMPARE(scene.usage.last("narvbox_app_show").value("appname"), "desktop_sync");

        // Each opening lists again and asks for the figures again, in the same body.
        fillDesktop({});
        QVERIFY(scene.open(dialog));
        QCOMPARE(dialog.content(), content);
        QVERIFY(qobject_cast<NarvBoxDesktopSyncEmptyGuideWidget*>(content->shownPage()));
        // One request for each of the two openings so far.
        QCOMPARE(scene.sent("getStorageInfo"), 2);

        // Without the desktop's radar, and desktop sync not offered here, the guide that turns the radar on.
        narvbox::settings::newDesktopRadarSwitch.set(false);
        // Whether sync is offered depends on the machine, and where it is, the missing radar
        // switch does not lead to this guide. DesktopSyncFoldersTest covers the offered case by
        // holding the service's lock.
        if (narvbox::NarvBoxHelper::isDesktopSyncSupportedCached())
            QSKIP("desktop sync is offered on this machine");
        QVERIFY(scene.open(dialog));
        auto* guide = qobject_cast<NarvBoxFileRadarSwitchGuideWidget*>(content->shownPage());
        QVERIFY(guide);
        QSignalSpy asked(guide, &NarvBoxFileRadarSwitchGuideWidget::guidBtnClicked);
        guide->guideButton()->click();
        // The guide's signal carries the desktop's source number, the same 4 that addNode() and
        // getFileModel() are given in this class.
        QCOMPARE(asked.first().first().toInt(), 4);
    }

    void aFileToldOfWhileTheScanWaitsIsListedWithIt()
    {
        Scene scene;
        fillDesktop({"plan.docx", "notes.txt", "photo.png"});
        DesktopSyncFileWidget list;
        // The list is used without a window here, so the test itself takes the two steps: start
        // the scan, then show the known files once it is installed.
        list.startDesktopScan();
        QTRY_VERIFY(list.installedScans() > 0);
        // The rows that the scan made ready are the list, newest first, while the known files stay as it left them.
        list.showKnownFiles();
        QCOMPARE(shownNames(list), QStringList({"plan.docx", "notes.txt", "photo.png"}));
        // The rows come with their icons loaded, not with an empty picture to be filled later.
        QVERIFY(!list.fileModel()->index(0).data(Icon).value<QPixmap>().isNull());

        const int scans = list.installedScans();
        list.startDesktopScan();
        QTRY_VERIFY(list.installedScans() > scans);
        // Written after the second scan was installed, so the scan cannot have found it; the list
        // can learn of it through addNode() alone.
        const QString late = test::writeFileAged(desktopFolder() + "/late.xlsx", 1);
        // True because the path is new to the source. Its time is now, while the other files are
        // aged 60 and more, so it sorts to the top.
        QVERIFY(NarvBoxFileDetection::instance()->addNode(
            4, {"late.xlsx", "xlsx", 1, late, {}, QDateTime::currentDateTimeUtc()}));
        list.showKnownFiles();
        QCOMPARE(shownNames(list), QStringList({"late.xlsx", "plan.docx", "notes.txt", "photo.png"}));
    }

    void deletingAsksFirstThenTrashesTheFileAndItsRow()
    {
        Scene scene;
        // The name holds markup and an ampersand, and it has to pass unchanged through the rows,
        // the box and the path in the trash.
        fillDesktop({"<i>bold & co.txt", "keep.pdf"});
        KDesktopSyncDlg dialog;
        QVERIFY(scene.open(dialog));
        DesktopSyncFileWidget* list = dialog.content()->fileList();
        const QString path = desktopFolder() + "/<i>bold & co.txt";

        // Delete on the current row asks as the menu does.
        answerDeleteBox(false);
        // rowOf() gives an index of the file model, but the view works on the sorted model, so the
        // index is mapped before it becomes the current one.
        list->listView()->setCurrentIndex(
            list->listView()->sortModel()->mapFromSource(rowOf(*list, "<i>bold & co.txt")));
        QTest::keyClick(list->listView(), Qt::Key_Delete);
        // Opening the box is reported at once, confirming only with OK. After a cancel there is
        // one show event, no confirm event, and both the file and its row remain.
        QCOMPARE(scene.usage.events("narvbox_mainbox_radar_deletepage_show").size(), 1);
        QVERIFY(QFile::exists(path));
        QCOMPARE(list->fileModel()->rowCount(), 2);
        QCOMPARE(scene.usage.events("narvbox_mainbox_radar_deletepage_confirmchick").size(), 0);

        answerDeleteBox(true);
        // Unlike the view, the menu action takes an index of the file model, so nothing is mapped
        // here.
        list->onMenuDeleteFileAction(rowOf(*list, "<i>bold & co.txt"));
        QCOMPARE(shownNames(*list), QStringList({"keep.pdf"}));
        // The row has gone by the time the action returns, but the file may reach the trash a
        // little later, hence the wait.
        QTRY_VERIFY(!QFile::exists(path));
        QVERIFY(QFile::exists(trashFolder() + "/files/<i>bold & co.txt"));
        QCOMPARE(scene.usage.last("narvbox_mainbox_radar_deletepage_confirmchick").value("source").toString(), "4");

        // The last file gone: the guide of an empty desktop.
        answerDeleteBox(true);
        list->onMenuDeleteFileAction(rowOf(*list, "keep.pdf"));
        QTRY_VERIFY(qobject_cast<NarvBoxDesktopSyncEmptyGuideWidget*>(dialog.content()->shownPage()));
    }

    void aRefusedTrashListsTheDesktopAgain()
    {
        Scene scene;
        fillDesktop({"gone.pdf", "stays.pdf"});
        KDesktopSyncDlg dialog;
        QVERIFY(scene.open(dialog));
        DesktopSyncFileWidget* list = dialog.content()->fileList();
        // Taken before the deletion, so that a higher count proves a new scan after the trash
        // refused.
        const int scans = list->installedScans();

        // Another program takes the file while the box asks, so the trash cannot have it: the list follows the disk.
        test::whenOpen<NarvBoxCommonMsgbox>([](NarvBoxCommonMsgbox& box) {
            // The rename runs inside the box's answer, after the row was chosen and before OK. At
            // that moment the row still exists while its file no longer lies on the desktop.
            QFile::rename(desktopFolder() + "/gone.pdf", QDir::homePath() + "/gone.pdf");
            box.onOkBtnClicked();
        });
        list->onMenuDeleteFileAction(rowOf(*list, "gone.pdf"));
        QTRY_VERIFY(list->installedScans() > scans);
        QTRY_COMPARE(shownNames(*list), QStringList({"stays.pdf"}));
        // The file stays where the other program put it; the deletion does not follow it.
        QVERIFY(QFile::exists(QDir::homePath() + "/gone.pdf"));
    }

    void theDeleteBoxShowsTheNameAsTextCutToItsRoom()
    {
        test::Client client;
        // The angle brackets have to arrive escaped, or a label that reads rich text would take
        // the name for an image tag.
        const QString text = DesktopSyncFileWidget::deleteBoxText("<img src=x>.txt");
        QVERIFY(text.contains("&lt;img src=x&gt;.txt"));
        QVERIFY(!text.contains("<img"));
        const QString longName = QString(200, 'w') + ".txt";
        QVERIFY(!DesktopSyncFileWidget::deleteBoxText(longName).contains(longName));
        // U+2026 is the ellipsis. The name of 204 characters does not appear whole, and the
        // ellipsis marks the cut.
        QVERIFY(DesktopSyncFileWidget::deleteBoxText(longName).contains(QChar(0x2026)));
    }

    void eachWindowActsOnItsOwnListAlsoWhenAnotherHasGone()
    {
        Scene scene;
        fillDesktop({"a.pdf", "b.pdf"});
        KDesktopSyncDlg first;
        QVERIFY(scene.open(first));
        // Made on the heap so that it can be destroyed while the first window lives on.
        auto* second = new KDesktopSyncDlg;
        QVERIFY(scene.open(*second));
        DesktopSyncFileWidget* list = first.content()->fileList();
        delete second;
        // With the second window gone, no model is registered for the desktop, although the first
        // window still shows its list. The deletion below must therefore work through the list's
        // own model and not look it up by number.
        QVERIFY(!RefreshModel::getFileModel(4));

        answerDeleteBox(true);
        list->onMenuDeleteFileAction(rowOf(*list, "a.pdf"));
        QCOMPARE(shownNames(*list), QStringList({"b.pdf"}));
        QTRY_VERIFY(!QFile::exists(desktopFolder() + "/a.pdf"));
    }

    void theBandFollowsTheStatesAndTurnsDesktopSyncOn()
    {
        Scene scene;
        fillDesktop({"one.pdf", "two.pdf"});
        KDesktopSyncDlg dialog;
        QVERIFY(scene.open(dialog, "narvbox_activeguide"));
        DesktopSyncStateWidget* band = dialog.content()->titleWidget()->stateWidget();
        QTRY_COMPARE(band->state(), int(DesktopSyncStateWidget::Off));
        QCOMPARE(band->content()->syncState(), 0);
        // Another opener than the home page's entry does not turn sync on by itself.
        QCOMPARE(scene.sent("turnOnDesktopSync"), 0);
        // Opening asks about a switch conflict once. The count is still 1 after the pushed states
        // further down, so they do not ask again.
        QCOMPARE(scene.sent("checkDesktopSyncSwitchConflict"), 1);

        // The band's last flat button is the one that turns sync on.
        band->findChildren<NarvBoxFlatButton*>().last()->click();
        const auto turnOn = scene.service.next("turnOnDesktopSync").argument<narv::drel::TurnOnDesktopSyncArg>();
        QCOMPARE(turnOn->fileCount, 2);
        // The two files hold 100 and 200 bytes. The opener's name travels along as the source.
        QCOMPARE(turnOn->fileTotalSize, 300);
        QCOMPARE(turnOn->extraParam.at("source"), "narvbox_activeguide");

        // Pushed states are quiet; some failed files hide the space tips, and their count stays over the list's.
        scene.usage.clear();
        // Shown by hand, because the scripted 1 of 100 would not bring the tips up and there would
        // be nothing to hide.
        SpaceFullTipsWidget* tips = dialog.content()->tips();
        tips->show();
        // State 3 with 7 failed files.
        band->onSyncStateChanged(3, 7);
        QVERIFY(!tips->isVisible());
        QCOMPARE(scene.usage.events("narvbox_mainbox_desktop_show").size(), 0);
        // The list has 2 rows, so a band that took its number from the list would now say 2
        // instead of 7.
        band->onModelRowsCountChanged();
        // The search covers the labels of all the band's pages, and one match is enough.
        bool failedShown = false;
        for (const QLabel* label : band->content()->findChildren<QLabel*>())
            failedShown |=
                label->text()
                == DesktopSyncStateContent::tr("%1 files are not synchronized, you can't view across devices").arg(7);
        QVERIFY(failedShown);
        QCOMPARE(scene.sent("checkDesktopSyncSwitchConflict"), 1);

        // A state pushed while the band is out of sight is dropped.
        dialog.hide();
        band->onSyncStateChanged(2, 0);
        // The state stays at 3 although 2 was pushed.
        QCOMPARE(band->state(), 3);
    }

    void theHomePageEntryTurnsSyncOnOnceTheDesktopIsListed()
    {
        Scene scene;
        fillDesktop({"one.pdf"});
        KDesktopSyncDlg dialog;
        QVERIFY(scene.open(dialog, "narvbox_mainbox"));
        // No button is clicked here: the opener's name alone leads to the call. It carries the
        // number of listed files, so it has to wait for the scan; sent earlier it could not say 1.
        const auto turnOn = scene.service.next("turnOnDesktopSync").argument<narv::drel::TurnOnDesktopSyncArg>();
        QCOMPARE(turnOn->fileCount, 1);
    }

    void theStorageFiguresDecideTheTips()
    {
        Scene scene;
        fillDesktop({"one.pdf"});
        KDesktopSyncDlg dialog;
        QVERIFY(scene.open(dialog));
        KDesktopSyncContentWidget* content = dialog.content();
        // 85 and 100 of 100 show the tips, 10 of 100 does not. A total of 0 gives no share to
        // judge by and keeps them hidden, and so does a result code other than 0, even at 99 of
        // 100.
        const struct
        {
            QString resultCode;
            QString used;
            QString total;
            bool shown;
        } replies[] = {{"0", "85", "100", true},
                       {"0", "0", "0", false},
                       {"1", "99", "100", false},
                       {"0", "10", "100", false},
                       {"0", "100", "100", true}};
        for (const auto& reply : replies) {
            // Hidden before each reply, so that tips shown by one row cannot count for the next.
            content->tips()->hide();
            content->onGetCloudStorageFinished(
                true, {}, {{"ResultCode", reply.resultCode}, {"usedSize", reply.used}, {"totalSize", reply.total}});
            QCOMPARE(content->tips()->isVisible(), reply.shown);
        }
        // Closed, they stay away for a day.
        content->tips()->onClose();
        // 90 of 100 would bring the tips up, as 85 did above, so it is the closing that keeps them
        // away.
        content->onGetCloudStorageFinished(true, {}, {{"ResultCode", "0"}, {"usedSize", "90"}, {"totalSize", "100"}});
        QVERIFY(!content->tips()->isVisible());
    }

    void signingOutClosesTheWindow()
    {
        Scene scene;
        fillDesktop({"one.pdf"});
        KDesktopSyncDlg dialog;
        QVERIFY(scene.open(dialog));
        scene.signOut();
        // The window may close some time after signOut() returns, so the check waits for it.
        QTRY_VERIFY(!dialog.isVisible());
    }
};

NARVBOX_TEST(DesktopSyncDlgTest)
#include "desktop_sync_dlg_test.moc"
