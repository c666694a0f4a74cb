/*
 * Takes pictures of the history dialog with real versions, of its loading and error pages on a
 * bare frame, and of the restore and guide dialogs filled with sample arguments. Only the first
 * needs a file in the cloud; the others are grabbed as soon as they are shown.
 */
#include "features/history/guide_dialog.h"
#include "features/history/history_dialog.h"
#include "features/history/history_state_pages.h"
#include "features/history/restore_dialog.h"
#include "platform/ui/lite_style.h"
#include "support/base/shots.h"
#include "support/cloud/cloud.h"
#include "support/core/test_core.h"
#include "support/web/local_page.h"
#include "uikit/skin/narvbox_skin.h"

#include <QPointer>

/// The pictures of the history dialog and its small dialogs.
class HistoryShots : public QObject
{
    Q_OBJECT

    test::TestCore m_core;
    test::Cloud m_cloud{m_core.cloudSvr()};

private slots:
    void initTestCase()
    {
        NarvBoxSkin::instance()->initSkin();
        QVERIFY(m_core.waitUntilConnected());
    }

    // Once at the end is enough, since a single test uploads anything.
    void cleanupTestCase() { m_cloud.reset(); }

    void theDialogWithItsVersions()
    {
        narv::drel::CloudItem file;
        for (const char* contents : {"one", "two", "three"})
            file = m_cloud.upload("Quarterly report.txt", contents);
        QPointer<KHistoryDialog> dialog = new KHistoryDialog(0, nullptr, {});
        dialog->initByArguments({{"fileId", QString::fromStdString(file.id)},
                                 {"groupId", QString::fromStdString(file.groupId)},
                                 {"fileName", QString::fromStdString(file.name)}});
        dialog->show();
        test::LocalPage page(dialog);
        QVERIFY(page.waitFor("[role=row] text=Version 3"));
        // Clicks a row other than the current version, so that the picture shows both kinds.
        QVERIFY(page.click("[role=row] text=Version 1"));
        // The rows can be in the page before they are drawn, and grabbing then would give an
        // outdated picture.
        QVERIFY(page.waitForPaint());
        test::shot(dialog->grab(), "history-versions");
        delete dialog;
    }

    void theStatePages()
    {
        QWidget frame;
        // The size of the dialog's page, as the dialog scales it.
        frame.resize(px(820, 560));
        auto* loading = new KHistoryDialogLoadingWidget(&frame);
        loading->setContentsMargins(px(16, 10, 16, 0));
        loading->resize(frame.size());
        frame.show();
        test::shot(frame.grab(), "history-loading");
        // Both pages are children of the same frame, so the first has to go before the second is
        // pictured.
        delete loading;
        auto* error = new KHistoryDialogErrorWidget(&frame);
        error->resize(frame.size());
        // A child added to a frame that is already visible stays hidden until it is shown itself.
        // The loading page was there before the frame and came up with it.
        error->show();
        test::shot(frame.grab(), "history-error");
    }

    void theRestoreAndGuideDialogs()
    {
        KRecoverHistoryVersionDlg restore(0, nullptr, {});
        // No file is named, as the restore is never started and the picture needs only the
        // sentence.
        restore.initByArguments({{"userName", "Ada"}, {"modifyTime", "12 March 14:02"}, {"historyId", "2"}});
        restore.show();
        test::shot(restore.grab(), "history-restore");

        NarvBoxHistoryVersionGuideDlg guide(0, nullptr, {});
        guide.initByArguments({{"type", "1"}, {"limitFreeConfig", "30"}});
        guide.show();
        test::shot(guide.grab(), "history-guide");
    }
};

NARVBOX_TEST(HistoryShots)
#include "history_shots.moc"
