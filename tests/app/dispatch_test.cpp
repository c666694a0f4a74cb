/*
 * Sends command lines through the dispatcher on a test core and reads their effects from the
 * routers, settings, signals and service calls. The core, the routers and the service live on
 * between tests, so the order matters: the cloud-tab test signs out and makes the main window, and
 * the tests after it depend on both.
 */
#include "app/command_dispatch.h"
#include "cloudclient/drel_util.h"
#include "core/helpers/preferences.h"
#include "core/settings/main_window.h"
#include "routers/file_transfer_router.h"
#include "routers/message_router.h"
#include "routers/radar_router.h"
#include "support/base/runner.h"
#include "support/core/test_core.h"
#include "support/scripted/scripted_service.h"

#include <QSignalSpy>

class DispatchTest : public QObject
{
    Q_OBJECT

    test::ScriptedService m_service;
    // Optional so that it can be built in initTestCase(), after the service has been given its
    // reply to "login".
    std::optional<test::TestCore> m_core;

    CommandDispatch::Outcome dispatch(const QString& command, bool firstStart = false)
    {
        // A fresh dispatcher for each command, so anything remembered between commands lives in
        // the core, the routers or the settings.
        return CommandDispatch(*m_core, command, firstStart).run();
    }

    void signOut()
    {
        // The client notices the sign-out later; a command sent before that would still find the
        // user signed in.
        m_service.setLogin({});
        QVERIFY(test::waitFor([] { return !PyraLiteUi::KDrelUtil::instance()->isLogined(); }));
    }

    /// The sign-in prompts that the service was asked for so far.
    qsizetype prompts() const { return m_service.calls("login").size(); }

private slots:
    void initTestCase()
    {
        m_service.replyTo("login");
        m_core.emplace();
        QVERIFY(m_core->waitUntilConnected());
        PyraLiteUi::KDrelUtil::instance()->init();
    }

    void theTransferPageLearnsWhereItWasOpenedFrom()
    {
        // Covers both ways of writing a parameter, "/from=" and "-from:", and values in any case:
        // "TRAY" becomes "traystatus". A source without a name of its own, or none at all, becomes
        // "other".
        const std::pair<const char*, const char*> cases[] = {
            {"/from=TRAY", "traystatus"},
            {"-from:trayminimenu", "trayminimenu"},
            {"/from=cloudfildsync", "cloudFildSync"},
            {"/from=desktop", "other"},
            {"/tab=FileTransfer", "other"},
        };
        for (const auto& [command, source] : cases) {
            dispatch(command);
            QCOMPARE(NarvBoxFileTransferRouter::instance()->sourceFrom(), source);
        }
    }

    void theFirstCommandNamesTheStartTab()
    {
        dispatch("/tab=FileRadar", true);
        QCOMPARE(NarvBoxMessageRouter::instance()->startTab(), Tab::FileRadar);
        // Not a first start, so the start tab stays as it was.
        dispatch("/tab=MsgChannel");
        QCOMPARE(NarvBoxMessageRouter::instance()->startTab(), Tab::FileRadar);
        // An unknown tab on a first start clears the start tab instead of keeping the old one.
        dispatch("/tab=nonsense", true);
        QCOMPARE(NarvBoxMessageRouter::instance()->startTab(), Tab::None);
    }

    void showSourcesAreRemembered()
    {
        dispatch("/tab=RecentFile /from=Desktop");
        QCOMPARE(narvbox::settings::showSrc.value(), "shortcuticon");
        dispatch("/from=kstartpage");
        QCOMPARE(narvbox::NarvBoxHelper::readShowMsgChannelSrc(), "kstartpage_narvbox_notice");
        // Also puts the channel's source back to its default, so "kstartpage" does not stick to a
        // later command.
        dispatch("/from=tray");
        QCOMPARE(narvbox::settings::showSrc.value(), "tray");
        // Where nobody has said otherwise, the channel was opened from Narvbox's notice.
        QCOMPARE(narvbox::NarvBoxHelper::readShowMsgChannelSrc(), "narvbox_notice");
    }

    void theRadarFollowsOnlyATabCommand()
    {
        NarvBoxRadarRouter* radar = NarvBoxRadarRouter::instance();
        QSignalSpy backup(radar, &NarvBoxRadarRouter::sigNotifyBackupSource);
        // Without a tab the radar parameters are ignored, and the genre is still 0 because no
        // earlier test has set one.
        dispatch("/radarid=2 /page=list /from=x");
        QCOMPARE(radar->selectedGenre(), 0);

        dispatch("/tab=FileRadar /radarid=2 /page=list /from=x /action=NotifyBackup");
        QCOMPARE(radar->selectedGenre(), 2);
        QCOMPARE(radar->page(), "list");
        QCOMPARE(radar->from(), "x");
        QCOMPARE(backup.size(), 1);
    }

