#include "features/userpanel/ent_user_info_menu.h"
#include "features/userpanel/privilege_icon_action_widget.h"
#include "features/userpanel/recommend_mgr.h"
#include "features/userpanel/recommend_widget.h"
#include "features/userpanel/user_info_menu.h"
#include "platform/os/paths.h"
#include "support/base/files.h"
#include "support/base/scaled_shots.h"
#include "support/client/client.h"
#include "uikit/skin/narvbox_skin.h"

namespace {

template <typename Menu>
std::unique_ptr<Menu> shownMenu()
{
    auto menu = std::make_unique<Menu>();
    menu->setShadowWidth(0);
    menu->init();
    menu->move(40, 40);
    menu->setFixedHeight(menu->sizeHint().height());
    menu->show();
    return menu;
}

} // namespace

class UserMenuShots : public QObject
{
    Q_OBJECT

    test::Client m_cloud;

private slots:
    void initTestCase() { NarvBoxSkin::instance()->initSkin(); }

    void headerMenus()
    {
        KDrelIpcLoginCache login = test::ScriptedService::signedInUser();
        login.userName = "Ada Lovelace";
        m_cloud.signIn(login);
        auto personal = shownMenu<NarvBoxEntUserInfoMenu>();
        QVERIFY(QTest::qWaitForWindowExposed(personal.get()));
        personal->onCloudStorageUpdate(3'000'000'000, 10'000'000'000);
        test::scaledShot(personal->grab(), "user-menu-personal");
        personal->hide();

        login.companyId = "77";
        login.companyName = "Acme";
        login.companyAccount = login.companyCloudDrive = true;
        m_cloud.signIn(login);
        auto company = shownMenu<NarvBoxEntUserInfoMenu>();
        QVERIFY(QTest::qWaitForWindowExposed(company.get()));
        company->onCloudStorageUpdate(9'700'000'000, 10'000'000'000);
        company->membershipRow()->onGetCompanyVipInfoFinished("Team", 1'900'000'000, 1);
        test::scaledShot(company->grab(), "user-menu-company");
    }

    void assistantMenuWithMaterial()
    {
        m_cloud.signIn();
        test::writeFile(os::paths::configDir() + "/panel-material.json",
                        "{\"TBMB1001\": [{\"sub_text\": \"Welcome back\", \"name_color\": \"rgba(37,99,235,1)\", "
                        "\"text_list\": [{\"text\": \"Upgrade for more room\", \"jump_type\": 1, "
                        "\"link\": \"https://example.org/\"}, {\"text\": \"Faster sync\"}]}]}");
        auto menu = shownMenu<NarvBoxUserInfoMenu>();
        QVERIFY(QTest::qWaitForWindowExposed(menu.get()));
        menu->requestMirrowConfig(false);
        QVERIFY(test::waitFor([&] { return !menu->material().isEmpty(); }));
        menu->onCloudStorageUpdate(9'990'000'000, 10'000'000'000);
        test::scaledShot(menu->grab(), "user-menu-assistant-material");
    }

    void recommendationTip()
    {
        bool changed = false;
        QVERIFY(NarvBoxRecommendMgr::instance()->parseRecommendData(
            R"({"result": "ok", "data": {"label_id": "1", "btn_msg": "More space for your documents"}})", changed));
        NarvBoxRecommendWidget tip;
        tip.setAutoFillBackground(true);
        tip.onRecommendDataUpdate(true, true);
        tip.resize(tip.sizeHint());
        test::scaledShot(tip.grab(), "header-recommendation-tip");
    }

    void atScaleTwo() { QVERIFY(test::shootAtScaleTwo("user_menu_shots")); }
};

NARVBOX_TEST(UserMenuShots)
#include "user_menu_shots.moc"
