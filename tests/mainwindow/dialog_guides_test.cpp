/*
 * Runs two modal guides, one for content search and one for recent files, and checks how they
 * close, what they report and what they ask of the cloud service. Since exec() blocks, run()
 * queues the test's action first and lets it work inside the guide's own event loop; the result
 * code and the counters are compared after run() has returned. The fixture is shared by the tests,
 * so requests and events are counted as differences, and each test sets the signed-in state it
 * needs before it builds a guide.
 */
#include "core/cloud_svr.h"
#include "core/settings/setting.h"
#include "header_fixture.h"
#include "mainwindow/dialogs/content_search_guide.h"
#include "mainwindow/dialogs/roaming_guide.h"
#include "support/keyboard/keyboard.h"
#include "uikit/widgets/bling_button.h"
#include "uikit/widgets/flat_button.h"

#include <QApplication>
#include <QCheckBox>
#include <QSignalSpy>
#include <QTimer>

namespace {

// The recent files guide offers its check box only while this is not "auto". init() removes it, so
// a test that sets it does not affect the next one.
const narvbox::Setting<QString> roamingMode(narvbox::Store::Cloud, "usercenter/%1/roamingmode", "unknown");

/// Runs the modal guide, doing \a act once it is shown. A guide that \a act leaves open closes after a while, so that
/// a failure inside does not hold the test up.
int run(QDialog* guide, const std::function<void()>& act)
{
    // The timer has to be set before exec(), which does not return until the guide is closed; it
    // fires as soon as that loop runs. The action is captured by copy.
    QTimer::singleShot(0, guide, [=] {
        // The five seconds include the wait for exposure and the action itself. The guide is also
        // the context of the timer, so a timer still pending when the guide is destroyed does not
        // fire.
        QTimer::singleShot(5000, guide, &QDialog::reject);
        // A failure here leaves only the lambda, not the test function. The guide is then closed
        // by the timer above, and exec() returns Rejected.
        QVERIFY(QTest::qWaitForWindowExposed(guide));
        act();
    });
    // Gives back the code that the guide ended with: Accepted, Rejected or whatever was passed to
    // done().
    return guide->exec();
}

} // namespace

class DialogGuidesTest : public QObject
{
    Q_OBJECT

    test::HeaderFixture m_cloud;

private slots:
    void init()
    {
        m_cloud.usage.clear();
        roamingMode.remove();
    }

    void theKeyboardReachesNamesAndPressesEveryControl_data()
    {
        QTest::addColumn<bool>("contentSearch");
        QTest::newRow("content search") << true;
        QTest::newRow("recent files") << false;
    }

    void theKeyboardReachesNamesAndPressesEveryControl()
    {
        QFETCH(bool, contentSearch);
        m_cloud.signOut();
        // The recent files guide sends a login when its button is pressed while signed out, and
        // the keyboard check presses the controls, so that request is put on hold beforehand.
        m_cloud.service.hold("login");
        std::unique_ptr<QDialog> guide;
        if (contentSearch)
            guide = std::make_unique<NarvBoxContentSearchGuideDialog>(m_cloud.mainWindow);
        else
            guide = std::make_unique<NarvBoxRecentFileGuideDialog>(m_cloud.mainWindow);
        QStringList faults;
        run(guide.get(), [&] {
            QApplication::setActiveWindow(guide.get());
            faults = test::keyboardFaults(guide.get());
            guide->reject();
        });
        // The faults are collected inside the lambda but judged here, where a failure ends the
        // test function itself.
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    // The last row differs from the other rejections: the guide closes without a usage event,
    // which the empty target stands for.
    void onlyActivateNowAsksForTheMembership_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("target");
        QTest::newRow("activate now") << "activate" << int(QDialog::Accepted) << "enable";
        QTest::newRow("close button") << "close" << int(QDialog::Rejected) << "close";
        QTest::newRow("mask") << "mask" << int(QDialog::Rejected) << "close";
        QTest::newRow("window closes") << "window closes" << int(QDialog::Rejected) << "close";
        QTest::newRow("signing out") << "sign out" << int(QDialog::Rejected) << "close";
        QTest::newRow("other pop-ups close") << "pop-ups close" << int(QDialog::Rejected) << "";
    }

