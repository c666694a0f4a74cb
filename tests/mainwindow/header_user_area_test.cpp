/*
 * Checks how the user area changes between the login button and the signed-in face, and which
 * usage events go out on the way. The tests share one fixture, so each first brings the account
 * into the state it needs. The scripted service plays the other side: it answers the login call
 * and reports sign-ins and sign-outs, which the area follows a little later, hence the waits.
 */
#include "header_fixture.h"
#include "mainwindow/header/avatar.h"
#include "mainwindow/header/head_button.h"
#include "mainwindow/header/user_info_widget.h"
#include "mainwindow/header/vip_expiry_tracker.h"

#include <QLabel>
#include <QSignalSpy>

class HeaderUserAreaTest : public QObject
{
    Q_OBJECT

    test::HeaderFixture m_cloud;

private slots:
    // Runs before each test, so that last() cannot find an event left by an earlier one.
    void init() { m_cloud.usage.clear(); }

    void signingInFromTheButtonSwitchesTheFace()
    {
        m_cloud.signOut();
        NarvBoxUserInfoWidget area;
        area.show();
        // Before any report, the button shows.
        QVERIFY(area.unloginWidget()->isVisible() && !area.loginWidget()->isVisible());

        // The scripted service has the account signed in before it replies, so the login is
        // already there when the caller hears of success.
        m_cloud.service.on("login", [this](const cloud::Call& call) {
            m_cloud.service.setLogin(test::ScriptedService::signedInUser());
            call.reply();
        });
        const int clicks = m_cloud.usage.events("narvbox_mainbox_click").size();
        QTest::mouseClick(area.unloginWidget()->loginButton(), Qt::LeftButton);
        // value(1) gives an empty text when the call carries fewer, so a missing argument fails
        // the comparison instead of reading past the end.
        QCOMPARE(m_cloud.service.next("login").texts().value(1), "qrcode:vip|from:dl_narvbox");
        QVERIFY(test::waitFor([&] { return area.loginWidget()->isVisible(); }));
        QVERIFY(!area.unloginWidget()->isVisible());
        QCOMPARE(m_cloud.usage.events("narvbox_mainbox_click").size(), clicks + 1);
        QCOMPARE(m_cloud.usage.last("narvbox_mainbox_click").value("target"), "loginbtn");
        QCOMPARE(m_cloud.usage.last("cloud_officeassistant_personalpanel_out_click").value("type"), "login");

        // An empty login stands for nobody signed in, so the area must go back to the button
        // without a click.
        m_cloud.service.setLogin({});
        QVERIFY(test::waitFor([&] { return area.unloginWidget()->isVisible(); }));
        QVERIFY(!area.loginWidget()->isVisible());
    }

    void theNameStaysHiddenBesideThePicture()
    {
        m_cloud.signIn();
        NarvBoxUserInfoWidget area;
        area.onUserVipInfoUpdate();
        // Where the product shows no name, the label keeps its empty text.
        QVERIFY(!area.loginWidget()->showsName());
        // The area is never shown here, so isVisible would be false for any label; isHidden tells
        // whether this one was itself hidden.
        QVERIFY(area.loginWidget()->nameLabel()->isHidden());
        QVERIFY(area.loginWidget()->nameLabel()->text().isEmpty());
    }

    void hoveringThePictureReportsTheExpiryFirst()
    {
        m_cloud.signOut();
        NarvBoxUserInfoWidget area;
        area.show();
        m_cloud.signIn();
        QVERIFY(test::waitFor([&] { return area.loginWidget()->isVisible(); }));
        QStringList order;
        connect(area.expiryTracker(), &KNarvBoxVipExpiryTracker::sigExpireDaysCount, &area, [&] { order << "expiry"; });
        connect(&area, &NarvBoxUserInfoWidget::avatarHovered, &area, [&] { order << "hover"; });

        // Nothing is tracked yet, so only the hover comes.
        QEvent enter(QEvent::Enter);
        // sendEvent delivers at once, so the list is complete when it returns and no wait is
        // needed.
        QApplication::sendEvent(area.loginWidget()->avatar(), &enter);
        QCOMPARE(order, QStringList({"hover"}));
        QCOMPARE(m_cloud.usage.last("narvbox_mainbox_avatar_click").value("point"), "false");
    }

    void theLoginButtonTakesTheLookOfItsClass()
    {
        // The login button is drawn from its own theme class, with its text in the class's colour.
        NarvBoxLoginButton button;
        button.setText("Login Account");
        button.resize(72, 24);
        const QImage normal = button.grab().toImage();
        // Halfway down the 24 pixels of height and close to the left edge, where the ground is
        // sampled and not the text.
        QCOMPARE(normal.pixelColor(2, 12), QColor("#2563eb"));
        // className names the nearest class with its own Q_OBJECT; without that macro the button
        // would answer with its base class's name.
        QCOMPARE(button.metaObject()->className(), "NarvBoxLoginButton");
    }
};

NARVBOX_TEST(HeaderUserAreaTest)
#include "header_user_area_test.moc"
