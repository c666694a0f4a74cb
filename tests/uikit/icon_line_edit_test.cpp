/*
 * Types and clicks into a search box in an active window and watches the signals it gives. Typing
 * is reported once, after a pause, unless Return or the clear button ends it earlier. The tests
 * wait in real time, so their waits are chosen around the half-second delay: shorter ones must
 * stay silent, longer ones must show a second signal if there is one.
 */
#include "support/base/runner.h"
#include "support/client/usage_events.h"
#include "support/core/test_core.h"
#include "support/scripted/scripted_service.h"
#include "uikit/widgets/icon_line_edit.h"

#include <QElapsedTimer>
#include <QSignalSpy>

namespace {

/// A shown search box in an active window, with the signals it gave.
struct Fixture
{
    Fixture()
    {
        window.resize(300, 60);
        edit->setGeometry(10, 10, 240, 32);
        other->setGeometry(260, 10, 30, 30);
        window.show();
        window.activateWindow();
        // Key presses and focus changes reach the fields only in an active window.
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }

    FlatIconButton* clearButton() const { return edit->findChild<FlatIconButton*>(); }

    // The order matters: the fields need the window as their parent, and the spies need the edit.
    // The window deletes both fields, after the spies are gone.
    QWidget window;
    KIconLineEdit* edit = new KIconLineEdit(&window);
    QLineEdit* other = new QLineEdit(&window);
    QSignalSpy stopped{edit, &KIconLineEdit::stopEdited};
    QSignalSpy cleared{edit, &KIconLineEdit::afterClearText};
};

} // namespace

class IconLineEditTest : public QObject
{
    Q_OBJECT

private slots:
    void typingStopsHalfASecondAfterTheLastKey()
    {
        Fixture f;
        f.edit->setFocus();
        QElapsedTimer sinceLast;
        for (const char key : {'a', 'b', 'c'}) {
            QTest::keyClick(f.edit, key);
            sinceLast.start();
            // Keys come at 0, 200 and 400 ms. A timer that the later keys did not restart would
            // fire at 500, within the third wait, and fail the check below.
            QTest::qWait(200);
            QCOMPARE(f.stopped.count(), 0);
        }
        // Some 200 ms have passed since the last key, so the signal is due in about 300.
        QVERIFY(f.stopped.wait(1000));
        // A coarse timer may fire up to 5 % early.
        QVERIFY(sinceLast.elapsed() >= KIconLineEdit::kStopEditDelayMs * 0.95 - 5);
        QTest::qWait(700);
        QCOMPARE(f.stopped.count(), 1);

        // Text that the program sets is no typing.
        f.edit->setText("set");
        QTest::qWait(700);
        QCOMPARE(f.stopped.count(), 1);
    }

    void returnBeforeThePauseSuppressesTheSignal()
    {
        Fixture f;
        f.edit->setFocus();
        QTest::keyClicks(f.edit, "report");
        QTest::keyClick(f.edit, Qt::Key_Return);
        // Longer than the delay, so a pause that Return had not called off would be noticed.
        QTest::qWait(800);
        QCOMPARE(f.stopped.count(), 0);
    }

    void theClearButtonEmptiesTheTextOnce()
    {
        Fixture f;
        QVERIFY(!f.clearButton()->isVisible());
        f.edit->setFocus();
        QTest::keyClicks(f.edit, "budget");
        QVERIFY(f.clearButton()->isVisible());

        // Both signals write to one list because two spies could not tell which came first.
        QList<QString> order;
        QObject::connect(f.edit, &KIconLineEdit::stopEdited, [&] { order << "stopped"; });
        QObject::connect(f.edit, &KIconLineEdit::afterClearText, [&] { order << "cleared"; });
        QTest::mouseClick(f.clearButton(), Qt::LeftButton);
        QCOMPARE(f.edit->text(), "");
        QVERIFY(!f.clearButton()->isVisible());
        QCOMPARE(order, (QList<QString>{"stopped", "cleared"}));
        // The typing's own pause does not follow.
        QTest::qWait(800);
        // The one signal is the click's own.
        QCOMPARE(f.stopped.count(), 1);
    }

    void aReadOnlyTextOffersNoClearing()
    {
        Fixture f;
        f.edit->setReadOnly(true);
        f.edit->setText("shared with me");
        QVERIFY(!f.clearButton()->isVisible());
        f.edit->setReadOnly(false);
        // The text has not changed since, so the button has to follow the read-only state as well
        // as the text.
        QVERIFY(f.clearButton()->isVisible());
        f.edit->setReadOnly(true);
        QVERIFY(!f.clearButton()->isVisible());
    }

    void focusIsAnnouncedAndAClickIntoItIsSaidFirst()
    {
        test::ScriptedService service;
        test::TestCore core;
        const test::UsageEvents usage;
        // Declared before the fixture and so destroyed after it: the slots may still write here
        // while the window is taken down.
        QStringList order;
        Fixture f;
        QObject::connect(f.edit, &KIconLineEdit::sigFocusedByMouse, [&] { order << "clicked"; });
        QObject::connect(f.edit, &KIconLineEdit::sigFocusState, [&](bool in) { order << (in ? "in" : "out"); });
        f.other->setFocus();
        // Drops what the window's activation and the first focus change have reported.
        order.clear();
        // Tab goes round from the last field to the edit, which gives focus without the mouse.
        QTest::keyClick(f.other, Qt::Key_Tab);
        QVERIFY(f.edit->hasFocus());
        QCOMPARE(order, QStringList{"in"});

        f.other->setFocus();
        QTest::mouseClick(f.edit, Qt::LeftButton);
        QVERIFY(f.edit->hasFocus());
        // The click is told before the focus, so a listener to "in" already knows that the mouse
        // brought it.
        QCOMPARE(order, (QStringList{"in", "out", "clicked", "in"}));
        // The edit counts no use itself: its owner does.
        QCOMPARE(usage.events("narvbox_mainbox_click").size(), 0);
    }
};

NARVBOX_TEST(IconLineEditTest)
#include "icon_line_edit_test.moc"
