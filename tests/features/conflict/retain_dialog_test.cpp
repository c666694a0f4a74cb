/*
 * Tests the question that is asked before cloud sync is turned off: its layout, its wording, its
 * keyboard use and what each way of leaving it returns and records. Tests of the look show the
 * dialog without blocking, while tests of the outcome run it modally and act on it from a timer.
 * The choice between space states is tested without a window.
 */
#include "features/conflict/cloud_sync_retain_dlg.h"
#include "support/base/runner.h"
#include "support/base/scaled_shots.h"
#include "support/client/usage_events.h"
#include "support/core/test_core.h"
#include "support/keyboard/keyboard.h"
#include "support/scripted/scripted_service.h"
#include "uikit/skin/narvbox_skin.h"
#include "uikit/widgets/flat_button.h"

#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

class RetainDialogTest : public QObject
{
    Q_OBJECT

    test::ScriptedService m_service;
    test::TestCore m_core;

    /// Runs the dialog as its callers do, doing \a act once it shows.
    static int run(KCommonCloudSyncRetainDlg& dialog, std::function<void()> act)
    {
        // The timer fires inside exec(), and the wait makes sure that mouse and key events meet a
        // window that is on screen. \a act has to close the dialog, for exec() returns only then.
        QTimer::singleShot(0, &dialog, [&dialog, act] {
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            act();
        });
        return dialog.exec();
    }

    // Finds a button by its exact label and gives null when none has it, so a reworded label has
    // to be changed in the tests too.
    static NarvBoxFlatButton* buttonNamed(QWidget& dialog, const QString& text)
    {
        for (auto* button : dialog.findChildren<NarvBoxFlatButton*>()) {
            if (button->text() == text)
                return button;
        }
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        NarvBoxSkin::instance()->initSkin();
        QVERIFY(m_core.waitUntilConnected());
    }

    void itsTextsAreShownWholeAtScaleOneAndTwo()
    {
        QVERIFY(test::shootAtScaleTwo("retain_dialog_test", {"itsTextsAreShownWholeAtScaleOneAndTwo"}));
        KCommonCloudSyncRetainDlg dialog(nullptr, {});
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        for (const QLabel* label : dialog.findChildren<QLabel*>()) {
            // Only a label that wraps has a height that depends on its width. If it is lower than
            // heightForWidth asks for, its last lines are cut off.
            if (!label->wordWrap())
                continue;
            QVERIFY2(label->height() >= label->heightForWidth(label->width()), qPrintable(label->text()));
            QVERIFY2(dialog.rect().contains(label->geometry()), qPrintable(label->text()));
        }
        for (const NarvBoxFlatButton* button : dialog.findChildren<NarvBoxFlatButton*>())
            QVERIFY2(dialog.rect().contains(button->geometry()), qPrintable(button->text()));
    }

    /// What turning sync off costs here, where the cloud is on this computer and no other device can join it.
    void theQuestionSaysWhatTurningSyncOffCostsHere()
    {
        KCommonCloudSyncRetainDlg dialog(nullptr, {});
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Labels are gathered before buttons, each in the order in which the dialog holds them, so
        // the comparison covers order as well as wording. Hidden and empty ones are passed over.
        QStringList said;
        for (const QLabel* label : dialog.findChildren<QLabel*>()) {
            if (label->isVisible() && !label->text().isEmpty())
                said << label->text();
        }
        for (const NarvBoxFlatButton* button : dialog.findChildren<NarvBoxFlatButton*>()) {
            if (button->isVisible() && !button->text().isEmpty())
                said << button->text();
        }
        QCOMPARE(said,
                 QStringList({
                     "Turn cloud sync off?",
                     "Your documents are no longer synced to the cloud when you save them.",
                     "What you change is no longer backed up to the cloud, so a lost edit cannot be fetched again.",
                     "Your edits are no longer kept as versions, so you cannot go back to them.",
                     "Keep it on",
                     "Turn off",
                 }));
        QCOMPARE(dialog.windowTitle(), "Turn cloud sync off?");
    }