    void onlyActivateNowAsksForTheMembership()
    {
        QFETCH(QString, way);
        QFETCH(int, result);
        QFETCH(QString, target);
        m_cloud.signIn();
        // The purchase is observed at the cloud service object, not at the guide, so the whole
        // path from the button to the service is covered.
        QSignalSpy purchases(m_cloud.core.cloudSvr(), &NarvBoxCloudSvr::onlineAccountNeeded);
        const QString event = "narvbox_mainbox_searchpanel_fulltextupdatepopup_click";
        const int clicks = m_cloud.usage.events(event).size();
        NarvBoxContentSearchGuideDialog guide(m_cloud.mainWindow);
        const int answer = run(&guide, [&] {
            if (way == "activate")
                QTest::mouseClick(guide.findChild<KBlingBlingButton*>("activate"), Qt::LeftButton);
            else if (way == "close")
                QTest::mouseClick(guide.findChild<NarvBoxFlatButton*>("close"), Qt::LeftButton);
            else if (way == "mask")
                QTest::mousePress(&guide, Qt::LeftButton, {}, {3, 3});
            else if (way == "window closes")
                emit m_cloud.mainWindow->windowClose();
            else if (way == "pop-ups close")
                emit m_cloud.mainWindow->closePopupWindow();
            else
                m_cloud.signOut();
        });
        // The code is that of exec(). A way that failed to close the guide would also end in
        // Rejected after five seconds, so the event checked below is what tells the two apart for
        // the rows that have a target.
        QCOMPARE(answer, result);
        // The local account has no purchase page, and says so.
        m_cloud.settle();
        QCOMPARE(purchases.size(), way == "activate" ? 1 : 0);
        const QList<QVariantMap> events = m_cloud.usage.events(event);
        // With clicks at 0, "sign out" expects one event and "pop-ups close" none. The list can
        // then be empty, and last() must not be called on it, hence the condition below.
        QCOMPARE(events.size(), clicks + (target.isEmpty() ? 0 : 1));
        if (!target.isEmpty())
            QCOMPARE(events.last().value("target"), target);
    }

    // The counterpart of the "signing out" row above: a change to signed in must not close this
    // guide.
    void signingInLeavesTheSearchGuideOpen()
    {
        m_cloud.signOut();
        NarvBoxContentSearchGuideDialog guide(m_cloud.mainWindow);
        const int answer = run(&guide, [&] {
            m_cloud.signIn();
            QVERIFY(test::waitFor([&] { return m_cloud.util->isLogined(); }));
            // Gives a closing that is triggered late the time to happen before visibility is
            // checked.
            QTest::qWait(50);
            QVERIFY(guide.isVisible());
            // 42 is neither Accepted (1) nor Rejected (0), so getting it back shows that this call
            // ended the guide and nothing closed it earlier.
            guide.done(42);
        });
        QCOMPARE(answer, 42);
    }

    void signedOutTheGuideSignsInAndAsksForRoaming_data()
    {
        QTest::addColumn<bool>("ticked");
        QTest::newRow("ticked") << true;
        QTest::newRow("unticked") << false;
    }

    // The tick decides about roaming alone: ticked gives one signal and unticked none, while both
    // send one login request and report the state of the box.
    void signedOutTheGuideSignsInAndAsksForRoaming()
    {
        QFETCH(bool, ticked);
        m_cloud.signOut();
        m_cloud.service.hold("login");
        NarvBoxRecentFileGuideDialog guide(m_cloud.mainWindow);
        QSignalSpy roaming(&guide, &NarvBoxRecentFileGuideDialog::notifyNeedOpenRoaming);
        QCOMPARE(guide.card()->guideButton()->text(), "Sign in to use");
        const int logins = m_cloud.sent("login");
        run(&guide, [&] {
            guide.card()->roamingCheckBox()->setChecked(ticked);
            QTest::mouseClick(guide.card()->guideButton(), Qt::LeftButton);
        });
        QCOMPARE(roaming.size(), ticked ? 1 : 0);
        QCOMPARE(m_cloud.sent("login"), logins + 1);
        QCOMPARE(m_cloud.usage.last("narvbox_mainbox_recent_carrypopup_knowclick").value("carrycheckbox"),
                 ticked ? "checked" : "unchecked");
    }

