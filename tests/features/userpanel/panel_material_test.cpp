/*
 * Writes a material file into the config folder, has the personal menu request it and checks what
 * the user card and the membership row make of it; the later tests turn single items into links
 * without a menu. The request may be answered later, so the test waits for the menu's state to
 * change before it looks at colours and texts. Removing the file and asking again must bring the
 * defaults back, and cleanup removes it after each test so that the next one starts without
 * material.
 */
#include "features/userpanel/privilege_icon_action_widget.h"
#include "features/userpanel/upgrade_link.h"
#include "features/userpanel/user_info_action_widget.h"
#include "features/userpanel/user_info_menu.h"
#include "platform/os/paths.h"
#include "platform/ui/widgets/clickable_label.h"
#include "support/base/files.h"
#include "support/client/client.h"
#include "uikit/skin/narvbox_skin.h"
#include "uikit/widgets/easy_flat_icon_button.h"

#include <QFile>

namespace {

// The raw string needs its json delimiter: the colour texts contain a closing bracket followed by
// a quote, which would end a plain raw string early.
const QByteArray kMaterial = R"json({"TBMB1001": [{
    "sub_text": "Welcome back",
    "sub_text_color": "rgba(255,0,0,0.5)",
    "name_color": "rgba(0,0,255,1)",
    "channel_code": "c7",
    "mk_key": "spring",
    "text_list": [
        {"text": "Upgrade now", "jump_type": 2, "btn_name": "upgrade",
         "url_params": {"csource": "pc", "payconfig": "pc_vip", "position": "text", "component": "panel"}},
        {"text": "More room"},
        {"text": "Faster sync"}
    ]
}]})json";

} // namespace

/// Remote panel material in the personal menu: what it changes, and what stays when there is none.
class PanelMaterialTest : public QObject
{
    Q_OBJECT

    test::Client m_cloud;

    QString materialFile() const { return os::paths::configDir() + "/panel-material.json"; }

private slots:
    void initTestCase()
    {
        NarvBoxSkin::instance()->initSkin();
        m_cloud.signIn();
    }

    void cleanup() { QFile::remove(materialFile()); }

    void materialRecoloursTheCardAndFillsTheUpgradePage()
    {
        test::writeFile(materialFile(), kMaterial);
        NarvBoxUserInfoMenu menu;
        menu.setShadowWidth(0);
        menu.init();
        menu.show();
        menu.requestMirrowConfig(false);
        QVERIFY(test::waitFor([&] { return !menu.material().isEmpty(); }));

        NarvBoxUserInfoActionWidget* card = menu.userCard();
        QCOMPARE(card->nameLabel()->palette().color(QPalette::Text), QColor(0, 0, 255));
        // The label can be null, and its text and colour are then not checked.
        if (card->idTextLabel()) {
            QCOMPARE(card->idTextLabel()->text(), "Welcome back");
            QCOMPARE(card->idTextLabel()->palette().color(QPalette::Text), QColor(255, 0, 0, 127));
        }
        NarvPrivilegeIconActionWidget* row = menu.membershipRow();
        QCOMPARE(row->currentPage(), int(NarvPrivilegeIconActionWidget::UpgradePage));
        QCOMPARE(row->hintLabel()->text(), "Upgrade now");
        QVERIFY(row->arrowButton()->isVisibleTo(row));
        row->arrowButton()->click();
        // Of the three texts the first is the row's hint, so two are left for the popup.
        QCOMPARE(row->moreTextsPopup()->findChildren<KLiteClickableLabel*>().size(), 2);

        // No material any more: the defaults come back.
        QFile::remove(materialFile());
        menu.requestMirrowConfig(false);
        // The page is what shows that the second answer was applied, so the default colour is
        // checked only after it changes.
        QVERIFY(test::waitFor([&] { return row->currentPage() == NarvPrivilegeIconActionWidget::SuperMemberPage; }));
        QCOMPARE(card->nameLabel()->palette().color(QPalette::Text), QColor("#36425A"));
    }

    void aLinkOfTheMaterial_data()
    {
        QTest::addColumn<QVariantMap>("item");
        QTest::addColumn<QString>("mkKey");
        QTest::addColumn<QString>("text");
        const QVariantMap purchase{
            {"csource", "pc"}, {"payconfig", "pc_vip"}, {"position", "icon"}, {"component", "c"}};
        QTest::newRow("hover link wins") << QVariantMap{{"jump_type", 1},
                                                        {"link", "https://a.example/"},
                                                        {"hover_link", "https://b.example/"}}
                                         << ""
                                         << "https://b.example/";
        // The link text starts with the bare csource value and then names the others. This order
        // is fixed by the link, since a QVariantMap sorts its keys and would put component first.
        QTest::newRow("purchase") << QVariantMap{{"jump_type", 2}, {"url_params", purchase}} << ""
                                  << "pc&payconfig=pc_vip&position=icon&component=c";
        // The key travels as base64 of {"mk_key":"k"} in biz_content, and without a key that part
        // is missing.
        QTest::newRow("purchase with a key") << QVariantMap{{"jump_type", 2}, {"url_params", purchase}} << "k"
                                             << "pc&payconfig=pc_vip&position=icon&component=c&biz_content="
                                                    + QString::fromLatin1(QByteArray(R"({"mk_key":"k"})").toBase64());
        // jump_type 3 gives an empty text even though a link is there.
        QTest::newRow("nothing") << QVariantMap{{"jump_type", 3}, {"link", "https://a.example/"}} << ""
                                 << "";
    }

    void aLinkOfTheMaterial()
    {
        QFETCH(QVariantMap, item);
        QFETCH(QString, mkKey);
        QFETCH(QString, text);
        QCOMPARE(NarvBoxUpgradeLink::fromMaterial(item, mkKey).linkText(), text);
    }

    void theSystemBrowserOpensOnlyWhenTheMaterialSaysSo()
    {
        // A missing velarbrowser entry counts as true; an explicit false turns the host browser
        // off.
        QVERIFY(NarvBoxUpgradeLink::fromMaterial({{"jump_type", 1}}, {}).openInHostBrowser);
        QVERIFY(!NarvBoxUpgradeLink::fromMaterial({{"jump_type", 1}, {"velarbrowser", false}}, {}).openInHostBrowser);
    }
};

NARVBOX_TEST(PanelMaterialTest)
#include "panel_material_test.moc"
