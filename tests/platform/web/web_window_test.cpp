/*
 * Drives the web dialog on an X11 display as a person would, with xdotool's mouse, key presses and
 * the accessibility tree. Each test opens a page from the home folder and, where it needs the
 * content, waits first for the Shown state and then for the paint. QPointer tells when the dialog
 * has been deleted, which is how the tests see that it closed.
 */
#include "support/base/display.h"
#include "support/base/files.h"
#include "support/base/runner.h"
#include "support/keyboard/keyboard.h"
#include "support/web/local_page.h"
#include "tests/platform/web/web_dialog.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QWebEngineView>

namespace {

/// The names in what a screen reader reads of \a node, depth first.
NARVBOX_CALLS_PAGE_ACCESSIBILITY QStringList accessibleNames(QAccessibleInterface* node)
{
    // A null or invalid node gives no names, so a view without a tree yet yields an empty list and
    // the caller can poll.
    if (!node || !node->isValid())
        return {};
    QStringList names{node->text(QAccessible::Name)};
    for (int index = 0; index < node->childCount(); ++index)
        names << accessibleNames(node->child(index));
    return names;
}

} // namespace

class WebWindowTest : public QObject
{
    Q_OBJECT

    static void mouse(const QPoint& point, const QStringList& then = {})
    {
        // The move and what follows go to xdotool as one command line, so a click lands where the
        // pointer has just been put.
        test::xdotool(QStringList{"mousemove", QString::number(point.x()), QString::number(point.y())} + then);
    }

private slots:
    void whileItsPageLoadsTheWindowOffersOneCloseButton()
    {
        const QPointer dialog = new WebDialog(test::homePath("missing.html"));
        QCOMPARE(dialog->pageHost()->state(), PageHost::State::Loading);
        QList<QAbstractButton*> closes;
        for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
            // The button may bear its name as text or only for screen readers, so both are looked
            // at. Hidden buttons do not count.
            if (button->isVisible() && (button->text() == "Close" || button->accessibleName() == "Close"))
                closes << button;
        }
        QCOMPARE(closes.size(), 1);
        delete dialog.data();
    }

    void theTopStripMovesTheWindowYetTakesClicks()
    {
        const QString path = test::writeFile(
            "page.html",
            "<button style='position:fixed;left:0;top:0;width:99px;height:30px' onclick=this.remove()>Go</button>");
        const QPointer dialog = new WebDialog(path, {{"q", "a&b"}});
        test::LocalPage page(dialog);
        QVERIFY(test::waitFor([&] { return dialog->pageHost()->state() == PageHost::State::Shown; }));
        QVERIFY(page.waitForPaint());
        // Parameters become the address's query. The ampersand is escaped, since a bare one would
        // split the value "a&b" in two.
        QCOMPARE(page.evaluate("location.search"), "?q=a%26b");
        QCOMPARE(page.evaluate("innerWidth"), 640);

        const QPoint start = dialog->pos();
        // The page's button covers 99 by 30 from the corner, so this click at 20, 15 hits it,
        // while the drag below starts at 200, to the right of it.
        mouse(start + QPoint(px(20), px(15)), {"click", "1"});
        QVERIFY(page.waitForGone("text=Go"));

        QPoint pointer = start + QPoint(px(200), px(15));
        mouse(pointer, {"mousedown", "1"});
        QVERIFY(test::waitFor([&] {
            // Each poll drags the pointer 5 further both ways until the window has left its first
            // place.
            mouse(pointer += QPoint(5, 5));
            // Qt hears of the move only when it ends.
            const QString geometry = test::xdotool({"getwindowgeometry", "--shell", QString::number(dialog->winId())});
            // The line break ends the number: without it, a start at X=10 would also be found in
            // X=100.
            return !geometry.contains(QStringLiteral("X=%1\n").arg(start.x()));
        }));
        mouse(pointer, {"mouseup", "1"});
        // Qt's own position is compared only after the button is released.
        QVERIFY(test::waitFor([&] { return dialog->x() > start.x(); }));

        page.press(Qt::Key_Escape);
        QVERIFY(test::waitFor([&] { return !dialog; }));
    }

    void aPersonWithTheKeyboardOrAScreenReaderReachesThePageAndTheWindowsClose()
    {
        const QString path = test::writeFile(
            "page.html", "<title>Offers</title><button>Accept</button><input aria-label=Code><button>Decline</button>");
        const QPointer dialog = new WebDialog(path);
        // Some windows take no input until their page is ready.
        dialog->setEnabled(false);
        test::LocalPage page(dialog);
        QVERIFY(test::waitFor([&] { return dialog->pageHost()->state() == PageHost::State::Shown; }));
        QVERIFY(page.waitForPaint());
        dialog->setEnabled(true);
        // A window that is one page is named as its page.
        QCOMPARE(dialog->windowTitle(), "Offers");

        // The engine builds the page's tree once a screen reader listens.
        QAccessible::setActive(true);
        const auto names = [&] {
            return accessibleNames(QAccessible::queryAccessibleInterface(dialog->findChild<QWebEngineView*>()));
        };
        // The tree arrives some time after activation, and Decline is the page's last control, so
        // the other names are checked once it is there.
        QVERIFY(test::waitFor([&] { return names().contains("Decline"); }));
        QVERIFY2(names().contains("Offers") && names().contains("Accept") && names().contains("Code"),
                 qPrintable(names().join(", ")));
        QAccessible::setActive(false);

        // Tab goes through the page's controls on to the window's close button, which shows the focus, and round again.
        // Return on the close button closes the window.
        QApplication::setActiveWindow(dialog);
        const QStringList faults = test::keyboardFaults(dialog);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
        // The keyboard round ends with Return on the close button, so the dialog must be gone
        // afterwards.
        QVERIFY(test::waitFor([&] { return !dialog; }));
    }
};

NARVBOX_X11_TEST(WebWindowTest)
#include "web_window_test.moc"
