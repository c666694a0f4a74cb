/*
 * Follows a web dialog's page through loading, showing, crashing and failing. Each test makes a
 * Dialog, calls init and then showWindow, and attaches spies to the page host or the container
 * before it waits. States are reached asynchronously, so they are polled for, and short fixed
 * waits give an unwanted further change time to appear.
 */
#include "platform/web/container.h"
#include "platform/web/error_view.h"
#include "support/base/runner.h"
#include "support/web/local_page.h"
#include "support/web/probe_page.h"
#include "web/dialogs/common_web_dialog.h"

#include <QPointer>
#include <QSignalSpy>

using State = PageHost::State;

namespace {

struct Dialog
{
    Dialog()
        : dialog(new NarvBoxCommonWebDialog(nullptr, 780, 500, false, false))
    {
    }
    // The QPointer is null if the dialog has already been deleted, and deleting null does nothing.
    ~Dialog() { delete dialog; }

    bool reaches(State state) const
    {
        // The host is checked for null first, so the polling also works while the dialog has none.
        return test::waitFor([&] { return dialog->pageHost() && dialog->pageHost()->state() == state; });
    }

    QPointer<NarvBoxCommonWebDialog> dialog;
    test::LocalPage page{dialog};
};

} // namespace

class CommonWebDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void thePageIsShownWhenItSaysItIsReady()
    {
        Dialog d;
        d.dialog->init(test::probePage(), {{"from", "banner"}}, "recommend");
        d.dialog->showWindow();
        const QSignalSpy loaded(d.dialog->pageHost(), &PageHost::loaded);
        QVERIFY(test::waitFor([&] { return !loaded.isEmpty(); }));
        // Having loaded is not enough: the state must still be Loading until the page itself calls
        // notifyWebPageInitialed.
        QTest::qWait(100);
        QCOMPARE(d.dialog->pageHost()->state(), State::Loading);

        QCOMPARE(d.page.evaluate("location.search"), "?from=banner");
        QCOMPARE(d.page.evaluate("bridge.call('notifyWebPageInitialed').then(() => 'told')"), "told");
        QVERIFY(d.reaches(State::Shown));
        QCOMPARE(d.dialog->pageHost()->currentView(), d.dialog->container()->getWebView());
    }

    void aCrashedPageIsRefreshedFourTimes()
    {
        Dialog d;
        d.dialog->init(test::probePage(), {}, "recommend");
        d.dialog->showWindow();
        const QSignalSpy loaded(d.dialog->pageHost(), &PageHost::loaded);
        const QSignalSpy gaveUp(d.dialog->pageHost(), &PageHost::gaveUp);
        // Five rounds, 0 to 4: the first load and four refreshes, each ended by a crash. The fifth
        // crash brings no load but the Failed state, so loaded stays at 5.
        for (int refresh = 0; refresh <= 4; ++refresh) {
            QVERIFY(test::waitFor([&] { return loaded.size() == refresh + 1; }));
            QVERIFY(d.page.crash());
        }
        QVERIFY(d.reaches(State::Failed));
        QCOMPARE(gaveUp.size(), 1);
        QTest::qWait(300);
        QCOMPARE(loaded.size(), 5);
    }

    void aPageThatDoesNotLoadLeavesTheErrorViewAlone()
    {
        Dialog d;
        d.dialog->init(test::probePage() + ".absent", {}, "recommend");
        d.dialog->showWindow();
        const QSignalSpy finished(d.dialog->container(), &KxWebViewContainer::loadFinished);
        QVERIFY(d.reaches(State::Failed));
        // A second load would have finished by now and raised the count above 1.
        QTest::qWait(300);
        QCOMPARE(finished.size(), 1);
        QVERIFY(qobject_cast<KxWebErrorView*>(d.dialog->pageHost()->currentView()));
    }
};

NARVBOX_TEST(CommonWebDialogTest)
#include "common_web_dialog_test.moc"
