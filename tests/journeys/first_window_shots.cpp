/*
 * Saves two pictures of the program's first window, one signed in and one signed out. Both go
 * through take(), which starts a fresh window, waits for its home page and only then grabs the
 * screen, so the account's state must be set before each call.
 */
#include "support/base/runner.h"
#include "support/base/shots.h"
#include "support/cloud/cloud.h"
#include "support/program/narvbox_window.h"
#include "support/program/remote_page.h"

#include <QGuiApplication>
#include <QScreen>

/// The main window of the real program as a person first sees it, signed in and signed out.
class FirstWindowShots : public QObject
{
    Q_OBJECT

    void take(const QString& name, const QString& ready)
    {
        test::NarvboxWindow narvbox;
        QVERIFY(narvbox.waitUntilShown());
        test::RemotePage home("mine/index.html");
        QVERIFY(home.waitUntil("document.visibilityState === 'visible'"));
        QVERIFY(home.waitFor(ready));
        // The first callback runs before a frame is painted, and the second comes with the frame
        // after it, so the awaited content has been painted by then.
        QVERIFY(home.evaluate("new Promise((painted) => requestAnimationFrame(() => requestAnimationFrame(() => "
                              "painted('painted'))))")
                == "painted");
        const QRect window = narvbox.geometry();
        test::shot(
            QGuiApplication::primaryScreen()->grabWindow(0, window.x(), window.y(), window.width(), window.height()),
            name);
    }

private slots:
    void theFirstWindow()
    {
        test::Cloud cloud;
        cloud.signIn();
        take("first_window_signed_in", "#devices text=This computer");
        cloud.signOut();
        take("first_window_signed_out", "#sign-in");
    }
};

NARVBOX_X11_TEST(FirstWindowShots)
#include "first_window_shots.moc"
