#include "platform/web/browser_state.h"
#include "support/base/files.h"
#include "support/base/runner.h"
#include "support/base/shots.h"
#include "support/web/local_page.h"
#include "tests/platform/web/web_dialog.h"

class WebWindowShots : public QObject
{
    Q_OBJECT

private slots:
    void states()
    {
        WebDialog dialog(test::homePath("page.html"));
        test::shot(&dialog, "web-loading");
        QVERIFY(test::waitFor([&] { return dialog.pageHost()->state() == PageHost::State::Failed; }));
        test::shot(&dialog, "web-error");

        test::writeFile("page.html", "<body style='font: 13px Inter; margin: 48px'><h2>A remote page</h2>Its text.");
        dialog.pageHost()->reload();
        QVERIFY(test::waitFor([&] { return dialog.pageHost()->state() == PageHost::State::Shown; }));
        QVERIFY(test::LocalPage(&dialog).waitForPaint());
        test::shot(&dialog, "web-dialog");
    }

    void missingEngine()
    {
        KCefLoadingProgressDlg dialog;
        dialog.show();
        test::shot(&dialog, "web-missing-engine");
    }
};

NARVBOX_TEST(WebWindowShots)
#include "web_window_shots.moc"
