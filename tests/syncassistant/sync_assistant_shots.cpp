#include "assistant_fixture.h"
#include "support/base/scaled_shots.h"
#include "syncassistant/load_pages.h"

class SyncAssistantShots : public QObject
{
    Q_OBJECT

private slots:
    void compactWindow()
    {
        AssistantFixture f;
        f.open();
        QVERIFY(f.page.waitFor(".list-row text=Budget.xlsx"));
        QVERIFY(f.page.waitForPaint());
        test::scaledShot(f.window.grab(), "syncassistant-list");

        // The skeleton stands in while the page loads, and the error page when it does not.
        f.assistant->pageHost()->showLoading();
        QTest::qWait(100);
        test::scaledShot(f.window.grab(), "syncassistant-loading");
        // The first failure is tried again by itself; the second one stays.
        f.assistant->pageHost()->showError();
        QTRY_COMPARE(f.assistant->pageHost()->state(), PageHost::State::Shown);
        f.assistant->pageHost()->showError();
        QTRY_VERIFY(f.assistant->errorPage() && f.assistant->errorPage()->isVisible());
        test::scaledShot(f.window.grab(), "syncassistant-error");
    }
};

NARVBOX_TEST(SyncAssistantShots)
#include "sync_assistant_shots.moc"
