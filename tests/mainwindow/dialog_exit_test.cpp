/*
 * Opens the exit dialog over a main window, leaves it by mouse, keyboard or a signal of the
 * window, and compares three records afterwards: the usage events, the exitBtnClicked signal and
 * the stored setting. The fixture with its main window and usage log is shared by the tests, so
 * init() resets the log and the setting, and event counts are compared with a count taken just
 * before the action. Tests that care about exitBtnClicked first cut the dialog's connections to
 * the core.
 */
#include "core/settings/main_window.h"
#include "header_fixture.h"
#include "mainwindow/dialogs/exit_dialog.h"
#include "uikit/dialogs/common_msgbox.h"
#include "uikit/widgets/easy_flat_icon_button.h"
#include "uikit/widgets/flat_button.h"

#include <QAccessible>
#include <QSignalSpy>

namespace {

// True means that the dialog is to be shown on exit, so it holds the opposite of the check box: a
// ticked box stores false. The tests expect true when nothing is stored.
const auto& exitSetting = narvbox::settings::showExitDialog;

} // namespace

class DialogExitTest : public QObject
{
    Q_OBJECT

    test::HeaderFixture m_cloud;

    // Returns null when the window does not get exposed in time. QVERIFY cannot be used in a
    // function that returns a value, so each caller checks the pointer itself.
    NarvBoxExitDialog* shownDialog()
    {
        NarvBoxExitDialog* dialog = NarvBoxExitDialog::showFor(m_cloud.mainWindow);
        if (!QTest::qWaitForWindowExposed(dialog))
            return nullptr;
        return dialog;
    }

    /// A point on the mask, outside the panel.
    static constexpr QPoint kOnMask{5, 5};

private slots:
    // Qt Test runs this before each test function and before each data row, so a box ticked in one
    // row does not carry its stored false into the next.
    void init()
    {
        m_cloud.usage.clear();
        exitSetting.remove();
    }

