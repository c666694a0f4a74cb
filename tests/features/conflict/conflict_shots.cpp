/*
 * Takes pictures of the conflict dialogs, each brought into a chosen state by what the scripted
 * service answers or withholds. A test sets the service's behaviour first, then opens the dialog,
 * waits for the state to show and grabs it. The skin is loaded and the core connected once, before
 * the first picture. The service and core are shared by the tests, so a handler set for one
 * picture stays in force until another replaces it.
 */
#include "features/conflict/cloud_sync_retain_dlg.h"
#include "features/conflict/conflict_content.h"
#include "features/conflict/conflict_placeholders.h"
#include "features/conflict/conflict_process_dlg.h"
#include "features/conflict/file_conflict_dlg.h"
#include "support/base/runner.h"
#include "support/base/shots.h"
#include "support/core/test_core.h"
#include "support/scripted/scripted_service.h"
#include "uikit/skin/narvbox_skin.h"

#include <QStackedLayout>
#include <QTest>

namespace {

// Both times are counted back from now, the cloud version by 3600 seconds and the local one by 60,
// so the local copy is the newer one on every run.
GetConflictFileInfoResult facts()
{
    GetConflictFileInfoResult result;
    result.fileId = "7";
    result.groupId = "3";
    result.virtualPath = "Reports/Quarterly report.docx";
    result.lastCloudModifer = "Grace Hopper";
    result.cloudVersionTime = QDateTime::currentSecsSinceEpoch() - 3600;
    result.cloudVersionSize = 245'760;
    result.filePath = "/home/ada/Cloud/Reports/Quarterly report.docx";
    result.localModifyTime = QDateTime::currentSecsSinceEpoch() - 60;
    result.localVersionSize = 198'144;
    result.taskId = "41";
    return result;
}

} // namespace

class ConflictShots : public QObject
{
    Q_OBJECT

    test::ScriptedService m_service;
    test::TestCore m_core;
    test::Desk m_desk;

    // Waits up to the helper's limit for \a ready, then 300 ms more so that the picture shows a
    // settled window. A failed check returns from this function alone: the caller goes on to its
    // next picture, and this dialog gets neither a picture nor a close.
    void shoot(KFileConflictDlg* dialog, const QString& name, std::function<bool()> ready)
    {
        dialog->show();
        QVERIFY(test::waitFor(ready));
        QTest::qWait(300);
        test::shot(dialog, name);
        dialog->close();
    }

private slots:
    void initTestCase()
    {
        NarvBoxSkin::instance()->initSkin();
        QVERIFY(m_core.waitUntilConnected());
        m_desk.show();
    }

    void theConflictDialog()
    {
        m_service.on("getConflictFileInfo", [](const cloud::Call& call) { call.reply(facts()); });
        const QMap<QString, QString> cases[] = {{{"isConflict", "true"}}, {{"isAfterSave", "true"}}};
        const QString names[] = {"conflict_versions", "conflict_after_save"};
        for (int i = 0; i < 2; ++i) {
            auto* dialog = new KFileConflictDlg(0, nullptr, {{"handlerResultByCaller", true}});
            dialog->initByArguments(cases[i]);
            shoot(dialog, names[i], [dialog] { return dialog->content() && dialog->content()->isVisible(); });
        }

        // With the call held no answer arrives, so the loading page stays up for as long as the
        // picture needs.
        m_service.hold("getConflictFileInfo");
        auto* loading = new KFileConflictDlg(0, nullptr, {{"handlerResultByCaller", true}});
        shoot(loading, "conflict_loading",
              [loading] { return loading->findChild<KFileConflictContentLoadingWidget*>()->isVisible(); });
        m_service.on("getConflictFileInfo",
                     [](const cloud::Call& call) { call.fail("The local copy of this document is gone."); });
        auto* failed = new KFileConflictDlg(0, nullptr, {{"handlerResultByCaller", true}});
        shoot(failed, "conflict_load_failed", [failed] {
            // findChild gives null until the failure page exists, so the pointer is tested before
            // its visibility on each poll.
            const auto* page = failed->findChild<KFileConflictContentLoadFailedWidget*>();
            return page && page->isVisible();
        });
    }

    void theProgressDialog()
    {
        // The upload is left unanswered, which keeps the dialog at its running step while it is
        // grabbed.
        m_service.hold("uploadFileToCloud");
        KConflictProcessDlg progress(nullptr, false, "other");
        progress.plan = {KConflictProcessDlg::Step_Upload};
        progress.show();
        QVERIFY(QTest::qWaitForWindowExposed(&progress));
        test::shot(&progress, "conflict_progress");
        progress.hide();

        KConflictProcessDlg failed(nullptr, false, "other");
        failed.plan = {KConflictProcessDlg::Step_Backup};
        failed.backupMode = KConflictProcessDlg::Backup_Local;
        // A source that does not exist makes the local backup fail, which brings up the error
        // state without any answer from the service.
        failed.backupSourcePath = "/nonexistent/report.docx";
        failed.show();
        QVERIFY(test::waitFor([&] { return failed.isShowingError(); }));
        QTest::qWait(100);
        test::shot(&failed, "conflict_progress_failed");
    }

    void theRetainDialog()
    {
        KCommonCloudSyncRetainDlg dialog(nullptr, {});
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTest::qWait(300);
        test::shot(&dialog, "cloud_sync_retain");
    }
};

NARVBOX_TEST(ConflictShots)
#include "conflict_shots.moc"
