/*
 * Drives the conflict dialog from its arguments to the person's choice, together with the helpers
 * that format sizes and times, name backups and recognise cloud folders. Opening a dialog asks the
 * service for the facts of both versions; the answer builds the content page, a failure builds a
 * page that can ask again, and confirming emits the chosen way and ends the dialog. The tests
 * share one service and core, so each installs its own answer before opening a dialog, and calls
 * sent by earlier tests stay in the service's record.
 */
#include "core/request.h"
#include "features/conflict/conflict_content.h"
#include "features/conflict/conflict_helpers.h"
#include "features/conflict/conflict_placeholders.h"
#include "features/conflict/conflict_result_handler.h"
#include "features/conflict/file_conflict_dlg.h"
#include "support/base/runner.h"
#include "support/census/census.h"
#include "support/core/test_core.h"
#include "support/keyboard/keyboard.h"
#include "support/scripted/scripted_service.h"
#include "uikit/skin/narvbox_skin.h"
#include "uikit/state_sheet.h"
#include "uikit/widgets/flat_button.h"

#include <QApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QStackedLayout>
#include <QTest>

using namespace KFileConflictDlgDef;

namespace {

// The cloud version's time in seconds. Tests place the local version against it: 60 more makes the
// local one the later, the same value makes neither later.
constexpr qint64 kCloudTime = 1'700'000'000;

// An answer in which just the file id, the sizes and the local time vary. The path is the same
// whatever the id, so a test about a second file has to set its own.
GetConflictFileInfoResult facts(const std::string& fileId, qint64 cloudSize, qint64 localSize, qint64 localTime)
{
    GetConflictFileInfoResult result;
    result.fileId = fileId;
    result.groupId = "3";
    result.virtualPath = "Reports/a.docx";
    result.lastCloudModifer = "Grace";
    result.cloudVersionTime = kCloudTime;
    result.cloudVersionSize = cloudSize;
    result.filePath = "/home/ada/Cloud/Reports/a.docx";
    result.localModifyTime = localTime;
    result.localVersionSize = localSize;
    result.taskId = "41";
    return result;
}

// Finds the row that stands for one way of opening, or null if the content offers no such row.
KFileConflictSelectItemWidget* row(QWidget* content, OpenWay way)
{
    for (auto* each : content->findChildren<KFileConflictSelectItemWidget*>()) {
        if (each->openWay() == way)
            return each;
    }
    return nullptr;
}

} // namespace

class ConflictDialogTest : public QObject
{
    Q_OBJECT

    test::ScriptedService m_service;
    // Built after the service and destroyed before it, as members are in the order of their
    // declaration.
    test::TestCore m_core;

    /// A dialog as the shared windows make and show it.
    KFileConflictDlg* open(const QMap<QString, QString>& arguments, const QVariantMap& properties = {})
    {
        // An empty property map stands for the default one, in which the caller handles the
        // result. Callers that outlast the confirmation keep the dialog in a QPointer, because it
        // is deleted once the choice is made.
        auto* dialog = new KFileConflictDlg(
            0, nullptr, properties.isEmpty() ? QVariantMap{{"handlerResultByCaller", true}} : properties);
        // This already sends the request for the facts, so the service's answer must be arranged
        // before a test calls open().
        dialog->initByArguments(arguments);
        dialog->show();
        return dialog;
    }

    // The content may exist before it is the page in front, so tests wait for both before they
    // touch it.
    static QWidget* currentPage(KFileConflictDlg* dialog)
    {
        return dialog->findChild<QStackedLayout*>()->currentWidget();
    }

private slots:
    void initTestCase()
    {
        NarvBoxSkin::instance()->initSkin();
        QVERIFY(m_core.waitUntilConnected());
    }