    void theSpaceStateFollowsTheFreeRoom()
    {
        constexpr quint64 mib = 1024 * 1024;
        struct Case
        {
            quint64 used, total, threshold;
            const char* state;
        };
        // Less than 1 MiB of free room is "fulled", whatever the threshold. From there on, room up
        // to and including the threshold is "lackspace" and more is "blank": with a threshold of
        // 300 MiB, 300 free is "lackspace" and 301 is "blank". When 10 MiB are used of 5, a plain
        // unsigned subtraction would wrap round to a huge amount of room, so that case must count
        // as full.
        const Case cases[] = {
            {0, 0, 0, "fulled"},
            {10 * mib, 5 * mib, 0, "fulled"},
            {0, mib - 1, 0, "fulled"},
            {0, mib, 2 * mib, "lackspace"},
            {0, mib, mib / 2, "blank"},
            {0, 300 * mib, 300 * mib, "lackspace"},
            {0, 301 * mib, 300 * mib, "blank"},
        };
        for (const Case& each : cases)
            QCOMPARE(KCommonCloudSyncRetainDlg::spaceState(each.used, each.total, each.threshold), each.state);
        QCOMPARE(KCommonCloudSyncRetainDlg::accountType(), "personal");
    }

    void theKeyboardReachesNamesAndPressesEveryControl()
    {
        KCommonCloudSyncRetainDlg dialog(nullptr, "yunpan_tray");
        QStringList faults;
        run(dialog, [&] {
            QApplication::setActiveWindow(&dialog);
            // The faults are kept for a check after run(), so that the dialog is closed whether or
            // not there are some.
            faults = test::keyboardFaults(&dialog);
            dialog.close();
        });
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    void eachWayOutGivesItsResultAndItsEvent()
    {
        struct Case
        {
            std::function<void(KCommonCloudSyncRetainDlg&)> act;
            int result;
            const char* buttonName;
        };
        // Only "Turn off" gives 1. Keeping sync on, Escape and closing the window all give 0, and
        // the button name in the event is what tells a deliberate "Keep it on" from a dismissal.
        const Case cases[] = {
            {[](auto& dialog) { QTest::mouseClick(buttonNamed(dialog, "Keep it on"), Qt::LeftButton); }, 0,
             "confirmclose_window_retain"},
            {[](auto& dialog) { QTest::mouseClick(buttonNamed(dialog, "Turn off"), Qt::LeftButton); }, 1,
             "confirmclose_window_confirm"},
            {[](auto& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); }, 0, "confirmclose_window_close"},
            {[](auto& dialog) { dialog.close(); }, 0, "confirmclose_window_close"},
        };
        const test::UsageEvents usage;
        for (const Case& each : cases) {
            // The events add up over the cases, so each case counts from here. Exactly one more is
            // allowed: a button that also closes the window must not record the closing as a
            // second event.
            const qsizetype before = usage.events("filecloudsync_button_click").size();
            KCommonCloudSyncRetainDlg dialog(nullptr, "yunpan_tray");
            QSignalSpy results(&dialog, &KCommonCloudSyncRetainDlg::sigCloudSyncResult);
            QCOMPARE(run(dialog, [&] { each.act(dialog); }), each.result);
            // The result is signalled once for each run, also when the dialog is left without
            // pressing a button.
            QCOMPARE(results.size(), 1);
            const auto clicks = usage.events("filecloudsync_button_click");
            QCOMPARE(clicks.size(), before + 1);
            QCOMPARE(clicks.last().value("button_name").toString(), each.buttonName);
        }
        const auto shown = usage.events("filecloudsync_page_show");
        QVERIFY(!shown.isEmpty());
        // The second constructor argument, which names where the dialog was opened from, must
        // arrive in the event for showing it.
        QCOMPARE(shown.last().value("data2").toString(), "yunpan_tray");
    }
};

NARVBOX_TEST(RetainDialogTest)
#include "retain_dialog_test.moc"
