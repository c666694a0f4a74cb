/*
 * Drives the cache locator dialog through its own page: tests click or press keys there, and the
 * result is read from the dialog, the fake launcher, the scripted service or the usage events.
 * Each test makes a Guide, which opens the dialog through the shared pointer current and deletes
 * it at the end, so the next test starts with none. The signed-in client is shared by the whole
 * class, so a test that signs out has to sign in again. Dialog and page work asynchronously, which
 * is why most checks wait for a condition instead of reading it once.
 */
#include "features/settings/cache_locator_dialog.h"
#include "features/settings/cache_locator_handler.h"
#include "features/settings/cache_locator_page.h"
#include "platform/os/named_lock.h"
#include "support/base/display.h"
#include "support/base/files.h"
#include "support/base/runner.h"
#include "support/client/client.h"
#include "support/desktop/fake_desktop.h"
#include "support/web/local_page.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Packs a state the way setParams takes it: compact JSON, then base64, which is plain ASCII and so
// survives fromLatin1 unchanged. {"currentState":1} has 18 characters and becomes the 24
// characters eyJjdXJyZW50U3RhdGUiOjF9.
QString stateText(const QJsonObject& state)
{
    return QString::fromLatin1(QJsonDocument(state).toJson(QJsonDocument::Compact).toBase64());
}

/// The one guide that the core knows of.
QPointer<NarvboxCacheLocatorDialog> current;

/// A guide made as the command line makes it, which shows itself once its page is ready.
struct Guide
{
    // openOnce leaves a guide that is already open in place, so this gets a fresh one only because
    // the previous Guide deleted its own. The copy in dialog turns null by itself when the dialog
    // is destroyed.
    Guide()
    {
        NarvboxCacheLocatorDialog::openOnce(current);
        dialog = current;
    }
    // A failed QVERIFY returns from the test, and this still runs then. If the dialog has already
    // closed, the pointer is null and the delete does nothing.
    ~Guide() { delete dialog.data(); }

    // The pointer is tested on each poll because the dialog may be destroyed while this waits.
    [[nodiscard]] bool shows() const
    {
        return test::waitFor([&] { return dialog && dialog->isVisible(); });
    }
    // Waits for the dialog object to be gone; a dialog that is merely hidden does not count as
    // closed.
    [[nodiscard]] bool closes() const
    {
        return test::waitFor([&] { return !dialog; });
    }
    // Nothing signals that a dialog did not close, so the event loop runs for 200 ms to give a
    // close already under way the time to happen.
    [[nodiscard]] bool staysOpen() const
    {
        QTest::qWait(200);
        return dialog && dialog->isVisible();
    }

    QPointer<NarvboxCacheLocatorDialog> dialog;
};

} // namespace

class CacheLocatorTest : public QObject
{
    Q_OBJECT

    test::Client m_client;

private slots:
    void initTestCase()
    {
        // The core gets one function to open the guide and one to find it. Both go through
        // current, so a guide made by the core and one made by a Guide are the same window.
        m_client.core.windows().add(
            CoreWindow::CacheLocator, [](const QVariant&) { NarvboxCacheLocatorDialog::openOnce(current); },
            [] { return current.data(); });
        m_client.signIn();
    }

    void showsItselfWhenItsPageIsReadyWithThePlaceOfTheCloudDrive()
    {
        Guide guide;
        // Has to come before anything that runs the event loop, since the page could become ready
        // there and show the dialog.
        QVERIFY(!guide.dialog->isVisible());
        QPointer<NarvboxCacheLocatorDialog> kept = guide.dialog;
        NarvboxCacheLocatorDialog::openOnce(kept);
        QCOMPARE(kept, guide.dialog);

        QVERIFY(guide.shows());
        // Its page draws its title bar, so the window manager draws none.
        QVERIFY(QTest::qWaitForWindowExposed(guide.dialog));
        // frameGeometry includes the window manager's frame and geometry does not, so they are
        // equal only when there is no frame. The window must be exposed first, because a frame is
        // added when it is mapped.
        QCOMPARE(guide.dialog->frameGeometry(), guide.dialog->geometry());
        test::LocalPage page(guide.dialog);
        QVERIFY(page.waitFor(".place text=" + test::homePath({})));
        // The lock is checked from both sides: by its name in the system, and by asking the dialog
        // whether it is the holder.
        QVERIFY(os::NamedLock::exists(NarvboxCacheLocatorDialog::kGuideLockName));
        QVERIFY(guide.dialog->holdsGuideLock());

        QVERIFY(page.click("text=Later"));
        QVERIFY(guide.closes());
        // closes() has seen the dialog destroyed by now, so the lock must have gone with it.
        QVERIFY(!os::NamedLock::exists(NarvboxCacheLocatorDialog::kGuideLockName));
        // contains looks for a key in the event's map, whatever its value.
        QVERIFY(m_client.usage.events("drive_explorer_guidance").last().contains("setLater"));
    }