    void sizesAndTimesReadAsThePersonExpects()
    {
        // Sizes count in steps of 1024: 1536 / 1024 gives 1.50KB. 500 bytes show as 1KB rather
        // than as nothing, and sizes below one KB carry no decimals.
        const std::pair<quint64, QString> sizes[] = {
            {0, "0KB"}, {500, "1KB"}, {1536, "1.50KB"}, {1048576, "1.00MB"}, {3ull << 30, "3.00GB"}};
        for (const auto& [size, text] : sizes)
            QCOMPARE(formatConflictFileSize(size, true, 2), text);
        // With false as second argument the trailing zeros go: 1.50 becomes 1.5 and 1.00 becomes
        // 1.
        QCOMPARE(formatConflictFileSize(1536, false, 2), "1.5KB");
        QCOMPARE(formatConflictFileSize(1048576, false, 2), "1MB");

        // Counted from the current date, since the wording depends on the day the test runs. A
        // date further back is written in full, and an invalid one gives an empty text.
        const QDateTime yesterday(QDate::currentDate().addDays(-1), QTime(9, 5));
        QCOMPARE(formatConflictModifyTime(yesterday), "Yesterday 09:05");
        QCOMPARE(formatConflictModifyTime(QDateTime(QDate::currentDate(), QTime(7, 30))), "Today 07:30");
        QCOMPARE(formatConflictModifyTime(QDateTime(QDate(2024, 1, 2), QTime(3, 4))), "2024-01-02 03:04");
        QCOMPARE(formatConflictModifyTime({}), QString());
    }

    void aBackupTakesAFreshNameThatFitsTheFileSystem()
    {
        const QString root = m_core.cloudSvr()->loginInfo().cloudFileRoot;
        const QString path = makeConflictBackupFilePath(QFileInfo("/x/report.docx"), {});
        QCOMPARE(QFileInfo(path).path(), root + "/cachebackup");
        // The original name comes first, whole with its ending, then the marker. With an empty
        // second argument the marker is followed by 22 zeros.
        QVERIFY(QFileInfo(path).fileName().startsWith("report.docx.CONFLICTBK" + QString(22, '0') + '.'));
        QVERIFY(path.endsWith(".docx"));

        // Each of these letters takes two bytes in UTF-8, so the name is 605 bytes long. The limit
        // of 255 counts bytes; cutting to 255 characters would still leave far too many. The
        // ending has to survive the cut.
        const QString longName = QString(300, QChar(0x00e9)) + ".docx";
        const QString fitted = QFileInfo(makeConflictBackupFilePath(QFileInfo("/x/" + longName), {})).fileName();
        QVERIFY(fitted.toUtf8().size() <= 255);
        QVERIFY(fitted.endsWith(".docx"));
    }

    void onlyWholeCloudFoldersCount()
    {
        const QString root = m_core.cloudSvr()->loginInfo().cloudFileRoot;
        QVERIFY(isPathInLocalCloudFolders(root + "/Reports/a.docx"));
        // Comparing just the beginning of the path would let this neighbouring folder through, and
        // looking for the root anywhere in it would let the next one through.
        QVERIFY(!isPathInLocalCloudFolders(root + "-old/a.docx"));
        QVERIFY(!isPathInLocalCloudFolders("/tmp" + root + "/a.docx"));
        QVERIFY(!isPathInLocalCloudFolders({}));
    }

    // Only an update of the local file that worked tells the service what the file holds; the handler goes either way.
    void onlyAFinishedLocalUpdateTellsTheServiceOfTheFile()
    {
        const QString path = m_core.cloudSvr()->loginInfo().cloudFileRoot + "/a.docx";
        for (const bool ok : {false, true}) {
            QPointer handler = new KFileConflictResultHandler(
                nullptr, {{"result_fileId", "7"}, {"result_filePath", path}, {"result_checkedReserveBackup", "true"}},
                {});
            // The slot is called by name, as if the update had just ended, so the argument types
            // here must match its signature exactly.
            QVERIFY(QMetaObject::invokeMethod(handler, "onUpdateLocalFileFinished", Q_ARG(bool, ok), Q_ARG(QString, {}),
                                              Q_ARG(int, 0), Q_ARG(int, 100), Q_ARG(QString, {})));
            // The handler deletes itself in both cases. Waiting for that lets the failed round
            // finish whatever it would send before the count below is taken.
            QVERIFY(test::waitFor([&] { return handler.isNull(); }));
        }
        // The failed round ran first, so had it told the service, its call would be counted here
        // beside the one from the round that worked.
        QCOMPARE(m_service.next("updateRoamingTable").texts(), (QStringList{path, QString()}));
        QCOMPARE(m_service.calls("updateRoamingTable").size(), 1);
    }

