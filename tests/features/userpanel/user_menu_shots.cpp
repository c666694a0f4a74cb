/*
 * Takes pictures of the user menus, cards and tray panels in fixed account states and hands each
 * one to test::scaledShot under its own name. The usual path is to script the service's replies or
 * call a widget's update slot directly, show the widget, wait for exposure and for late data, and
 * then grab it. The checks guard that waiting and the input, not the looks. One scripted client
 * serves all the slots, so an account or reply left by one slot is still there in the next. Slots
 * that override domains empty them again at the end.
 */
#include "features/userpanel/ent_user_info_menu.h"
#include "features/userpanel/enterprise_cloud_space_widget.h"
#include "features/userpanel/enterprise_menu_items.h"
#include "features/userpanel/enterprise_user_tray_menu.h"
#include "features/userpanel/personal_promotion_widget.h"
#include "features/userpanel/personal_tray_menu.h"
#include "features/userpanel/privilege_icon_action_widget.h"
#include "features/userpanel/recommend_mgr.h"
#include "features/userpanel/recommend_widget.h"
#include "features/userpanel/user_info_menu.h"
#include "platform/os/paths.h"
#include "platform/runtime/product.h"
#include "platform/ui/privilege_resource.h"
#include "support/base/files.h"
#include "support/base/scaled_shots.h"
#include "support/client/client.h"
#include "uikit/skin/narvbox_skin.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonObject>
#include <QUrl>

namespace {

// Builds a menu, shows it and hands it to the caller, who owns it. The order matters: init()
// builds the rows, and only then does the size hint used for the fixed height count them. Exposure
// is left to the caller, who has to wait for it before grabbing.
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

// Qt Test runs the slots in the order they are declared. Slots whose picture depends on the
// account sign in for themselves; the card, row and tip slots feed their widgets directly.
class UserMenuShots : public QObject
{
    Q_OBJECT

    test::Client m_cloud;

private slots:
    void initTestCase() { NarvBoxSkin::instance()->initSkin(); }

