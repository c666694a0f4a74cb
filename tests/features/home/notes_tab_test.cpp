/*
 * Drives the notes tab and the notes window against a scripted service and a local web server. To
 * load, the tab asks the service to redirect the configured address, and the page host opens the
 * address in the reply. The tests steer this through m_address or another handler, then wait for a
 * state or for the type of the current view. Service, core and server are shared by the tests, so
 * redirect calls are counted from a number taken within each test, and a changed setting has to be
 * put back.
 */
#include "cloudclient/drel_util.h"
#include "core/network_state_monitor.h"
#include "features/home/notes/note_file_dlg.h"
#include "features/home/notes/note_file_pages.h"
#include "features/home/notes/note_file_web_view_widget.h"
#include "platform/os/named_lock.h"
#include "platform/runtime/product.h"
#include "platform/ui/skin/skin.h"
#include "platform/web/container.h"
#include "platform/web/page_host.h"
#include "support/base/runner.h"
#include "support/client/usage_events.h"
#include "support/core/test_core.h"
#include "support/scripted/scripted_service.h"
#include "support/web/local_page.h"
#include "support/web/web_server.h"
#include "uikit/dialogs/common_dialog_head.h"
#include "uikit/dialogs/window_geometry.h"
#include "uikit/draw/draw_helper.h"

#include <QAbstractButton>
#include <QLabel>
#include <QScopeGuard>

#include <algorithm>
#include <vector>

using State = PageHost::State;

namespace {

/// Calls of the notes page's object.
const QString kNotes = "bridge.nativeObject('narvbox_notefile')";

// A visible tab with access to the page in it. Its waits end as soon as their condition holds, so
// one that holds already returns at once.
struct NotesTab
{
    NotesTab()
    {
        widget.resize(800, 600);
        widget.show();
    }

    bool reaches(State state) const
    {
        return test::waitFor([&] { return widget.pageHost()->state() == state; });
    }
    template <typename Page>
    bool shows() const
    {
        return test::waitFor([&] { return qobject_cast<Page*>(widget.pageHost()->currentView()); });
    }
    void click()
    {
        // Takes the first button found in the current view, so a test must first wait until the
        // error or sign-in page is there.
        auto* button = widget.pageHost()->currentView()->findChild<QAbstractButton*>();
        QVERIFY(button);
        button->click();
    }

    KNarvBoxNoteFileWebViewWidget widget;
    test::LocalPage page{&widget};
};

/// The texts of the labels that the person can see, from the top.
QStringList visibleTexts(const QWidget& widget)
{
    std::vector<const QLabel*> labels;
    for (const QLabel* label : widget.findChildren<QLabel*>()) {
        // A label inside a hidden parent counts as hidden too, so the texts of views that are not
        // showing are left out.
        if (label->isVisible() && !label->text().isEmpty())
            labels.push_back(label);
    }
    // Children are found in the order of the object tree, which need not be that of the screen, so
    // the labels are sorted by how far down their top edge is.
    std::ranges::sort(labels, {}, [](const QLabel* label) { return label->mapToGlobal(QPoint()).y(); });
    QStringList texts;
    for (const QLabel* label : labels)
        texts << label->text();
    return texts;
}

} // namespace

class NotesTabTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        PyraLiteUi::KDrawHelper::setCurrentSkin(static_cast<KSkin*>(KLiteSkin::current()));
        qzr::configs::overrideValue("Domains/note", m_server.url("/notes"));
        PyraLiteUi::KDrelUtil::instance()->init();
        QVERIFY(m_core.waitUntilConnected());
        QVERIFY(test::waitFor([&] { return m_core.cloudSvr()->isLogined(); }));
    }

    // Qt Test calls this before each test, which undoes an address or a redirect handler that an
    // earlier one has changed.
    void init()
    {
        m_address = m_server.url("/index.html");
        // m_address is read at the time of the call, so a test changes the answer by assigning it,
        // without a new handler.
        m_service.on("redirect", [this](const cloud::Call& call) { call.reply({{"url", m_address}}); });
    }

    void theSignedInPageLoadsOnceAndIsThenOnlyToldToRefresh()
    {
        NotesTab tab;
        const int redirects = m_service.calls("redirect").size();
        tab.widget.onRefreshBtnClicked();
        QVERIFY(tab.reaches(State::Shown));
        QCOMPARE(m_service.calls("redirect").size(), redirects + 1);
        QCOMPARE(m_service.calls("redirect").last().texts(), QStringList(m_server.url("/notes/?ch=narvbox")));

        QCOMPARE(tab.page.evaluate(kNotes
                                   + ".call('narvbox_notefile.getNARVClientConfig')"
                                     ".then((answer) => answer.result.autoReload)"),
                 true);
        // A page that has named no function gets no call.
        tab.widget.onRefreshBtnClicked();
        // The counter is set to 0 and the function named in one go. The answer 0 shows that the
        // refresh just before is not kept and delivered once there is a function.
        QCOMPARE(tab.page.evaluate("(window.refreshes = 0, bridge.on('reloadNotes', () => ++window.refreshes), "
                                   + kNotes
                                   + ".call('narvbox_notefile.setReloadDataCallback',"
                                     "  {callbackName: 'reloadNotes'}).then(() => window.refreshes))"),
                 0);
        tab.widget.onRefreshBtnClicked();
        QVERIFY(tab.page.waitUntil("window.refreshes === 1"));
        // Two more refreshes have come since the load, and the count still stands at that one
        // redirect: a shown page is told to refresh, not loaded again.
        QCOMPARE(m_service.calls("redirect").size(), redirects + 1);
        QCOMPARE(tab.widget.pageHost()->state(), State::Shown);
    }

    void aFailedRedirectShowsTheErrorPageWhoseRefreshLoadsAgain()
    {
        NotesTab tab;
        m_service.on("redirect", [](const cloud::Call& call) { call.fail("The site could not be reached."); });
        tab.widget.onRefreshBtnClicked();
        QVERIFY(tab.shows<NarvBoxNoteFileNetErrorWidget>());

        // Puts back the handler that answers with m_address, as the failing one would otherwise
        // meet the click too.
        init();
        tab.click();
        QVERIFY(tab.reaches(State::Shown));
    }

    void aPageThatFailsToLoadIsLoadedAnewByRefresh()
    {
        NotesTab tab;
        // The redirect is answered here, but the address it gives cannot be loaded, unlike in the
        // test above, where the redirect itself fails.
        m_address = "http://127.0.0.1:1/notes";
        tab.widget.onRefreshBtnClicked();
        QVERIFY(tab.shows<NarvBoxNoteFileNetErrorWidget>());
        const int redirects = m_service.calls("redirect").size();

        m_address = m_server.url("/index.html");
        tab.click();
        QVERIFY(tab.reaches(State::Shown));
        QCOMPARE(m_service.calls("redirect").size(), redirects + 1);
    }

    void theErrorPageShowsOnlyWhileTheServiceIsOffline()
    {
        NotesTab tab;
        tab.widget.onRefreshBtnClicked();
        QVERIFY(tab.reaches(State::Shown));
        {
            // Holding this lock is how the test plays an offline service. The monitor is told to
            // look at once, and the end of the block releases the lock.
            os::NamedLock offline("__#_DREL_NET_WORK_OFFLINE_KEY_#__");
            QCOMPARE(offline.tryAcquire(), os::NamedLock::Result::Acquired);
            QVERIFY(KNetworkStateMonitor::instance()->refresh());
            QVERIFY(tab.shows<NarvBoxNoteFileNetErrorWidget>());
        }
        tab.click();
        QVERIFY(tab.reaches(State::Shown));
        // Lets the monitor look again with the lock released; that must leave the page loaded by
        // the click as it is.
        QVERIFY(KNetworkStateMonitor::instance()->refresh());
        QCOMPARE(tab.widget.pageHost()->state(), State::Shown);
    }

    void signingOutInvitesToSignInAndSigningInLoadsThePageAgain()
    {
        NotesTab tab;
        tab.widget.onRefreshBtnClicked();
        QVERIFY(tab.reaches(State::Shown));

        KDrelIpcLoginCache signedOut;
        m_service.setLogin(signedOut);
        QVERIFY(tab.shows<NarvBoxNoteFileGuideLoginWidget>());
        tab.widget.onRefreshBtnClicked();
        QVERIFY(tab.shows<NarvBoxNoteFileGuideLoginWidget>());
        // The reply has no values and signs nobody in. The click is checked by the request it
        // sends, and the new login is set further down.
        m_service.replyTo("login");
        tab.click();
        QVERIFY(test::waitFor([&] { return !m_service.calls("login").isEmpty(); }));

        const int redirects = m_service.calls("redirect").size();
        m_service.setLogin(test::ScriptedService::signedInUser());
        QVERIFY(tab.reaches(State::Shown));
        QCOMPARE(m_service.calls("redirect").size(), redirects + 1);
    }

    void aCrashedPageIsReloadedFourTimes()
    {
        NotesTab tab;
        tab.widget.onRefreshBtnClicked();
        QVERIFY(tab.reaches(State::Shown));
        const int redirects = m_service.calls("redirect").size();
        // With N redirects before, crash 1 leads to N + 1 and crash 4 to N + 4, each ending in a
        // shown page. The fifth crash gives the error page, and the count stays at N + 4.
        for (int crash = 1; crash <= 4; ++crash) {
            QVERIFY(tab.page.crash());
            QVERIFY(tab.reaches(State::Shown));
            QCOMPARE(m_service.calls("redirect").size(), redirects + crash);
        }
        QVERIFY(tab.page.crash());
        QVERIFY(tab.shows<NarvBoxNoteFileNetErrorWidget>());
        QCOMPARE(m_service.calls("redirect").size(), redirects + 4);
    }

    void whereNoNotesSiteIsConfiguredItSaysThatNotesNeedAnOnlineAccount()
    {
        qzr::configs::overrideValue("Domains/note", "");
        // Runs on every way out, also when a check returns early, as the other tests need the
        // site's address.
        const auto restore = qScopeGuard([&] { qzr::configs::overrideValue("Domains/note", m_server.url("/notes")); });
        NotesTab tab;
        const int redirects = m_service.calls("redirect").size();
        // Signed in, then signed out and in again: no sign-in and no other try brings the notes.
        tab.widget.onRefreshBtnClicked();
        QCOMPARE(visibleTexts(tab.widget),
                 QStringList({"This needs an online account.", "Narvbox is using a local account on this computer."}));
        m_service.setLogin(KDrelIpcLoginCache());
        // Without this wait, the one for the new login could pass at once on the old one, and the
        // signed-out state might go unseen.
        QVERIFY(test::waitFor([&] { return !m_core.cloudSvr()->isLogined(); }));
        tab.widget.onRefreshBtnClicked();
        m_service.setLogin(test::ScriptedService::signedInUser());
        QVERIFY(test::waitFor([&] { return m_core.cloudSvr()->isLogined(); }));
        QCOMPARE(visibleTexts(tab.widget).value(0), "This needs an online account.");
        QVERIFY(std::ranges::none_of(tab.widget.findChildren<QAbstractButton*>(),
                                     [](const QAbstractButton* button) { return button->isVisible(); }));
        QCOMPARE(m_service.calls("redirect").size(), redirects);
    }

    void theNotesWindowKeepsItsContentAndRefreshesItAtEveryShow()
    {
        const test::UsageEvents usage;
        KNoteFileDlg dialog;
        dialog.showDlg();
        KNarvBoxNoteFileWebViewWidget* content = dialog.content();
        QVERIFY(content && content->isVisible());
        QVERIFY(test::waitFor([&] { return content->pageHost()->state() == State::Shown; }));
        // Taken after the first load, so the second show must add no redirect: the same content is
        // kept and its page stays loaded.
        const int redirects = m_service.calls("redirect").size();
        dialog.hide();
        dialog.showDlg();
        QCOMPARE(dialog.content(), content);
        QCOMPARE(dialog.windowTitle(), "Narvbox – Notes");
        QCOMPARE(m_service.calls("redirect").size(), redirects);
        QCOMPARE(content->pageHost()->state(), State::Shown);

        // The window's kind: its head, its name in usage events and where its geometry is kept.
        QCOMPARE(dialog.headWidget()->title(), "Narvbox – Notes");
        QCOMPARE(usage.last("narvbox_app_show").value("appname"), "narvnote");
        dialog.close();
        QVERIFY(narvbox::loadWindowGeometry("Narv Note", {}));
    }

private:
    test::ScriptedService m_service;
    test::TestCore m_core;
    test::WebServer m_server;
    QString m_address;
};

NARVBOX_TEST(NotesTabTest)
#include "notes_tab_test.moc"