    // Two guides are run but only one request may follow: the unticked round adds none and the
    // ticked round adds one, which makes changes + 1.
    void signedInTheGuideSwitchesRoamingOnOnlyWhenAsked()
    {
        m_cloud.signIn();
        m_cloud.service.hold("changeRoamingMode");
        const int changes = m_cloud.sent("changeRoamingMode");
        // Unticked goes first on purpose of the check box: a guide built while the mode is "auto"
        // has none, and the round would then use a null pointer.
        for (const bool ticked : {false, true}) {
            NarvBoxRecentFileGuideDialog guide(m_cloud.mainWindow);
            QCOMPARE(guide.card()->guideButton()->text(), "Got it");
            run(&guide, [&] {
                guide.card()->roamingCheckBox()->setChecked(ticked);
                QTest::mouseClick(guide.card()->guideButton(), Qt::LeftButton);
            });
        }
        QCOMPARE(m_cloud.sent("changeRoamingMode"), changes + 1);
        // The count above has passed, so there is at least one call for last() to return.
        QCOMPARE(m_cloud.service.calls("changeRoamingMode").last().texts().value(0), "auto");

        // With roaming on there is nothing to ask.
        roamingMode.set("auto");
        NarvBoxRecentFileGuideDialog guide(m_cloud.mainWindow);
        QVERIFY(!guide.card()->roamingCheckBox());
        run(&guide, [&] { QTest::mouseClick(guide.card()->guideButton(), Qt::LeftButton); });
        // "null" is the text reported when there is no box, besides "checked" and "unchecked". The
        // button still closes the guide, and the count of requests below stays where it was.
        QCOMPARE(m_cloud.usage.last("narvbox_mainbox_recent_carrypopup_knowclick").value("carrycheckbox"), "null");
        QCOMPARE(m_cloud.sent("changeRoamingMode"), changes + 1);
    }

    void theMaskClosesTheRoamingGuideSilently()
    {
        m_cloud.signIn();
        // The length of the log marks where this test starts, so that the whole sequence of names
        // can be compared and an unexpected event would show.
        const int names = m_cloud.usage.names().size();
        NarvBoxRecentFileGuideDialog guide(m_cloud.mainWindow);
        run(&guide, [&] { QTest::mousePress(&guide, Qt::LeftButton, {}, {3, 3}); });
        QCOMPARE(m_cloud.usage.names().mid(names), QStringList("narvbox_mainbox_recent_carrypopup_show"));

        NarvBoxRecentFileGuideDialog again(m_cloud.mainWindow);
        run(&again, [&] { QTest::mouseClick(again.findChild<NarvBoxFlatButton*>("close"), Qt::LeftButton); });
        // The first guide added one name, its show event, at the index held in names. Starting one
        // further leaves exactly the two events of the second guide, the one closed by its button.
        QCOMPARE(m_cloud.usage.names().mid(names + 1), QStringList({"narvbox_mainbox_recent_carrypopup_show",
                                                                    "narvbox_mainbox_recent_carrypopup_closeclick"}));
    }

    void tilesLeadOnlyWhereThereIsASite()
    {
        NarvBoxRecentFileGuideDialog guide(m_cloud.mainWindow);
        const QList<KPlatformWidget*> tiles = guide.card()->findChildren<KPlatformWidget*>();
        // Also guards the loop below, which would check nothing if no tile were found.
        QCOMPARE(tiles.size(), 4);
        // No site is configured here, and the mobile app and applet tiles are pictures only.
        for (KPlatformWidget* tile : tiles) {
            QSignalSpy clicks(tile, &KPlatformWidget::clicked);
            QTest::mousePress(tile, Qt::LeftButton);
            QCOMPARE(clicks.size(), 0);
            QVERIFY(!tile->isClickable());
        }
    }
};

NARVBOX_TEST(DialogGuidesTest)
#include "dialog_guides_test.moc"
