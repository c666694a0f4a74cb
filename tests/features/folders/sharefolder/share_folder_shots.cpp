/*
 * Takes pictures of the shared-folder window in its waiting and error views, and again at scale
 * two.
 */
#include "features/folders/sharefolder/share_folder_widget.h"
#include "platform/web/page_host.h"
#include "share_folder_fixture.h"
#include "support/base/scaled_shots.h"

class ShareFolderShots : public QObject
{
    Q_OBJECT

private slots:
    void waitingAndFailed()
    {
        SharePage scene;
        QPointer<ShareFolderWidget> window;
        ShareFolderWidget::open(window, true, {});
        QVERIFY(QTest::qWaitForWindowExposed(window));
        PageHost* host = window->pageHost();
        // Loading has to end first, or its outcome could replace the view that is put up next.
        QVERIFY(test::waitFor([&] { return host->state() != PageHost::State::Loading; }));

        host->showLoading();
        QTest::qWait(100);
        test::scaledShot(window->grab(), "sharefolder-waiting");

        host->showError();
        // The window starts out disabled, so the picture waits until it takes input.
        QVERIFY(test::waitFor([&] { return window->isEnabled(); }));
        QTest::qWait(100);
        test::scaledShot(window->grab(), "sharefolder-error");
        delete window;
    }

    void atScaleTwo() { QVERIFY(test::shootAtScaleTwo("share_folder_shots")); }
};

NARVBOX_TEST(ShareFolderShots)
#include "share_folder_shots.moc"
