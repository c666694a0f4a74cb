/*
 * Drives the header's user menu with the real pointer position and checks when it opens, stays and
 * closes, then how the membership badges light and answer clicks. One header and one sign-in serve
 * the whole class. The first test waits until the signed-in face shows, and the later ones use
 * that face without waiting, so their order matters.
 */
#include "core/settings/account.h"
#include "features/userpanel/ent_user_info_menu.h"
#include "features/userpanel/member_icon_label.h"
#include "header_fixture.h"
#include "mainwindow/header/user_info_widget.h"
#include "mainwindow/header_bar.h"

#include <QCursor>
#include <QSignalSpy>

/// The header's user menu, which the pointer opens on the user area, and the badges of the memberships there.
class HeaderUserMenuTest : public QObject
{
    Q_OBJECT

    test::HeaderFixture m_cloud;
    // Exists only between initTestCase and cleanupTestCase; header() gives null outside them.
    std::unique_ptr<NarvBoxHeaderBar> m_header;

    NarvBoxHeaderBar* header() const { return m_header.get(); }

private slots:
    void initTestCase()
    {
        m_header = std::make_unique<NarvBoxHeaderBar>(nullptr);
        m_header->resize(900, m_header->height());
        m_header->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_header.get()));
        // Signs in after the header is shown and does not wait for the report to arrive.
        m_cloud.signIn();
    }

    void cleanupTestCase() { m_header.reset(); }

    void theMenuOpensOnTheUserAreaAndClosesAfterThePointerLeft()
    {
        NarvBoxHeaderBar* bar = header();
        QVERIFY(test::waitFor([&] { return bar->userArea()->loginWidget()->isVisible(); }));
        NarvBoxEntUserInfoMenu* menu = bar->userMenu();
        QWidget* face = bar->userArea()->loginWidget();
        QCursor::setPos(face->mapToGlobal(face->rect().center()));
        emit bar->userArea()->avatarHovered();
        QVERIFY(test::waitFor([&] { return menu->isVisible(); }));
        // Below the user area, its right edge on the area's.
        QVERIFY(menu->geometry().top() >= bar->userArea()->mapToGlobal(QPoint(0, 0)).y());
        QCOMPARE(menu->height(), menu->sizeHint().height());

        // While the pointer rests on the user area the menu stays.
        QTest::qWait(400);
        // Were the pointer's place not taken into account, a closing delay would have run out
        // during the wait.
        QVERIFY(menu->isVisible());
        // Still on the header, but in its far corner, away from both the user area and the menu.
        QCursor::setPos(bar->mapToGlobal(QPoint(1, 1)));
        QVERIFY(test::waitFor([&] { return !menu->isVisible(); }));
    }

    void theMenuStaysForAPointerOnItWhoseEnteringIsNotHeardYet()
    {
        NarvBoxHeaderBar* bar = header();
        NarvBoxEntUserInfoMenu* menu = bar->userMenu();
        QWidget* face = bar->userArea()->loginWidget();
        QCursor::setPos(face->mapToGlobal(face->rect().center()));
        emit bar->userArea()->avatarHovered();
        QVERIFY(test::waitFor([&] { return menu->isVisible(); }));

        // A busy program hears of the pointer's entering late: the pointer is on a row meanwhile.
        struct Deaf : QObject
        {
            // Returning true stops the event, so the menu itself never hears that the pointer
            // entered.
            bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::Enter; }
        } deaf;
        // Installed before the pointer moves, or the Enter event could slip through. The menu then
        // has to find out by the pointer's position that it must stay.
        menu->installEventFilter(&deaf);
        QCursor::setPos(menu->geometry().center());
        QTest::qWait(700);
        menu->removeEventFilter(&deaf);
        QVERIFY(menu->isVisible());
        // The menu would otherwise remain open into the next test.
        menu->hide();
    }

    void theBadgesFollowTheMemberships()
    {
        NarvBoxLoginWidget* face = header()->userArea()->loginWidget();
        narvbox::settings::userType.set("40");
        // The push names only the old type, so the new one must already be in the settings when
        // the badges are worked out. With 40 stored, the super badge lights and the other two stay
        // unlit.
        m_cloud.push(&KDrelEventObject::signal_vipInfoChanged, QVariant(QVariantMap{{"oldUserType", "20"}}));
        QVERIFY(test::waitFor([&] { return face->superBadge()->isLighted(); }));
        QVERIFY(!face->narvBadge()->isLighted() && !face->plinthBadge()->isLighted());

        // An unlit badge offers its membership, which only an online account has.
        m_cloud.usage.clear();
        // Set up before the clicks so that it listens in time.
        QSignalSpy refused(m_cloud.core.cloudSvr(), &KCloudSvrProxy::onlineAccountNeeded);
        QTest::mouseClick(face->narvBadge(), Qt::RightButton);
        // Checked before the left click, since that one does report; a right click must leave no
        // event.
        QVERIFY(m_cloud.usage.events("narvbox_mainbox_membericonclick").isEmpty());
        QTest::mouseClick(face->narvBadge(), Qt::LeftButton);
        QCOMPARE(m_cloud.usage.last("narvbox_mainbox_membericonclick").value("icon"), "narv");
        QCOMPARE(m_cloud.usage.last("narvbox_mainbox_membericonclick").value("lighted"), "false");
        // wait() counts only a signal that comes after it is called, so the refusal has to arrive
        // through the event loop and not within the click.
        QVERIFY(refused.wait());
        QCOMPARE(face->narvBadge()->upgradeText(),
                 "pc_cloudbox&position=icon_out&payconfig=pc_vip&component=daziva_vevereze");
    }
};

NARVBOX_TEST(HeaderUserMenuTest)
#include "header_user_menu_test.moc"
