#include "cloudclient/drel_util.h"
#include "mainwindow/header/head_button.h"
#include "mainwindow/header/user_info_widget.h"
#include "support/base/runner.h"
#include "support/core/test_core.h"
#include "uikit/skin/narvbox_skin.h"

/// Signed out, "Login Account" signs in through the real cloud service, and the user area follows.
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
    }
};

NARVBOX_TEST(HeaderSignInJourneyTest)
#include "header_sign_in_journey_test.moc"