    void argumentsFillTheRecord()
    {
        struct Case
        {
            QMap<QString, QString> arguments;
            int dlgType;
            QString titleLocal;
            bool isLocal;
        };
        // A local file with unsaved changes takes a fixed title, whatever the caller passed.
        // Otherwise the caller's title is used without the spaces around it. An empty type reads
        // as 0 and an unknown one as -1.
        const Case cases[] = {
            {{{"dlgType", "DlgType_LocalDirty"}, {"titleLocalCustom", "Mine"}},
             1,
             "continue edit local version",
             false},
            {{{"dlgType", ""}, {"titleLocalCustom", "  Mine "}, {"isLocal", "true"}}, 0, "Mine", true},
            {{{"dlgType", "Nothing"}, {"isLocal", "0"}}, -1, "", false},
        };
        for (const Case& each : cases) {
            KFileConflictStruct record;
            KFileConflictDlg::readArguments(record, each.arguments);
            QCOMPARE(record.dlgType, each.dlgType);
            QCOMPARE(record.titleLocalCustom, each.titleLocal);
            QCOMPARE(record.isLocal, each.isLocal);
            // A time that is not given reads as second 0 of the epoch, not as an invalid time.
            QCOMPARE(record.cloudVersionTime, QDateTime::fromSecsSinceEpoch(0));
        }
        QCOMPARE(openWayName(OpenWay_UseCloudAndSaveLocal), "OpenWay_UseCloudAndSaveLocal");
        QCOMPARE(openWayName(7), QString());
    }

