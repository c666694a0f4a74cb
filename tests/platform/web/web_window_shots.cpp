/*
 * Takes pictures of one web dialog as it goes from loading through failure to a shown page, and
 * then of the dialog for a missing engine.
 */
#include "platform/web/browser_state.h"
#include "support/base/files.h"
#include "support/base/runner.h"
#include "support/base/shots.h"
#include "support/web/local_page.h"
#include "tests/platform/web/web_dialog.h"

/// A gallery of the widget kit's web window: the page is a sample, and the pictures' names say so.
class WebWindowShots : public QObject
{
    Q_OBJECT

private slots:
    void states()
    {
        // The file does not exist yet, which makes the first load fail. It is written only after
        // the picture of the error, and reload() then finds it.
        WebDialog dialog(test::homePath("page.html"));
        test::shot(&dialog, "gallery-web-loading");
        QVERIFY(test::waitFor([&] { return dialog.pageHost()->state() == PageHost::State::Failed; }));
        test::shot(&dialog, "gallery-web-error");

        test::writeFile(
            "page.html",
            "<body style='font: 13px Inter; margin: 48px'><h2>Gallery: a sample page</h2>It stands in for a remote "
            "page, to show the window around it.");
        dialog.pageHost()->reload();
        QVERIFY(test::waitFor([&] { return dialog.pageHost()->state() == PageHost::State::Shown; }));
        // The state can change before the page's pixels are there, so the picture waits for the
        // paint.
        QVERIFY(test::LocalPage(&dialog).waitForPaint());
        test::shot(&dialog, "gallery-web-dialog");
    }

    void missingEngine()
    {
        KCefLoadingProgressDlg dialog;
        dialog.show();
        test::shot(&dialog, "gallery-web-missing-engine");
    }
};

NARVBOX_TEST(WebWindowShots)
#include "web_window_shots.moc"
