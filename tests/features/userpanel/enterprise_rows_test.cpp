/*
 * Shows enterprise menu rows as real widgets, sends them Qt events and reads back their tint,
 * texts and signals. Company data takes an indirect way: companyMember builds a login, signInAs
 * hands it to the client together with the invite permission, and the rows change without a direct
 * call from the test. Client, launcher and settings are shared by the test functions, so a login
 * or permission reply outlives the function that made it.
 */
#include "features/userpanel/enterprise_menu_items.h"
#include "platform/runtime/product.h"
#include "platform/ui/lite_style.h"
#include "support/client/client.h"
#include "support/desktop/fake_desktop.h"
#include "uikit/skin/narvbox_skin.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>

namespace {

KDrelIpcLoginCache companyMember(int members, int limit)
{
    KDrelIpcLoginCache login = test::ScriptedService::signedInUser();
    login.companyId = "77";
    login.companyName = "Acme";
    login.companyAccount = login.companyCloudDrive = true;
    login.companyMemberCount = members;
    login.companyMemberLimit = limit;
    return login;
}

} // namespace

/// The rows of the enterprise panel: their tints and clicks, and the member row's count and Invite link.
class EnterpriseRowsTest : public QObject
{
    Q_OBJECT

    test::Client m_cloud;
    test::FakeLauncher m_launcher;

    void signInAs(const KDrelIpcLoginCache& login, bool mayInvite)
    {
        // The permission reply has to be in place before the sign-in, so that a request following
        // the login finds the new answer. The inner object travels as text, such as
        // {"is_has":true}, inside the reply's map.
        m_cloud.service.replyTo(
            "checkUserCompanyPermissions",
            {{"response", QJsonDocument(QJsonObject{{"is_has", mayInvite}}).toJson(QJsonDocument::Compact)}});
        m_cloud.signOut();
        m_cloud.signIn(login);
        m_cloud.settle();
    }

private slots:
    void initTestCase()
    {
        NarvBoxSkin::instance()->initSkin();
        KNarvBoxEnterpriseInfoConfig::instance();
        m_cloud.settle();
    }

    void aRowIsTintedWhilePointedAtAndPressed()
    {
        KEnterpriseUserTrayMenuItemWidget row(nullptr, "Settings");
        row.show();
        QVERIFY(QTest::qWaitForWindowExposed(&row));
        const QColor plain = row.fillColor();
        QSignalSpy clicks(&row, &KEnterpriseUserTrayMenuItemWidget::clicked);

        // sendEvent does not take ownership, so one event on the stack can be delivered several
        // times.
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(&row, &enter);
        QCOMPARE(row.fillColor(), QColor(13, 13, 13, 15));
        QTest::mousePress(&row, Qt::LeftButton);
        QCOMPARE(row.fillColor(), QColor(13, 13, 13, 25));
        // Entering a pressed row leaves the pressed tint.
        QApplication::sendEvent(&row, &enter);
        QCOMPARE(row.fillColor(), QColor(13, 13, 13, 25));
        QTest::mouseRelease(&row, Qt::LeftButton);
        QCOMPARE(clicks.count(), 1);
        // No leave event was sent, so the release itself has to clear the hover as well as the
        // pressed tint.
        QCOMPARE(row.fillColor(), plain);

        // A row hidden while pointed at opens without a tint.
        QApplication::sendEvent(&row, &enter);
        row.hide();
        row.show();
        QCOMPARE(row.fillColor(), plain);
    }

    void theMemberRowCountsTheCompany_data()
    {
        QTest::addColumn<int>("members");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("text");
        QTest::newRow("both told") << 12 << 50 << "(12/50)";
        // A limit of 0 counts as not told and drops the slash; with both at 0 the text is empty
        // instead of (0/0).
        QTest::newRow("no limit told") << 3 << 0 << "(3)";
        QTest::newRow("nothing told") << 0 << 0 << "";
    }

    void theMemberRowCountsTheCompany()
    {
        QFETCH(int, members);
        QFETCH(int, limit);
        KEnterpriseMemberWidget row(nullptr, "Enterprise Mamber");
        // From the second data row on an earlier login is still in force, yet a new row starts
        // empty: the count comes with the next login, not from the constructor.
        QVERIFY(row.countLabel()->text().isEmpty());
        QVERIFY(row.inviteLabel()->isHidden());
        signInAs(companyMember(members, limit), false);
        QTEST(row.countLabel()->text(), "text");
        QVERIFY(row.inviteLabel()->isHidden());
    }

    void onlyThoseWhoMayInviteSeeTheLink()
    {
        KEnterpriseMemberWidget row(nullptr, "Enterprise Mamber");
        row.show();
        QVERIFY(QTest::qWaitForWindowExposed(&row));
        QSignalSpy rowClicks(&row, &KEnterpriseUserTrayMenuItemWidget::clicked);
        QSignalSpy hides(&row, &KEnterpriseMemberWidget::hideMenu);
        signInAs(companyMember(2, 5), true);
        QVERIFY(row.inviteLabel()->isVisible());

        QTest::mouseClick(row.inviteLabel(), Qt::LeftButton);
        QCOMPARE(m_launcher.next().value(1), "plugin://pageStartPage?openDlgByRouteJs&CompanyInvite&drive&{}");
        QCOMPARE(hides.count(), 1);
        // The link's click is no click of the row; one beside it is.
        QCOMPARE(rowClicks.count(), 0);
        // Without a point QTest would click the centre of the row.
        QTest::mouseClick(&row, Qt::LeftButton, {}, QPoint(px(20), px(20)));
        QCOMPARE(rowClicks.count(), 1);

        // The permission stays true here, so the setting alone hides the link.
        qzr::configs::overrideValue("Support/CloudDiskShowMemberInvation", false);
        signInAs(companyMember(2, 5), true);
        QVERIFY(!row.inviteLabel()->isVisible());
        qzr::configs::overrideValue("Support/CloudDiskShowMemberInvation", true);
    }

    void theBoxIsMadeOnce()
    {
        QWidget panel;
        KEnterpriseMenuItemWidgetAction action(&panel);
        // Both calls must hand out one box; a second one would lack the rows put into the first.
        KEnterpriseMenuItemWidget* box = action.container(&panel);
        QCOMPARE(action.requestWidget(&panel), box);
        QCOMPARE(box->parentWidget(), &panel);
    }
};

NARVBOX_TEST(EnterpriseRowsTest)
#include "enterprise_rows_test.moc"