    void aMoveUnderWayKeepsItOpenAndThePageSaysHowItWent()
    {
        Guide guide;
        QVERIFY(guide.shows());
        test::LocalPage page(guide.dialog);
        QVERIFY(page.waitFor("text=Later"));

        // State 1 is a move under way. Until another valid state arrives, the dialog refuses to
        // close, both by Escape and by onCloseThisDialog.
        guide.dialog->setParams(stateText({{"currentState", 1}}));
        QVERIFY(page.waitFor("text=Moving the cache"));
        QVERIFY(!guide.dialog->isClosable());
        page.press(Qt::Key_Escape);
        guide.dialog->onCloseThisDialog();
        QVERIFY(guide.staysOpen());

        // What is no state changes nothing.
        guide.dialog->setParams("not base64 of json");
        // This one decodes to a valid but empty object, so it covers a missing currentState, where
        // the line before covers text that cannot be decoded. The dialog stays unclosable, which
        // shows that state 1 was kept.
        guide.dialog->setParams(stateText({}));
        QVERIFY(!guide.dialog->isClosable());

        // State 3 is a failed move. The page shows the reason word for word, and the same Escape
        // that was ignored in state 1 now closes the dialog.
        guide.dialog->setParams(stateText({{"currentState", 3}, {"reason", "There is not enough room at /media/x."}}));
        QVERIFY(page.waitFor("text=There is not enough room at /media/x."));
        QVERIFY(page.waitFor("text=stays where it was"));
        QVERIFY(guide.dialog->isClosable());
        page.press(Qt::Key_Escape);
        QVERIFY(guide.closes());
    }

    void aPageThatDoesNotLoadTakesTheHiddenDialogWithIt()
    {
        {
            Guide guide;
            // The signal is emitted by hand before the event loop has run, so the dialog is still
            // hidden. It must be destroyed, not left behind unseen, or openOnce would go on
            // finding it in current and next could not get a working guide.
            emit guide.dialog->webView()->loadFinished(false);
            QVERIFY(guide.closes());
        }
        Guide next;
        QVERIFY(next.shows());
    }

    void switchingThePlaceOpensTheLaunchersLinkForWhoeverIsSignedIn()
    {
        test::FakeLauncher launcher;
        Guide guide;
        QVERIFY(guide.shows());
        test::LocalPage page(guide.dialog);
        QVERIFY(page.click("text=Move the cache elsewhere"));
        // value(0) gives an empty string when there are no arguments, so a missing link fails the
        // next check with a message instead of stopping the program.
        const QString link = launcher.next().value(0);
        // The link carries the id of the signed-in user and the guide's own window id in decimal.
        QVERIFY2(link.startsWith("zykdrel:////type=customcache&userid=1001&parentid="
                                 + QString::number(guide.dialog->winId()) + "&"),
                 qPrintable(link));
        QVERIFY(link.endsWith("#driveguide/"));
        QVERIFY(guide.staysOpen());

        m_client.signOut();
        QVERIFY(page.click("text=Move the cache elsewhere"));
        QVERIFY(page.waitFor("text=Sign in first"));
        const auto switches = m_client.usage.events("drive_explorer_guidance");
        // Both clicks are counted, the one made while signed out too, but only the first starts
        // the launcher: two events, one start.
        QCOMPARE(
            std::ranges::count_if(switches, [](const QVariantMap& event) { return event.contains("chanceLocation"); }),
            2);
        QCOMPARE(launcher.starts().size(), 1);
        // The next tests share this client and expect it to be signed in.
        m_client.signIn();
    }

    void addsASyncFolderWithTheLauncherAndNothingElse()
    {
        test::FakeLauncher launcher;
        Guide guide;
        QVERIFY(guide.shows());
        test::LocalPage page(guide.dialog);
        QVERIFY(page.click("text=Sync a folder of this computer"));
        QCOMPARE(launcher.next(), NarvboxCacheLocatorHandler::kDefaultAddSyncFolderCommand);
        QVERIFY(guide.closes());

        // An empty list means that the text is refused. Quotes decide how many arguments follow
        // the command: "a b; rm -rf ~" in quotes is one and is passed on as it is, while a b
        // without quotes is two and is refused. Blank text falls back to the default command.
        const struct
        {
            QString args;
            QStringList arguments;
        } cases[] = {
            {"", NarvboxCacheLocatorHandler::kDefaultAddSyncFolderCommand},
            {"  ", NarvboxCacheLocatorHandler::kDefaultAddSyncFolderCommand},
            {"/tessary /addsyncfolderfromnarvbox", {"/tessary", "/addsyncfolderfromnarvbox"}},
            {"/tessary /addsyncfolderfromnarvbox narvbox_mainbox",
             {"/tessary", "/addsyncfolderfromnarvbox", "narvbox_mainbox"}},
            {"/tessary /addsyncfolderfromnarvbox \"a b; rm -rf ~\"",
             {"/tessary", "/addsyncfolderfromnarvbox", "a b; rm -rf ~"}},
            {"/tessary /cancelfoldersync /folderpath=/home", {}},
            {"/tessary /addsyncfolderfromnarvbox /folderpath=/etc", {}},
            {"/tessary /addsyncfolderfromnarvbox a b", {}},
            {"zykdrel:////type=customcache", {}},
        };
        for (const auto& [args, arguments] : cases)
            QCOMPARE(NarvboxCacheLocatorHandler::addSyncFolderArguments(args), arguments);
    }

    void theCloudDriveOpensThroughTheService()
    {
        // The reply is set before the click, so that the service has an answer ready when the
        // page's call arrives.
        m_client.service.replyTo("openVirtualCloudDisk");
        Guide guide;
        QVERIFY(guide.shows());
        test::LocalPage page(guide.dialog);
        QVERIFY(page.click("text=Open the cloud drive"));
        const cloud::Call call = m_client.service.next("openVirtualCloudDisk");
        QCOMPARE(QString::fromStdString(call.argument<narv::drel::OpenVirtualCloudDiskArg>()->openFrom), "narvbox");
        QVERIFY(guide.staysOpen());
    }
};

// The class uses Q_OBJECT inside a .cpp, so its moc output has to be included here, after the
// class is complete.
NARVBOX_X11_TEST(CacheLocatorTest)
#include "cache_locator_test.moc"