    void messagesAndGroupsAreSelected()
    {
        NarvBoxMessageRouter* router = NarvBoxMessageRouter::instance();
        QSignalSpy items(router, &NarvBoxMessageRouter::sigSelectMsgChannelItem);
        QSignalSpy groups(router, &NarvBoxMessageRouter::sigBrowserGroupIdChanged);
        QSignalSpy recent(router, &NarvBoxMessageRouter::sigNavigateRecentTab);

        dispatch("/tab=MsgChannel /category=7 /msgid=m1 /from=tray /groupid=g1");
        // The signal carries category, message id and source in this order, whatever their order
        // in the command.
        QCOMPARE(items.value(0), (QVariantList{"7", "m1", "tray"}));
        QCOMPARE(groups.value(0), QVariantList{"g1"});
        // Without the tab neither the message nor the group is selected, so both counts stay at
        // one.
        dispatch("/category=7 /groupid=g2");
        // The two spellings of the tab together yield one navigation.
        dispatch("/tab=RecentFile /id=3");
        dispatch("/tab=recentfile /id=3");
        QCOMPARE(items.size(), 1);
        QCOMPARE(groups.size(), 1);
        QCOMPARE(recent.size(), 1);
    }

    void aTransferErrorIsShown()
    {
        QSignalSpy errors(NarvBoxFileTransferRouter::instance(), &NarvBoxFileTransferRouter::sigShowTransferError);
        dispatch("/tab=FileTransfer /trayState=ERROR");
        // This command has the wrong tab and the next another state, so three commands yield one
        // signal.
        dispatch("/tab=RecentFile /trayState=error");
        dispatch("/tab=FileTransfer /trayState=busy");
        QCOMPARE(errors.size(), 1);
    }

    void cloudTabsAskForASignInWhileTheWindowIsThere()
    {
        signOut();
        dispatch("/tab=FileRadar");
        // There is no main window yet, and so no prompt.
        QCOMPARE(prompts(), 0);

        m_core->makeMainWindow();
        dispatch("/tab=FileRadar");
        QVERIFY(test::waitFor([&] { return prompts() == 1; }));
        // These three commands together have to bring the count from one to two.
        dispatch("/tab=FileRadar /radarid=3 /from=x_public_navgation");
        dispatch("/tab=RecentFile");
        dispatch("/tab=DesktopSync");
        QVERIFY(test::waitFor([&] { return prompts() == 2; }));
    }

    void theSharedFoldersWaitForTheSignIn()
    {
        QVERIFY(!PyraLiteUi::KDrelUtil::instance()->isLogined());
        // Earlier tests have already caused prompts, so the new one is counted from here.
        const qsizetype before = prompts();
        dispatch("/options=showNarvBox|ShareFolder|sharefolder|settings");
        QVERIFY(m_core->isShareFolderPending());
        // The exact entry "sharefolder" triggers the request and is taken out. The other options
        // keep their order, including "ShareFolder", which differs in case.
        QCOMPARE(m_core->pendingShareFolderParams(), (QStringList{"showNarvBox", "ShareFolder", "settings"}));
        QVERIFY(test::waitFor([&] { return prompts() == before + 1; }));
    }

    void anExitDoesNothingElseButTheSceneSwitch()
    {
        // Clears the request left by the previous test, so that a flag found below could only come
        // from the exit command.
        m_core->setShareFolderPending(false);
        QSignalSpy scene(m_core->mainWindow(), &NarvBoxMainWindowBase::sigSwitchSceneModel);
        QVERIFY(dispatch("/action=EXIT /options=sharefolder").exitRequested);
        QVERIFY(!m_core->isShareFolderPending());
        QVERIFY(!dispatch("/action=switchSceneModel").exitRequested);
        QCOMPARE(scene.size(), 1);
    }

    void malformedCommandsAreIgnored()
    {
        // Empty values, stray separators, unbalanced quotes, text that is no number, a number
        // beyond 64 bits, non-ASCII text and a very long run of slashes. "exitdlgx" begins like an
        // exit but must not count as one.
        const QStringList commands = {
            "",
            " ",
            "/",
            "-",
            "\"",
            "\"/tab=File Radar",
            "/tab=",
            "/=x",
            "/:",
            "/tab==FileRadar",
            "/options=||",
            "/options=|sharefolder",
            "/radarid=x /tab=FileRadar",
            "/radarid=99999999999999999999 /tab=FileRadar",
            "/action=",
            "/action=exitdlgx",
            "?=?=",
            "/tab=云 /from=云",
            QString(5000, '/'),
            "/tab=\\\"\\\\\"",
        };
        // The commands pass if each one returns and none asks for an exit; other effects are not
        // checked.
        for (const QString& command : commands)
            QVERIFY(!dispatch(command).exitRequested);
    }
};

NARVBOX_TEST(DispatchTest)
#include "dispatch_test.moc"