    void everyWayOutReportsItselfAndKeepsATickedBox_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QString>("event");
        QTest::addColumn<QString>("target");
        // Seven ways, each with the box unticked and ticked, give 14 rows. The suffix keeps their
        // names apart, as in "mask" and "mask, ticked".
        for (const bool ticked : {false, true}) {
            const auto row = [&](const char* way, const char* event, const char* target) {
                QTest::addRow("%s%s", way, ticked ? ", ticked" : "") << QString(way) << ticked << event << target;
            };
            row("exit", "narvbox_mainbox_quitwindow_close", "quit");
            row("enter on the focused exit", "narvbox_mainbox_quitwindow_close", "quit");
            // The one way out that is reported as a click, not a close, and the one whose event
            // has no target.
            row("consider again", "narvbox_mainbox_quitwindow_click", "");
            row("close", "narvbox_mainbox_quitwindow_close", "close");
            row("escape", "narvbox_mainbox_quitwindow_close", "close");
            row("mask", "narvbox_mainbox_quitwindow_close", "mask");
            row("window closes", "narvbox_mainbox_quitwindow_close", "windowclose");
        }
    }

    void everyWayOutReportsItselfAndKeepsATickedBox()
    {
        QFETCH(QString, way);
        QFETCH(bool, ticked);
        QFETCH(QString, event);
        QFETCH(QString, target);

        NarvBoxExitDialog* dialog = shownDialog();
        QVERIFY(dialog);
        // Signals of the core are not wanted here: the dialog alone must not end anything.
        dialog->disconnect(NarvBoxCoreBase::instance());
        // The spy is connected after the disconnect above and its receiver is not the core, so it
        // still sees the signal.
        QSignalSpy exits(dialog, &NarvBoxExitDialog::exitBtnClicked);
        bool hiddenAtExit = false;
        // Visibility is sampled while the signal is being emitted. After the click has returned
        // the dialog is hidden in any case, so only a slot called during the emission can tell
        // that the exit was announced before hiding.
        connect(dialog, &NarvBoxExitDialog::exitBtnClicked, dialog, [&] { hiddenAtExit = !dialog->isVisible(); });
        if (ticked)
            QTest::mouseClick(dialog->findChild<NarvboxEasyCheckbox*>(), Qt::LeftButton);
        const int before = m_cloud.usage.events(event).size();

        // Return and Escape are sent to the dialog itself, not to a button, so the dialog has to
        // pass them on. A way that matches no name falls through to the last branch and acts as
        // "window closes", so a new row needs a branch of its own here.
        if (way == "exit")
            QTest::mouseClick(dialog->findChild<NarvBoxFlatButton*>("exit"), Qt::LeftButton);
        else if (way == "enter on the focused exit")
            QTest::keyClick(dialog, Qt::Key_Return);
        else if (way == "consider again")
            QTest::mouseClick(dialog->findChild<NarvBoxFlatButton*>("considerAgain"), Qt::LeftButton);
        else if (way == "close")
            QTest::mouseClick(dialog->findChild<KEasyFlatIconButton*>(), Qt::LeftButton);
        else if (way == "escape")
            QTest::keyClick(dialog, Qt::Key_Escape);
        else if (way == "mask")
            QTest::mouseClick(dialog, Qt::LeftButton, {}, kOnMask);
        else
            emit m_cloud.mainWindow->windowClose();

        QVERIFY(!dialog->isVisible());
        // Only the two rows with the target "quit" may announce an exit; the other ways just put
        // the dialog away.
        QCOMPARE(exits.size(), target == "quit" ? 1 : 0);
        QVERIFY(!hiddenAtExit);
        const QList<QVariantMap> events = m_cloud.usage.events(event);
        QCOMPARE(events.size(), before + 1);
        QCOMPARE(events.last().value("target").toString(), target);
        // The line before cannot tell a missing key from an empty text, because a missing value
        // also converts to an empty string. For "consider again" this one demands that the key is
        // absent.
        QCOMPARE(events.last().contains("target"), !target.isEmpty());
        QCOMPARE(events.last().value("checkbox"), ticked ? "true" : "false");
        QCOMPARE(events.last().value("checkboxshow"), "true");
        // Saved on every way out, not only on exit: a ticked box that is left with Escape stores
        // false just as one left with Exit does.
        QCOMPARE(exitSetting.value(), !ticked);
    }

    void tabReachesTheBoxAndEnterPressesWhatHasTheFocus()
    {
        NarvBoxExitDialog* dialog = shownDialog();
        QVERIFY(dialog);
        // This overload drops all connections from the dialog to that one receiver, so a wrongly
        // announced exit would show up in the spy without ending the test program.
        dialog->disconnect(NarvBoxCoreBase::instance());
        QSignalSpy exits(dialog, &NarvBoxExitDialog::exitBtnClicked);
        auto* box = dialog->findChild<NarvboxEasyCheckbox*>();
        // Named for a screen reader: the dialog by its question, the close button by what it does.
        QCOMPARE(QAccessible::queryAccessibleInterface(dialog)->text(QAccessible::Name),
                 NarvBoxExitDialog::tr("Are you sure to exit narvbox ?"));
        QCOMPARE(
            QAccessible::queryAccessibleInterface(dialog->findChild<KEasyFlatIconButton*>())->text(QAccessible::Name),
            NarvboxCommomHeadWidget::tr("Close"));
        // The limit of six presses ends the loop when the box cannot be reached, and the
        // comparison below then reports it. Each Tab goes to the widget that holds the focus at
        // that moment.
        for (int step = 0; step < 6 && dialog->focusWidget() != box; ++step)
            QTest::keyClick(dialog->focusWidget(), Qt::Key_Tab);
        QCOMPARE(dialog->focusWidget(), box);
        QTest::keyClick(box, Qt::Key_Space);
        QVERIFY(box->isChecked());
        // Return on the box is no button's press: the dialog stays.
        QTest::keyClick(box, Qt::Key_Return);
        QVERIFY(dialog->isVisible());
        auto* considerAgain = dialog->findChild<NarvBoxFlatButton*>("considerAgain");
        considerAgain->setFocus(Qt::TabFocusReason);
        // Key_Enter is the key of the number pad, while Key_Return was used above; the buttons
        // have to take both.
        QTest::keyClick(considerAgain, Qt::Key_Enter);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(exits.size(), 0);
        // The box was ticked with Space and the dialog left through "considerAgain", which still
        // saves the tick.
        QCOMPARE(exitSetting.value(), false);
    }

    void clicksThatHitNoWayOutLeaveItOpen()
    {
        NarvBoxExitDialog* dialog = shownDialog();
        QVERIFY(dialog);
        // The right button on the mask and the left button on the panel are the two near misses:
        // the mask takes the left button only, and the panel is no way out.
        const int closes = m_cloud.usage.events("narvbox_mainbox_quitwindow_close").size();
        QTest::mouseClick(dialog, Qt::RightButton, {}, kOnMask);
        QTest::mouseClick(dialog, Qt::LeftButton, {}, dialog->rect().center());
        QVERIFY(dialog->isVisible());
        // Hidden directly, past all the ways out, so that the signal below meets a dialog that
        // exists but is not visible.
        dialog->hide();
        // Closing the main window reports nothing for a hidden dialog.
        emit m_cloud.mainWindow->windowClose();
        QCOMPARE(m_cloud.usage.events("narvbox_mainbox_quitwindow_close").size(), closes);
    }

    void showingAgainClearsTheBox()
    {
        NarvBoxExitDialog* dialog = shownDialog();
        QVERIFY(dialog);
        auto* box = dialog->findChild<NarvboxEasyCheckbox*>();
        box->setChecked(true);
        // Connected after the first showing, so the one signal expected below belongs to the
        // second.
        QSignalSpy popupsClosed(m_cloud.mainWindow, &NarvBoxMainWindowBase::closePopupWindow);
        const int shows = m_cloud.usage.events("narvbox_mainbox_quitwindow_show").size();
        // The dialog is still open here, and the second call has to hand back the same object
        // instead of stacking another. The box was set by code, and the tick must be gone both
        // from the box and from the value that the show event reports.
        QCOMPARE(NarvBoxExitDialog::showFor(m_cloud.mainWindow), dialog);
        QVERIFY(!box->isChecked());
        QCOMPARE(popupsClosed.size(), 1);
        const QList<QVariantMap> events = m_cloud.usage.events("narvbox_mainbox_quitwindow_show");
        QCOMPARE(events.size(), shows + 1);
        QCOMPARE(events.last().value("checkbox"), "false");
        // The overlay covers the main window.
        QCOMPARE(dialog->geometry(), m_cloud.mainWindow->geometry());
        QVERIFY(test::waitFor([&] { return dialog->windowOpacity() == 1.0; }));
        dialog->hide();

        // "Exit", made last, holds the focus.
        const NarvBoxExitDialog fresh(m_cloud.mainWindow);
        // This dialog is built directly and never shown. On a window without the focus,
        // focusWidget() names the child that will get it once the window is activated.
        QCOMPARE(fresh.focusWidget(), fresh.findChild<NarvBoxFlatButton*>("exit"));
    }
};

NARVBOX_TEST(DialogExitTest)
#include "dialog_exit_test.moc"
