#include "cloudclient/drel_util.h"
#include "mainwindow/header/avatar.h"
#include "mainwindow/header/head_button.h"
#include "mainwindow/header/user_info_widget.h"
#include "support/base/runner.h"
#include "support/core/test_core.h"
#include "uikit/skin/narvbox_skin.h"

#include <QApplication>
#include <QTimer>

/// The picture's menu signs out and "Login Account" signs in, through the real cloud service, and the user area
/// follows.
class HeaderSignInJourneyTest : public QObject
{
    Q_OBJECT

    test::TestCore m_core;

private slots:
    void loginAccountSignsIn()
    {
        NarvBoxSkin::instance()->initSkin();
        PyraLiteUi::KDrelUtil* util = PyraLiteUi::KDrelUtil::instance();
        util->init();
        QVERIFY(m_core.waitUntilConnected());
        NarvBoxUserInfoWidget area;
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));

        // The local account is signed in at its first start.
        QVERIFY(test::waitFor([&] { return util->isLogined(); }));
        util->logout();
        QVERIFY(test::waitFor([&] { return area.unloginWidget()->isVisible(); }));
        QVERIFY(!area.loginWidget()->isVisible());

        QTest::mouseClick(area.unloginWidget()->loginButton(), Qt::LeftButton);
        QVERIFY(test::waitFor([&] { return area.loginWidget()->isVisible(); }));
        QVERIFY(util->isLogined());
        QVERIFY(!area.unloginWidget()->isVisible());

        // The picture's menu signs out again, from the keyboard too.
        QTimer::singleShot(0, [] {
            QWidget* menu = QApplication::activePopupWidget();
            QVERIFY(menu);
            QTest::keyClick(menu, Qt::Key_Down);
            QTest::keyClick(menu, Qt::Key_Return);
        });
        QTest::keyClick(area.loginWidget()->avatar(), Qt::Key_Return);
        QVERIFY(test::waitFor([&] { return area.unloginWidget()->isVisible(); }));
        QVERIFY(!util->isLogined());
    }
};

NARVBOX_TEST(HeaderSignInJourneyTest)
#include "header_sign_in_journey_test.moc"
