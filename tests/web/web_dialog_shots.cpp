/*
 * Takes one NarvBoxCommonWebDialog through a load that fails and then one that succeeds, with a
 * picture of the loading, error and shown states. The second init on the same dialog has to bring
 * it back from the failure. Progress is read from the page host, and the page itself is driven by
 * script.
 */
#include "platform/ui/lite_style.h"
#include "support/base/files.h"
#include "support/base/runner.h"
#include "support/base/shots.h"
#include "support/web/local_page.h"
#include "support/web/probe_page.h"
#include "web/dialogs/common_web_dialog.h"

#include <QSignalSpy>

using State = PageHost::State;

class WebDialogShots : public QObject
{
    Q_OBJECT

private slots:
    void commonWebDialog()
    {
        NarvBoxCommonWebDialog dialog(nullptr, px(780), px(500), false, false);
        const auto reaches = [&](State state) {
            return test::waitFor([&] { return dialog.pageHost()->state() == state; });
        };
        dialog.init(test::homePath("absent.html"), {}, "recommend");
        dialog.showWindow();
        test::shot(&dialog, "gallery-narvbox-web-dialog-loading");
        QVERIFY(reaches(State::Failed));
        test::shot(&dialog, "gallery-narvbox-web-dialog-error");

        // Waits for the loaded signal and not for State::Shown, because the page is first given
        // its text and only then reports itself ready through the bridge.
        const QSignalSpy loaded(dialog.pageHost(), &PageHost::loaded);
        dialog.init(test::probePage(), {}, "recommend");
        QVERIFY(test::waitFor([&] { return !loaded.isEmpty(); }));
        test::LocalPage page(&dialog);
        page.evaluate("(document.body.style.cssText = 'font: 13px Inter; margin: 48px',"
                      "document.body.textContent = 'Gallery: a sample recommendation')");
        page.evaluate("bridge.call('notifyWebPageInitialed')");
        QVERIFY(reaches(State::Shown));
        QCOMPARE(page.text(), "Gallery: a sample recommendation");
        // Text can be in the document before it is on the screen.
        QVERIFY(page.waitForPaint());
        test::shot(&dialog, "gallery-narvbox-web-dialog");
    }
};

NARVBOX_TEST(WebDialogShots)
#include "web_dialog_shots.moc"