    void headerMenus()
    {
        // The same login is used twice: first as a personal account at 30% of its space, then with
        // the company fields filled in and 97% used. The user name carries over to the second
        // shot.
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
        // The arguments are the package name, its end in seconds since the epoch and a level.
        // 1'900'000'000 falls in March 2030, and level 1 is one for which the row names the end
        // date.
        company->membershipRow()->onGetCompanyVipInfoFinished("Team", 1'900'000'000, 1);
        test::scaledShot(company->grab(), "user-menu-company");
    }

    void enterpriseSpaceCards()
    {
        // std::tuple deduces const char* for names of any length, and the LL suffixes keep the
        // second member one type, so the three entries can share one initializer list. They stand
        // for 30% used, 97% used, and 30% used in mode 2, the mode of a space that is not divided
        // among members.
        for (const auto& [name, used, mode] : {std::tuple{"enterprise-space-card", 3'000'000'000LL, 0},
                                               std::tuple{"enterprise-space-card-full", 9'700'000'000LL, 0},
                                               std::tuple{"enterprise-space-card-used", 3'000'000'000LL, 2}}) {
            // A new card for each entry keeps the mode and figures of the previous one out of the
            // picture.
            KEnterpriseCloudSpaceWidget card;
            card.setFixedSize(px(268, 50));
            card.setSpaceInfo(used, 10'000'000'000LL, mode);
            card.show();
            QVERIFY(QTest::qWaitForWindowExposed(&card));
            test::scaledShot(card.grab(), name);
        }
    }

    void enterpriseRows()
    {
        KEnterpriseMenuItemWidget box;
        // Context and source text together are the key of the translation, so the text has to
        // match the catalogue letter for letter. Without a match, translate() returns the source
        // text itself.
        auto* members = new KEnterpriseMemberWidget(
            &box, QCoreApplication::translate("KNarvBoxEnterpriseUserTrayMenu", "Enterprise Mamber"));
        box.itemLayout()->addWidget(members);
        box.itemLayout()->addWidget(new KEnterpriseUserTrayMenuItemWidget(&box, "Settings"));
        KNarvBoxEnterprisePackageInfo package;
        package.memberCount = 12;
        package.memberLimit = 50;
        // The package is handed over as if a request had just been answered, 12 members of 50, so
        // this slot needs no scripted reply.
        members->onRequestedEnterprisePackageConfig(package);
        members->inviteLabel()->show();
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        test::scaledShot(box.grab(), "enterprise-rows");
    }

    void assistantMenuWithMaterial()
    {
        m_cloud.signIn();
        // The file has to exist before requestMirrowConfig() below, which is what brings its
        // content into the menu. The second text has no link or jump type, so the shot covers both
        // forms of entry.
        test::writeFile(os::paths::configDir() + "/panel-material.json",
                        "{\"TBMB1001\": [{\"sub_text\": \"Welcome back\", \"name_color\": \"rgba(37,99,235,1)\", "
                        "\"text_list\": [{\"text\": \"Upgrade for more room\", \"jump_type\": 1, "
                        "\"link\": \"https://example.org/\"}, {\"text\": \"Faster sync\"}]}]}");
        auto menu = shownMenu<NarvBoxUserInfoMenu>();
        QVERIFY(QTest::qWaitForWindowExposed(menu.get()));
        menu->requestMirrowConfig(false);
        // The material may arrive after the request has returned; a grab without this wait could
        // show the menu still without it.
        QVERIFY(test::waitFor([&] { return !menu->material().isEmpty(); }));
        // 99.9% used, well past the 95% from which the storage row counts as almost full.
        menu->onCloudStorageUpdate(9'990'000'000, 10'000'000'000);
        test::scaledShot(menu->grab(), "user-menu-assistant-material");
    }

    void recommendationTip()
    {
        bool changed = false;
        // The update below passes two flags and no text, so the shared manager has to hold the
        // recommendation first.
        QVERIFY(NarvBoxRecommendMgr::instance()->parseRecommendData(
            R"({"result": "ok", "data": {"label_id": "1", "btn_msg": "More space for your documents"}})", changed));
        NarvBoxRecommendWidget tip;
        tip.setAutoFillBackground(true);
        tip.onRecommendDataUpdate(true, true);
        // The tip is never shown: grab() also renders a hidden widget. No window system or layout
        // gives it a size, so it takes its size hint here.
        tip.resize(tip.sizeHint());
        test::scaledShot(tip.grab(), "header-recommendation-tip");
    }

    void enterprisePanels()
    {
        const QStringList sites = {"plus", "sarnex", "work", "get"};
        for (const QString& site : sites)
            qzr::configs::overrideValue("Domains/" + site, "https://" + site + ".example.org");
        // Both replies are scripted before any panel exists, since a panel may ask as soon as it
        // is made or shown. The space is 3 GiB used of 10 GiB, or 30%.
        m_cloud.service.replyTo("getCompanyUserAllocatedSpaceInfo",
                                {{"response", R"({"quota": 10737418240, "usage": 3221225472})"}});
        m_cloud.service.replyTo("checkUserCompanyPermissions", {{"response", R"({"is_has": true})"}});
        KDrelIpcLoginCache login = test::ScriptedService::signedInUser();
        login.userName = "Ada Lovelace";
        login.companyId = "77";
        login.companyName = "Acme Engineering";
        login.companyAccount = login.companyCloudDrive = true;
        login.companyMemberCount = 12;
        login.companyMemberLimit = 50;
        for (const auto& [name, admin, package] :
             {std::tuple{"enterprise-panel-admin", true, "Team"}, std::tuple{"enterprise-panel-member", false, ""}}) {
            login.companyAdmin = admin;
            login.companyPackage = package;
            // Counted from the current time, so the package is still running whenever the test is
            // run.
            login.companyPackageExpiry = QDateTime::currentDateTime().addDays(30).toSecsSinceEpoch();
            // Signing out first makes each pass a full new sign-in, so the changed administrator
            // flag and package are not mixed with those of the pass before.
            m_cloud.signOut();
            m_cloud.signIn(login);
            KNarvBoxEnterpriseUserTrayMenu panel;
            panel.move(40, 40);
            panel.show();
            QVERIFY(QTest::qWaitForWindowExposed(&panel));
            // Exposure only means that the window is on screen. Settling lets the answers to the
            // panel's requests arrive before the grab.
            m_cloud.settle();
            test::scaledShot(panel.grab(), name);
        }
        // A company whose space is one for all gives no member a share: the card tells what is used, without a bar.
        login.companyAdmin = false;
        login.companySpaceMode = 2;
        // This reply carries no usable share, with a quota of -1 and a usage of 0. The figures for
        // the picture come from the push below: 3 GiB of 10 GiB for the company as a whole.
        m_cloud.service.replyTo("getCompanyUserAllocatedSpaceInfo", {{"response", R"({"quota": -1, "usage": 0})"}});
        m_cloud.signOut();
        m_cloud.signIn(login);
        m_cloud.push(&KDrelEventObject::signal_notifyActionsMapDefault,
                     QMap<QString, QString>{{"type", "CloudSpaceStorageInfoUpdated"},
                                            {"usedSize", "3221225472"},
                                            {"totalSize", "10737418240"}});
        KNarvBoxEnterpriseUserTrayMenu whole;
        whole.move(40, 40);
        whole.show();
        QVERIFY(QTest::qWaitForWindowExposed(&whole));
        m_cloud.settle();
        test::scaledShot(whole.grab(), "enterprise-panel-whole-space");
        for (const QString& site : sites)
            qzr::configs::overrideValue("Domains/" + site, {});
    }

    void personalPanels()
    {
        // The slot before leaves a company member signed in, so this one starts by signing out and
        // takes a fresh personal login.
        m_cloud.signOut();
        KDrelIpcLoginCache login = test::ScriptedService::signedInUser();
        login.userName = "Ada Lovelace";
        m_cloud.signIn(login);
        // 9950 MiB of 10240 MiB, about 97% used, with 290 MiB left.
        m_cloud.service.replyTo("getStorageInfo",
                                {{"ResultCode", "0"}, {"usedSize", "10433331200"}, {"totalSize", "10737418240"}});
        qzr::configs::overrideValue("Domains/sarnex", "https://sarnex.example.org");
        qzr::configs::overrideValue("Domains/get", "https://get.example.org");
        qzr::configs::overrideValue("Domains/personalact", "https://act.example.org");
        KNarvboxPersonalTrayMenu panel;
        panel.move(40, 40);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        m_cloud.settle();
        // The slash stands between the used and the total size, so its appearance shows that the
        // storage reply has reached the card.
        QTRY_VERIFY(panel.cloudSpaceAction()->card()->usageLabel()->text().contains('/'));
        test::scaledShot(panel.grab(), "personal-panel");

        // Remote material, with its pictures from files.
        const QString folder = test::homePath("material");
        QDir().mkpath(folder);
        // Saves a plain coloured picture and returns its file URL, so the material can name a
        // picture by URL without any network. The format follows from the suffix of the name.
        const auto picture = [&](const QString& name, QSize size, const QColor& colour) {
            QImage image(size, QImage::Format_ARGB32);
            image.fill(colour);
            image.save(folder + '/' + name);
            return QUrl::fromLocalFile(folder + '/' + name).toString();
        };
        const QJsonObject privilege{
            {"sub_material_background",
             QJsonObject{{"identity_name_background",
                          QJsonObject{{"a", picture("background.png", {276, 150}, QColor("#1d55d3"))}}}}},
            {"ad_text", "More room for your documents"},
            {"ad_text_color", "rgba(255,255,255,1)"},
            {"expire", "Member until 2027-06-30"},
            {"expire_color", "rgba(255,255,255,0.8)"}};
        // The card finds the picture by this nesting: the privilege object sits in identity_panel
        // under mian_card, spelled as here. If the path does not match, the background stays null
        // and the wait below fails.
        const QJsonObject material{
            {"mk_key", "m1"},
            {"mian_card", QJsonObject{{"identity_panel",
                                       QJsonObject{{"userinfopanel", QJsonObject{}}, {"privilegepanel", privilege}}}}}};
        KPersonalUserInfoWidget* card = panel.userCardAction()->card();
        card->onMirrowConfigReply(MirrowStatus::Success, {material});
        // The reply holds only the picture's URL; the background is filled once the picture has
        // been loaded, which may be later than the call.
        QTRY_VERIFY(!card->promotionCard()->background.isNull());
        // The labels take the width of their new texts from the event loop.
        QTest::qWait(50);
        test::scaledShot(panel.grab(), "personal-panel-material");
        for (const char* site : {"sarnex", "get", "personalact"})
            qzr::configs::overrideValue(QStringLiteral("Domains/%1").arg(site), {});
    }

    void atScaleTwo() { QVERIFY(test::shootAtScaleTwo("user_menu_shots")); }
};

NARVBOX_TEST(UserMenuShots)
#include "user_menu_shots.moc"
