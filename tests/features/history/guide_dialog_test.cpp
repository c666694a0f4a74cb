/*
 * Opens the membership guide with different arguments, clicks its upgrade button and checks what
 * is logged and what is asked of the cloud service. One client serves all tests, and QtTest runs
 * them in the order they are declared. The refused offer must therefore stay above the test that
 * starts to serve the call locally. Within a test the guide gets its arguments before it is shown,
 * because showing it already logs a position derived from them.
 */
#include "features/history/guide_dialog.h"
#include "support/client/client.h"
#include "support/keyboard/keyboard.h"
#include "uikit/skin/narvbox_skin.h"
#include "uikit/widgets/flat_button.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

namespace {

// Searches all levels below the dialog and gives the first match, or null if no button has exactly
// this text.
NarvBoxFlatButton* buttonOf(const QWidget& dialog, const QString& text)
{
    for (auto* button : dialog.findChildren<NarvBoxFlatButton*>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

} // namespace

/// The membership guide of the history: what it offers, and what the person is told of the offer.
class GuideDialogTest : public QObject
{
    Q_OBJECT

    test::Client m_client;

private slots:
    // Runs before every other test, so the skin is ready when the first one asks for the button's
    // icon.
    void initTestCase() { NarvBoxSkin::instance()->initSkin(); }

    void aLocalAccountIsToldThatThereIsNoMembershipToBuy()
    {
        QSignalSpy refused(m_client.core.cloudSvr(), &KCloudSvrProxy::onlineAccountNeeded);
        NarvBoxHistoryVersionGuideDlg guide(0, nullptr, {});
        guide.initByArguments({{"type", "1"}, {"entrance", "history"}});
        guide.show();
        NarvBoxFlatButton* upgrade = buttonOf(guide, "Upgrade membership");
        QVERIFY(upgrade && upgrade->isVisible());
        QVERIFY(!upgrade->icon().isNull());
        // The whole text fits, beside the way back.
        QVERIFY(upgrade->width() >= upgrade->sizeHint().width());
        // Both geometries are relative to the parent, so this compares positions only while the
        // two buttons share one.
        QVERIFY(upgrade->geometry().right() < buttonOf(guide, "Cancel")->geometry().left());
        QTest::mouseClick(upgrade, Qt::LeftButton);
        // The refusal may arrive after the click has returned, so it is awaited.
        QTRY_COMPARE(refused.size(), 1);

        // Shown again, it offers the same, to the keyboard too.
        guide.show();
        QVERIFY(upgrade->isVisible());
        QApplication::setActiveWindow(&guide);
        const QStringList faults = test::keyboardFaults(&guide);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    void theUpgradeTellsWhereThePersonCameFrom()
    {
        // From here on the offer opens, as it would for an online account.
        QStringList asked;
        m_client.core.cloudSvr()->serveLocally("showUpgradeVip", [&](const cloud::Call& call) {
            asked = call.texts();
            call.reply();
        });
        const struct
        {
            QString type;
            QString entrance;
            QString shown;
            // An entrance that begins with "kstartpage" turns the clicked position into a frame_
            // name; "Kstartpage" does not, as case matters. An empty type counts as "0". Type "2"
            // is shown like "1" but leaves the clicked position empty.
            QString clicked;
        } cases[] = {
            {"0", "kstartpage_recent", "bullet_vip_save", "frame_save_bt"},
            {"1", "kstartpage", "bullet_vip_recover", "frame_recover_bt"},
            {"0", "history", "bullet_vip_save", "bullet_vip_save"},
            {"1", "Kstartpage", "bullet_vip_recover", "bullet_vip_recover"},
            {"", "kstartpage", "bullet_vip_save", "frame_save_bt"},
            {"2", "kstartpage", "bullet_vip_recover", ""},
        };
        for (const auto& [type, entrance, shown, clicked] : cases) {
            // Cleared for each case, or the values of the previous one could satisfy the checks.
            asked.clear();
            m_client.usage.clear();
            NarvBoxHistoryVersionGuideDlg guide(0, nullptr, {});
            guide.initByArguments({{"type", type}, {"entrance", entrance}, {"limitFreeConfig", "30"}});
            guide.show();
            QCOMPARE(m_client.usage.last("cloud_clientfunctions_history_vip_show").value("position").toString(), shown);

            QTest::mouseClick(buttonOf(guide, "Upgrade membership"), Qt::LeftButton);
            QVERIFY(guide.isHidden());
            const QVariantMap click = m_client.usage.last("cloud_clientfunctions_history_vip_click");
            QCOMPARE(click.value("position").toString(), clicked);
            QCOMPARE(click.value("entrance").toString(), entrance);
            QVERIFY(click.contains("usertype"));
            // The first case gives
            // "pc_cloud_version&payconfig=pc_vip&position=frame_save_bt&component=kstartpage_recent".
            // The clicked position goes into the offer, not the shown one, and the second text of
            // the call is empty.
            const QString offer = "pc_cloud_version&payconfig=pc_vip&position=" + clicked + "&component=" + entrance;
            QTRY_COMPARE(asked, (QStringList{offer, ""}));
        }
    }
};

NARVBOX_TEST(GuideDialogTest)
#include "guide_dialog_test.moc"