    void theDialogShowsBothVersionsWithTheLaterOneChosen()
    {
        m_service.on("getConflictFileInfo", [](const cloud::Call& call) {
            // The cloud version is the bigger one, 2048 bytes against 100, and the local one is
            // later by 60 seconds. Each row thus earns a different tag, and the choice shows that
            // the time decides and not the size.
            GetConflictFileInfoResult result = facts("7", 2048, 100, kCloudTime + 60);
            result.lastCloudModifer = "Grace of the accounts department";
            call.reply(result);
        });
        QPointer<KFileConflictDlg> dialog = open(
            {{"fileId", "7"}, {"groupId", "3"}, {"filePath", "/home/ada/Cloud/Reports/a.docx"}, {"isConflict", "1"}});
        const cloud::Call sent = m_service.next("getConflictFileInfo");
        QCOMPARE(sent.argument<narv::drel::GetConflictFileInfoArg>()->localFilePath, "/home/ada/Cloud/Reports/a.docx");
        QVERIFY(test::waitFor([&] { return dialog->content() && currentPage(dialog) == dialog->content(); }));

        auto* content = static_cast<KFileConflictContentWidget*>(dialog->content());
        KFileConflictSelectItemWidget* cloudRow = row(content, OpenWay_UseCloudDuplicate);
        KFileConflictSelectItemWidget* localRow = row(content, OpenWay_UseLocal);
        QCOMPARE(cloudRow->tags(), QStringList{"File Bigger"});
        QCOMPARE(localRow->tags(), QStringList{"File Later"});
        // The long name gives way before the rest of the line does: the ellipsis stands right
        // before the word and the size, 2048 / 1024 = 2.00.
        QVERIFY(cloudRow->detail().endsWith(QChar(0x2026) + QString(" modified 2.00KB")));
        QVERIFY(localRow->detail().contains("Ada Byron"));
        // A name too long for its room is shortened, and whole in the tooltip.
        const QStringList cut = test::census::cutTexts(dialog);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join('\n')));
        // The preselection may come after the page is shown, so it is waited for before the rows
        // are compared.
        QVERIFY(test::waitFor([&] { return content->currentOpenWay() == OpenWay_UseLocal; }));
        QVERIFY(localRow->isSelected() && !cloudRow->isSelected());
        QCOMPARE(dialog->record().taskId, "41");

        // Keeping the local one, with a backup of the cloud one, goes back to the requester.
        QTest::mouseClick(content->findChild<KFileConflictCheckBox*>(), Qt::LeftButton);
        // This click undoes the one before, so the confirmation goes out with the box as it was at
        // the start. Its text names the cloud version, because the local one is chosen.
        QTest::mouseClick(content->findChild<KFileConflictCheckBox*>(), Qt::LeftButton);
        QCOMPARE(content->findChild<KFileConflictCheckBox*>()->text(), "backup cloud version and open");
        QMetaObject::invokeMethod(content, "onBtnConfirm");
        QVERIFY(test::waitFor([&] { return dialog.isNull(); }));
    }

    void theKeyboardReachesNamesAndPressesEveryControl()
    {
        m_service.on("getConflictFileInfo",
                     [](const cloud::Call& call) { call.reply(facts("7", 2048, 100, kCloudTime + 60)); });
        QPointer<KFileConflictDlg> dialog = open({{"fileId", "7"}, {"filePath", "/a.docx"}, {"isConflict", "1"}});
        QVERIFY(test::waitFor([&] { return dialog->content() && currentPage(dialog) == dialog->content(); }));
        // Qt gives keyboard focus to widgets of the active window, so without this the checks
        // would have no focus to follow.
        QApplication::setActiveWindow(dialog);
        const QStringList faults = test::keyboardFaults(dialog);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
        // Nothing was confirmed, so the dialog is still there and has to be deleted here.
        delete dialog;
    }

    void returnConfirmsTheChoiceWhereverTheFocusIs_data()
    {
        QTest::addColumn<bool>("onTheBackupBox");
        QTest::newRow("on a version") << false;
        QTest::newRow("on the backup box") << true;
    }

    void returnConfirmsTheChoiceWhereverTheFocusIs()
    {
        QFETCH(bool, onTheBackupBox);
        m_service.on("getConflictFileInfo",
                     [](const cloud::Call& call) { call.reply(facts("7", 2048, 100, kCloudTime + 60)); });
        QPointer<KFileConflictDlg> dialog = open({{"fileId", "7"}, {"filePath", "/a.docx"}, {"isConflict", "1"}});
        QVERIFY(test::waitFor([&] { return dialog->content() && currentPage(dialog) == dialog->content(); }));
        auto* content = static_cast<KFileConflictContentWidget*>(dialog->content());
        QVERIFY(test::waitFor([&] { return content->currentOpenWay() == OpenWay_UseLocal; }));
        auto* box = content->findChild<KFileConflictCheckBox*>();
        // The row that takes the focus is the one not chosen. If Return selected the focused row,
        // the result would be the cloud version and the comparison below would fail.
        QWidget* focus = onTheBackupBox ? static_cast<QWidget*>(box) : row(content, OpenWay_UseCloudDuplicate);
        QApplication::setActiveWindow(dialog);
        focus->setFocus(Qt::TabFocusReason);
        const bool backup = box->isChecked();

        QString chosen;
        // The choice is read while the signal is being sent, since the confirmation may end the
        // dialog soon after.
        connect(content, &KFileConflictContentWidgetBase::sigFinished, this,
                [&] { chosen = openWayName(content->selectedOpenWay()); });
        QTest::keyClick(focus, Qt::Key_Return);
        // The confirmation takes the choice as it stands: Return neither moves it nor ticks the box.
        QCOMPARE(chosen, "OpenWay_UseLocal");
        QCOMPARE(box->isChecked(), backup);
        delete dialog;
    }

    void aLongTitleIsShortenedBesideTheCloseButton()
    {
        QPointer<KFileConflictDlg> dialog = open({{"fileId", "7"}, {"filePath", "/a.docx"}});
        // Restricted to direct children, so that labels and buttons inside the pages are not taken
        // for those of the title bar.
        auto* title = dialog->findChild<QLabel*>({}, Qt::FindDirectChildrenOnly);
        auto* close = dialog->findChild<NarvBoxFlatButton*>({}, Qt::FindDirectChildrenOnly);
        // Positions and the shortened text are settled once the window is on screen.
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QCOMPARE(dialog->windowTitle(), "The cloud has changes that are not in this file");
        QVERIFY(title->text().endsWith(QChar(0x2026)));
        QCOMPARE(title->toolTip(), dialog->windowTitle());
        // Measures where the drawn text ends, from the label's left edge plus the width of the
        // text, as the label itself may be wider than its text.
        QVERIFY(title->geometry().left() + title->fontMetrics().horizontalAdvance(title->text())
                <= close->geometry().left());
        delete dialog;
    }

    void theResultNamesTheChoiceOnlyOnceItIsMade()
    {
        m_service.on("getConflictFileInfo",
                     [](const cloud::Call& call) { call.reply(facts("7", 10, 10, kCloudTime)); });
        QPointer<KFileConflictDlg> dialog = open({{"fileId", "7"}, {"filePath", "/a.docx"}, {"isAfterSave", "true"}});
        QVERIFY(test::waitFor([&] { return dialog->content() && dialog->content()->isVisible(); }));
        // A conflict found after saving uses the other content class. Checking this first makes
        // the static_cast below valid.
        QVERIFY(qobject_cast<KFileConflictContentWidgetV2*>(dialog->content()));
        QCOMPARE(dialog->findChild<QLabel*>()->text(), "There is a new version in the cloud");

        auto* content = static_cast<KFileConflictContentWidgetV2*>(dialog->content());
        KFileConflictSelectItemWidget* copyRow = row(content, OpenWay_UseCloudAndSaveLocal);
        // Choosing a row also renames the confirming button, so its text is read after the click.
        QTest::mouseClick(copyRow, Qt::LeftButton);
        auto* confirm = content->findChild<NarvBoxFlatButton*>();
        QCOMPARE(confirm->text(), "Save as copy");

        QMap<QString, QString> result;
        connect(content, &KFileConflictContentWidgetBase::sigFinished, this, [&] {
            result = {{"openWay", openWayName(content->selectedOpenWay())},
                      {"backup", content->checkedReserveBackup() ? "true" : "false"}};
        });
        QTest::mouseClick(confirm, Qt::LeftButton);
        QCOMPARE(result, (QMap<QString, QString>{{"openWay", "OpenWay_UseCloudAndSaveLocal"}, {"backup", "false"}}));
        QVERIFY(test::waitFor([&] { return dialog.isNull(); }));
    }

    void aFailedLoadSaysWhyAndLoadsAgain()
    {
        int asked = 0;
        m_service.on("getConflictFileInfo", [&](const cloud::Call& call) {
            // The first request fails and later ones succeed, so the same dialog passes through
            // both pages.
            if (++asked == 1)
                call.fail("The local copy is gone");
            else
                call.reply(facts("7", 1, 1, kCloudTime));
        });
        QPointer<KFileConflictDlg> dialog = open({{"fileId", "7"}, {"filePath", "/a.docx"}});
        KFileConflictContentLoadFailedWidget* failed = nullptr;
        QVERIFY(test::waitFor([&] { return (failed = dialog->findChild<KFileConflictContentLoadFailedWidget*>()); }));
        QCOMPARE(failed->errorMsg(), "The local copy is gone");
        QVERIFY(currentPage(dialog) == failed);
        emit failed->sigReload();
        QVERIFY(test::waitFor([&] { return dialog->content() && currentPage(dialog) == dialog->content(); }));
        QCOMPARE(asked, 2);
        // The versions are loaded but nothing has been confirmed, so there is no result to hand
        // back yet.
        QVERIFY(dialog->getResultArguments().isEmpty());
        dialog->close();
    }

    void itsMainButtonsTakeTheAccent()
    {
        int asked = 0;
        m_service.on("getConflictFileInfo", [&](const cloud::Call& call) {
            if (++asked == 1)
                call.fail("The local copy is gone");
            else
                call.reply(facts("7", 2048, 100, kCloudTime + 60));
        });
        QPointer<KFileConflictDlg> dialog = open({{"fileId", "7"}, {"filePath", "/a.docx"}, {"isConflict", "1"}});
        KFileConflictContentLoadFailedWidget* failed = nullptr;
        QVERIFY(test::waitFor([&] { return (failed = dialog->findChild<KFileConflictContentLoadFailedWidget*>()); }));
        NarvBoxFlatButton* reload = nullptr;
        // The button may be added after its page, so it gets a wait of its own.
        QVERIFY(test::waitFor([&] { return (reload = failed->findChild<NarvBoxFlatButton*>()); }));
        const QString reloadFault = test::accentFaceFault(reload);
        QVERIFY2(reloadFault.isEmpty(), qPrintable(reloadFault));

        emit failed->sigReload();
        QVERIFY(test::waitFor([&] { return dialog->content() && currentPage(dialog) == dialog->content(); }));
        NarvBoxFlatButton* confirm = nullptr;
        for (auto* button : dialog->content()->findChildren<NarvBoxFlatButton*>()) {
            // findChildren also returns buttons of derived classes. Comparing the meta object
            // keeps those that are exactly of this class, which is how the confirming button is
            // told apart.
            if (button->metaObject() == &NarvBoxFlatButton::staticMetaObject)
                confirm = button;
        }
        QVERIFY(confirm);
        const QString confirmFault = test::accentFaceFault(confirm);
        QVERIFY2(confirmFault.isEmpty(), qPrintable(confirmFault));
        delete dialog;
    }

    void aSecondRequestShowsItsOwnFileAndNotAnOlderAnswer()
    {
        // Requests now stay open until the test replies, so it can choose the order in which the
        // answers arrive.
        m_service.hold("getConflictFileInfo");
        // Waits until the call at this index has been sent. If it does not come in time, an empty
        // call is returned, so that nothing is read past the end of the list.
        const auto sent = [&](qsizetype index) {
            const bool arrived = test::waitFor([&] { return m_service.calls("getConflictFileInfo").size() > index; });
            return arrived ? m_service.calls("getConflictFileInfo").at(index) : cloud::Call({}, {}, {});
        };
        // Calls from earlier tests are still in the list. If there were nine of them, the first
        // request here is at index 9 and the second at index 10.
        const qsizetype earlier = m_service.calls("getConflictFileInfo").size();
        QPointer<KFileConflictDlg> dialog = open({{"fileId", "7"}, {"filePath", "/a.docx"}});
        const cloud::Call first = sent(earlier);
        dialog->initByArguments({{"fileId", "8"}, {"filePath", "/b.docx"}});
        const cloud::Call second = sent(earlier + 1);
        QCOMPARE(second.argument<narv::drel::GetConflictFileInfoArg>()->fileId, "8");

        first.reply(facts("7", 1, 1, kCloudTime));
        // Nothing should happen now, so there is no condition to wait for. The pause gives the
        // outdated answer time to arrive and do harm.
        QTest::qWait(100);
        QVERIFY(!dialog->content());
        GetConflictFileInfoResult forB = facts("8", 1, 1, kCloudTime);
        forB.filePath = "/b.docx";
        second.reply(forB);
        QVERIFY(test::waitFor([&] { return dialog->content(); }));
        QCOMPARE(dialog->record().fileId, "8");
        QCOMPARE(dialog->record().filePath, "/b.docx");
        dialog->close();
    }
};

NARVBOX_TEST(ConflictDialogTest)
#include "conflict_dialog_test.moc"
