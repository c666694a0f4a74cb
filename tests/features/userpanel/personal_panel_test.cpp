/*
 * Checks the personal panel piece by piece, mostly by handing replies straight to the widgets'
 * slots instead of waiting for a service. A click ends in one of four places, each recorded by a
 * helper: a page in m_launcher, a desktop address in m_desktop, a purchase offer in m_upgrades, or
 * a usage event in m_cloud.usage. The tests share these recorders, the signed-in user and the
 * domain overrides, so a test that changes the user or a domain sets it back. Pictures come from
 * m_server through a cache that init empties before each test.
 */
#include "features/userpanel/panel_picture_cache.h"
#include "features/userpanel/personal_cloud_space_widget.h"
#include "features/userpanel/personal_material_link.h"
#include "features/userpanel/personal_promotion_widget.h"
#include "features/userpanel/personal_tray_menu.h"
#include "features/userpanel/personal_user_card.h"
#include "platform/runtime/json_helper.h"
#include "platform/runtime/product.h"
#include "platform/ui/lite_style.h"
#include "platform/ui/privilege_resource.h"
#include "support/client/client.h"
#include "support/desktop/fake_desktop.h"
#include "support/keyboard/keyboard.h"
#include "support/web/web_server.h"
#include "uikit/draw/draw_helper.h"
#include "uikit/skin/narvbox_skin.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMouseEvent>
#include <QSignalSpy>

namespace {

QByteArray pngPicture(const QColor& color)
{
    QImage picture(8, 8, QImage::Format_ARGB32);
    picture.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

// Text that is not a JSON object gives an empty object, not an error, so a typing mistake in a
// literal shows up as missing values.
QJsonObject object(const QString& text)
{
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

} // namespace

/// The personal panel: the links of its remote material, its user card over the material's card or the default
/// one, the space card with its bar and thresholds, and the panel's rows. Texts are compared as the English translation
/// gives them.
class PersonalPanelTest : public QObject
{
    Q_OBJECT

    test::Client m_cloud;
    test::FakeLauncher m_launcher;
    test::FakeDesktop m_desktop;
    test::WebServer m_server;
    // The texts of each showUpgradeVip call. Emptied before each test and each data row, so sizes
    // count from zero within one.
    QList<QStringList> m_upgrades;

    // Gives the page of the launcher's next start: the second argument is split at its first
    // question mark, and what follows is decoded from base64. An argument without a question mark
    // gives an empty string. For some pages the decoded text is the address, for others a JSON
    // object that contains it.
    QString nextPageUrl()
    {
        const QString page = m_launcher.next().value(1);
        return QString::fromUtf8(QByteArray::fromBase64(page.section('?', 1).toLatin1()));
    }

    /// A material whose pictures lie on the test's server, with a badge unless \a withBadge is false.
    QJsonObject material(bool withBadge = true)
    {
        // The address is wrapped in a QJsonValue so that it can stand directly in the nested
        // initializer lists below.
        const auto url = [this](const QString& name) { return QJsonValue(m_server.url("/" + name)); };
        QJsonObject userInfo{{"sub_material_head_circle", QJsonObject{{"syn_head_circle", url("frame.png")}}},
                             {"badge_url", QJsonObject{{"badge_url_mode", "link"}, {"link", "https://vip.test/b"}}}};
        // The three states of the badge go in together or not at all. The badge's link stays
        // either way, so a material without a badge still names a page for it.
        if (withBadge)
            userInfo.insert("sub_material_badge", QJsonObject{{"syn_icon_light_click", url("click.png")},
                                                              {"syn_icon_light_hover", url("hover.png")},
                                                              {"syn_icon_light_normal", url("normal.png")}});
        const QJsonObject privilege{
            {"sub_material_background", QJsonObject{{"identity_name_background", QJsonObject{{"a", url("bg.png")}}}}},
            {"ad_text", "More room"},
            {"ad_text_color", "rgba(255,255,255,1)"},
            {"ad_text_url", QJsonObject{{"ad_text_url_mode", "link"}, {"link", "https://vip.test/ad"}}},
            {"expire", "2027-01-01"},
            {"identity_name",
             QJsonObject{{"identity_name_mode", QJsonObject{{"mode", "link"}, {"link", "https://vip.test/id"}}}}}};
        return {{"mk_key", "mk1"},
                {"mian_card", QJsonObject{{"identity_panel",
                                           QJsonObject{{"userinfopanel", userInfo}, {"privilegepanel", privilege}}}}}};
    }

private slots:
    void initTestCase()
    {
        NarvBoxSkin::instance()->initSkin();
        for (const char* name : {"frame.png", "click.png", "hover.png", "normal.png", "bg.png"})
            m_server.serve(QStringLiteral("/%1").arg(name), pngPicture(Qt::red));
        // Purchase calls stay within the test: the lambda only notes their texts.
        m_cloud.core.cloudSvr()->serveLocally("showUpgradeVip",
                                              [this](const cloud::Call& call) { m_upgrades << call.texts(); });
        // A standing answer of zero sizes for whatever asks for storage on its own. Tests that
        // need real figures pass them to onGetCloudStorageFinished.
        m_cloud.service.replyTo("getStorageInfo", {{"ResultCode", "0"}, {"usedSize", "0"}, {"totalSize", "0"}});
    }

    void init()
    {
        m_upgrades.clear();
        // A picture kept from an earlier test would be applied at once and hide whether this test
        // loads it.
        userpanel::clearPanelPictureCache();
    }

    // Mode 1 is the pay panel, 2 a web link and 0 neither. The target is the csource for a pay
    // panel and the link for the other modes.
    void aLinkIsReadFromItsMaterial_data()
    {
        QTest::addColumn<QString>("material");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("target");
        QTest::newRow("web link") << R"({"m": "link", "link": "https://a.test/"})" << 2 << "https://a.test/";
        QTest::newRow("pay panel") << R"({"m": "paypanel", "paypanel": {"csource": "c", "sku_key": "k"}})" << 1 << "c";
        // Naming the pay panel is not enough: without its object there is nothing to buy, and the
        // link ends up with mode 0.
        QTest::newRow("pay panel without its object") << R"({"m": "paypanel"})" << 0 << "";
        // The address is present but the kind is unknown, so neither the mode nor the link is
        // taken over.
        QTest::newRow("another kind") << R"({"m": "popup", "link": "https://a.test/"})" << 0 << "";
        QTest::newRow("nothing") << "{}" << 0 << "";
    }

    void aLinkIsReadFromItsMaterial()
    {
        QFETCH(QString, material);
        // The first argument names the member that holds the kind, here "m"; the details are read
        // from its neighbours in the same object.
        const KPersonalMaterialLink link = userpanel::parseMaterialLink("m", object(material), "key");
        QTEST(link.mode, "mode");
        QTEST(link.mode == KPersonalMaterialLink::PayPanel ? link.csource : link.link, "target");
    }

    void aLinkRunsItsPageOrThePurchase()
    {
        KPersonalMaterialLink link;
        link.mode = KPersonalMaterialLink::PayPanel;
        link.csource = "cs";
        link.position = "pos";
        link.component = "comp";
        link.payconfig = "pay";
        // With mkKey and skuKey empty, their parameters are left out entirely instead of being
        // sent without a value.
        userpanel::runMaterialLink(link);
        QTRY_COMPARE(m_upgrades.size(), 1);
        QCOMPARE(m_upgrades[0].value(0), "cs&position=pos&component=comp&payconfig=pay");

        link.mkKey = "mk1";
        link.skuKey = "sku";
        userpanel::runMaterialLink(link);
        QTRY_COMPARE(m_upgrades.size(), 2);
        // biz_content is the base64 of a compact JSON object. Its 16 bytes encode to 24 characters
        // ending in "==", and they go into the text as they are, without percent-encoding.
        const QString content = QString::fromLatin1(QByteArray(R"({"mk_key":"mk1"})").toBase64());
        QCOMPARE(m_upgrades[1].value(0),
                 "cs&position=pos&component=comp&payconfig=pay&biz_content=" + content + "&sku_key=sku");

        // Starting from an empty link drops the purchase fields, so the page below can only come
        // from the web link.
        link = {};
        link.mode = KPersonalMaterialLink::WebLink;
        link.link = "https://vip.test/page?a=1";
        userpanel::runMaterialLink(link);
        QCOMPARE(nextPageUrl(), "https://vip.test/page?a=1");
    }

    // The inner object is expected to hold exactly one entry, whose name does not matter: "one"
    // gives "x", while "two" with its entries a and b gives nothing, as does a missing member. The
    // last check passes two file names and gets no icon; a badge has three pictures.
    void theMaterialsPicturesAreReadWithCare()
    {
        const QJsonObject parent = object(R"({"one": {"inner": {"a": "x"}}, "two": {"inner": {"a": "x", "b": "y"}}})");
        QCOMPARE(userpanel::subMaterialValue(parent, "one", "inner"), "x");
        QVERIFY(userpanel::subMaterialValue(parent, "two", "inner").isEmpty());
        QVERIFY(userpanel::subMaterialValue(parent, "none", "inner").isEmpty());
        QVERIFY(userpanel::stateIconFromFiles({"a.png", "b.png"}).isNull());
    }

    void theCardShowsTheMaterialOrTheDefault()
    {
        KPersonalUserInfoWidget card;
        card.show();
        // Page 1 is the default card and page 0 the material's; a new card starts with the default
        // until a reply arrives.
        QCOMPARE(card.currentPage(), 1);

        card.onMirrowConfigReply(MirrowStatus::Success, {material()});
        QCOMPARE(card.currentPage(), 0);
        // The page changes within the call, but the pictures are still on their way, so these
        // three checks retry.
        QTRY_VERIFY(!card.promotionCard()->background.isNull());
        QTRY_VERIFY(!card.memberIcon()->icon().isNull());
        QTRY_VERIFY(!card.avatarWidget()->frame.isNull());
        QCOMPARE(card.promotionCard()->adTextLabel->text(), "More room");
        QCOMPARE(card.promotionCard()->expiryLabel->text(), "2027-01-01");
        // The alpha in "rgba(255,255,255,1)" is a fraction: 1 has to become 255, or the comparison
        // with an opaque white fails.
        QCOMPARE(card.promotionCard()->adTextLabel->palette().color(QPalette::Text), QColor(255, 255, 255));

        // The identity and the expiry run one link, and each click is reported with the material's key.
        m_cloud.usage.clear();
        emit card.promotionCard()->expiryLabel->labelClicked();
        QCOMPARE(nextPageUrl(), "https://vip.test/id");
        emit card.promotionCard()->identityLabel->labelClicked();
        QCOMPARE(nextPageUrl(), "https://vip.test/id");
        // This is the event of the identity's click, the second of the two; its position is
        // "inner_text".
        const QVariantMap click = m_cloud.usage.last("mirrow_material_click");
        QCOMPARE(click.value("mk_key").toString(), "mk1");
        QCOMPARE(click.value("position").toString(), "inner_text");
        QCOMPARE(click.value("channel_code").toString(), "YFWSFK1002");

        // A material of pictures that are all cached is applied at once, without asking the server.
        const int asked = m_server.requests("/bg.png").size();
        KPersonalUserInfoWidget again;
        again.onMirrowConfigReply(MirrowStatus::Success, {material()});
        // No event loop runs between the reply and this check, so the background can only have
        // come from the cache.
        QVERIFY(!again.promotionCard()->background.isNull());
        QCOMPARE(m_server.requests("/bg.png").size(), asked);
    }

    void aFailedAnswerLeavesNothingOfTheLastAccount()
    {
        KPersonalUserInfoWidget card;
        card.onMirrowConfigReply(MirrowStatus::Success, {material()});
        // The pictures have to be in place first, otherwise the checks after the failed answer
        // would pass on a card that never had any.
        QTRY_VERIFY(!card.memberIcon()->icon().isNull());
        QTRY_VERIFY(!card.avatarWidget()->frame.isNull());

        // An answer without data has to take back everything the material set: the page, the
        // badge's icon and link, and the avatar's frame. Otherwise the next account would see the
        // previous one's membership.
        card.onMirrowConfigReply(MirrowStatus::NoData, {});
        QCOMPARE(card.currentPage(), 1);
        QVERIFY(card.memberIcon()->icon().isNull());
        QVERIFY(card.avatarWidget()->frame.isNull());
        QCOMPARE(card.badgeLink().mode, int(KPersonalMaterialLink::Nothing));

        // A material without the main card changes nothing, and one without the badge clears the icon.
        card.onMirrowConfigReply(MirrowStatus::Success, {material()});
        QTRY_VERIFY(!card.memberIcon()->icon().isNull());
        // This material has a key but no main card. The page and the badge of the material before
        // it stay.
        card.onMirrowConfigReply(MirrowStatus::Success, {QJsonObject{{"mk_key", "x"}}});
        QCOMPARE(card.currentPage(), 0);
        QVERIFY(!card.memberIcon()->icon().isNull());
        card.onMirrowConfigReply(MirrowStatus::Success, {material(false)});
        // Checked without waiting, so the old icon has to go within the call.
        QVERIFY(card.memberIcon()->icon().isNull());
    }

    void theCardNamesThePerson()
    {
        KDrelIpcLoginCache login = test::ScriptedService::signedInUser();
        // Sixty wide letters do not fit the label, so the name is cut short with an ellipsis and
        // the tool tip gives it in full. The short ID fits and gets no tool tip.
        login.userName = QString(60, 'W');
        // Signed in before the card is built, so that the card finds the long name from the start.
        m_cloud.signIn(login);
        KPersonalUserInfoWidget card;
        card.show();
        QVERIFY(card.nameLabel()->text().endsWith(QChar(0x2026)));
        QCOMPARE(card.nameLabel()->toolTip(), login.userName);
        QCOMPARE(card.idLabel()->text(), "ID: 1001");
        QVERIFY(card.idLabel()->toolTip().isEmpty());

        m_cloud.usage.clear();
        emit card.avatarWidget()->clicked();
        QCOMPARE(m_cloud.usage.names(), QStringList{"narvbox_mainbox_selfpanel_avatarclick"});
        QCOMPARE(m_launcher.next().value(1), "plugin://pageUserCenter?method=redirectUrl");
        // Puts the usual user back for the tests that follow.
        m_cloud.signIn();
    }

    // The rows lie on the edges of the rules. Free space decides the role and the offer, and the
    // ratio only the length of the fill: 1 byte used of 100000 is nearly nothing, yet it counts as
    // short of space because the whole drive is below the first threshold.
    void theBarFollowsTheFigures_data()
    {
        QTest::addColumn<qint64>("used");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<qint64>("free");
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("offer");

        constexpr qint64 kMB = 1 << 20;
        // The plain ratio would be 0.00001; a drive that is not empty shows at least 0.05, so that
        // its fill can be seen.
        QTest::newRow("a little used") << 1LL << 100000LL << 0.05 << 99999LL << "not-enough"
                                       << "synpanel_cloudwillfull";
        // The minimum of 0.05 does not apply to an empty drive, whose ratio stays 0.
        QTest::newRow("empty drive") << 0LL << 1000 * kMB << 0.0 << 1000 * kMB << "normal"
                                     << "";
        // 1000 MB less 700 MB leaves exactly 300 MB, and the threshold itself already counts as
        // short.
        QTest::newRow("free at the first threshold") << 700 * kMB << 1000 * kMB << 0.7 << 300 * kMB << "not-enough"
                                                     << "synpanel_cloudwillfull";
        // With 1024 bytes free the plain ratio is about 0.99999902, which is within the tolerance
        // of 0.000001 around the expected 1.
        QTest::newRow("free at the second threshold")
            << 1000 * kMB - 1024 << 1000 * kMB << 1.0 << 1024LL << "almost-full"
            << "synpanel_cloudfull";
        // Twice the quota is used: the ratio stops at 1 and the free space at 0 instead of turning
        // negative.
        QTest::newRow("over the quota") << 2000 * kMB << 1000 * kMB << 1.0 << 0LL << "almost-full"
                                        << "synpanel_cloudfull";
    }

    void theBarFollowsTheFigures()
    {
        QFETCH(qint64, used);
        QFETCH(qint64, total);
        QFETCH(QString, offer);
        KPersonalSpaceBar bar;
        bar.resize(bar.sizeHint());
        // Before any figures there is nothing to offer.
        bar.offerUpgrade();
        bar.setFigures(used, total);
        QFETCH(double, ratio);
        QVERIFY(qAbs(bar.usedRatio() - ratio) < 1e-6);
        QTEST(bar.freeSpace(), "free");
        QTEST(bar.fillRole(), "role");

        bar.offerUpgrade();
        if (offer.isEmpty()) {
            // A call that must not come cannot be waited for, so it gets 50 ms in which to show
            // up.
            QTest::qWait(50);
            QVERIFY(m_upgrades.isEmpty());
        } else {
            QTRY_COMPARE(m_upgrades.size(), 1);
            QCOMPARE(m_upgrades[0].value(0), "pc_cloud_space_landingpage&position=" + offer
                                                 + "&component=synpanel&payconfig=pc_cloud_narv_svip");
        }
        // An empty bar has no fill to look at, and a full one is left out as well. The pixel lies
        // 2 from the left edge, inside even the shortest fill of 0.05.
        if (used > 0 && used < total) {
            const QImage image = bar.grab().toImage();
            const QString role = bar.fillRole() == "normal" ? "normal-begin" : bar.fillRole();
            const QColor wanted = PyraLiteUi::KDrawHelper::getColorFromTheme("KPersonalSpaceBar", role);
            QCOMPARE(image.pixelColor(px(2), px(3)).rgb(), wanted.rgb());
        }
    }

    // A size is a number with MB or KB directly behind it, in capitals: 300 * 1048576 is
    // 314572800, and 2024 * 1024 is 2072576. Spaces around the text are ignored, but a space
    // within it, small letters or another unit give 0.
    void thresholdsAreSizes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("bytes");
        QTest::newRow("megabytes") << "300MB" << 314572800LL;
        QTest::newRow("kilobytes") << " 2024KB " << 2072576LL;
        QTest::newRow("a space before the unit") << "300 MB" << 0LL;
        QTest::newRow("lower case") << "300mb" << 0LL;
        QTest::newRow("gigabytes") << "1GB" << 0LL;
    }

    void thresholdsAreSizes()
    {
        QFETCH(QString, text);
        QTEST(KPersonalSpaceBar::parseThresholdSize(text), "bytes");
    }

    // The site's answer lists two entries, and the bar is expected to take the second one's sizes,
    // 500 MB and 10 MB.
    void theSiteSetsTheThresholds()
    {
        m_server.serve("/banner/v1/config",
                       R"({"result": "ok", "data": {"data": [{"threshold_a": "1MB", "threshold_c": "5KB"},)"
                       R"( {"threshold_a": "500MB", "threshold_c": "10MB"}]}})");
        qzr::configs::overrideValue("Domains/personalact", m_server.url());
        KPersonalSpaceBar bar;
        // The bar has taken the site's address while it was built, so the override can go at once,
        // although the answer is still to come.
        qzr::configs::overrideValue("Domains/personalact", {});
        QTRY_COMPARE(bar.thresholdA(), 500LL << 20);
        QCOMPARE(bar.thresholdC(), 10LL << 20);
        // The blank after the name is the one that ends the address in an HTTP request line, so it
        // proves that the position is the last parameter.
        QVERIFY(m_server.requests("/banner/v1/config").value(0).contains("?position=personal_center_cloud_card "));
    }

    void theCardShowsTheServicesFigures()
    {
        KUserCloudSpaceInfoWidget card;
        QSignalSpy hides(&card, &KUserCloudSpaceInfoWidget::sig_hideMenu);
        // Taken before any figures arrive, to check later that the warning colour goes away again.
        const QColor normal = card.usageLabel()->palette().color(QPalette::Text);
        // A total of 512 bytes is no believable drive: the card says so in its warning colour
        // instead of showing figures.
        card.onGetCloudStorageFinished(true, {}, {{"ResultCode", "0"}, {"usedSize", "0"}, {"totalSize", "512"}});
        QCOMPARE(card.usageLabel()->text(), "Space unknown");
        QCOMPARE(card.usageLabel()->palette().color(QPalette::Text), QColor(236, 94, 95));
        // A failed answer leaves the card as it was.
        card.onGetCloudStorageFinished(true, {}, {{"ResultCode", "1"}, {"usedSize", "1"}, {"totalSize", "4096"}});
        QCOMPARE(card.usageLabel()->text(), "Space unknown");
        // 1073741824 bytes are 1 << 30, shown as 1GB. Good figures also bring the usual text
        // colour back.
        card.onGetCloudStorageFinished(true, {}, {{"ResultCode", "0"}, {"usedSize", "0"}, {"totalSize", "1073741824"}});
        QCOMPARE(card.usageLabel()->text(), "0B/1GB");
        QCOMPARE(card.usageLabel()->palette().color(QPalette::Text), normal);
        // An empty drive has nothing to offer, wherever the card is clicked.
        QTest::mouseClick(&card, Qt::LeftButton, {}, QPoint(px(4), px(4)));
        // The click hides the menu and is reported even though no offer follows.
        QCOMPARE(hides.count(), 1);
        QTest::qWait(50);
        QVERIFY(m_upgrades.isEmpty());
        QCOMPARE(m_cloud.usage.last("cloud_syncbox_click").value("button_name").toString(), "manage_bar");
    }

    void theManageLinksClickIsItsOwn()
    {
        // The override stays for the whole test, since the management page's address is built from
        // this domain. The thresholds that m_server may still serve from an earlier test do no
        // harm: 100 MB free lies below 500 MB as well as below 300 MB, and above 10 MB.
        qzr::configs::overrideValue("Domains/personalact", m_server.url());
        KNarvboxPersonalTrayMenu panel;
        KUserCloudSpaceInfoWidget* card = panel.cloudSpaceAction()->card();
        panel.move(40, 40);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        // 100 MB free of 1 GB, where space counts as short below 300 MB.
        card->onGetCloudStorageFinished(
            true, {}, {{"ResultCode", "0"}, {"usedSize", QString::number(924LL << 20)}, {"totalSize", "1073741824"}});
        m_cloud.usage.clear();
        // Starts made before the click are left out of the count at the end.
        const int opened = m_launcher.starts().size();

        // The link hides the panel before its release goes on to the card, which leaves it to the link.
        QTest::mouseClick(card->manageLabel(), Qt::LeftButton);
        QVERIFY(!panel.isVisible());
        // The decoded text is a JSON object here, and the address is its "url" member.
        QCOMPARE(object(nextPageUrl()).value("url").toString(),
                 m_server.url("/cloud-act/manage_space?source=scenes_sync_panel&component=public_scenes_sync_panel"));
        // A single event named "manage_bt" shows that the card did not also report the click as
        // "manage_bar".
        QCOMPARE(m_cloud.usage.names().count("cloud_syncbox_click"), 1);
        QCOMPARE(m_cloud.usage.last("cloud_syncbox_click").value("button_name").toString(), "manage_bt");
        // The offer follows the page after a delay, so at this point there must be none yet.
        QVERIFY(m_upgrades.isEmpty());
        QTRY_COMPARE(m_upgrades.size(), 1);
        QVERIFY(m_upgrades[0].value(0).contains("&position=synpanel_cloudwillfull&"));
        // One more start in all: the page was opened once, and the offer did not go through the
        // launcher.
        QCOMPARE(m_launcher.starts().size(), opened + 1);
        qzr::configs::overrideValue("Domains/personalact", {});
    }

    void aScreenReaderNamesEveryControl()
    {
        // A menu: the arrows move through it, not Tab.
        KNarvboxPersonalTrayMenu panel;
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        // Without this check a panel with no controls to visit would also give an empty list below
        // and pass.
        QVERIFY(!test::tabStops(&panel).isEmpty());
        const QStringList faults = test::nameFaults(&panel);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    void thePanelsRowsActThenHide()
    {
        qzr::configs::overrideValue("Domains/sarnex", "https://sarnex.test");
        qzr::configs::overrideValue("Domains/get", "https://get.test");
        KNarvboxPersonalTrayMenu panel;
        const Qt::WindowFlags corner =
            Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::NoDropShadowWindowHint;
        // Only the wanted flags are compared, because the window may carry others; the mask keeps
        // those out.
        QCOMPARE(panel.windowFlags() & corner, corner);
        QStringList texts;
        for (KPersonalTrayMenuItemWidget* row : panel.rows())
            texts << row->text();
        // The order counts as well as the names.
        QCOMPARE(texts, (QStringList{"Cloud Services", "Contact", "Feedback", "Switch account", "Sign out"}));

        panel.move(40, 40);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        m_cloud.usage.clear();
        // A release on a row is its click, wherever the press began.
        QTest::mouseRelease(panel.row("Contact"), Qt::LeftButton);
        QCOMPARE(nextPageUrl(), "https://sarnex.test/contact");
        QVERIFY(!panel.isVisible());
        QCOMPARE(m_cloud.usage.last("cloud_syncbox_click").value("button_name").toString(), "contact");

        // Each row hides the panel, so it is shown again before the next one. From here on the
        // signal is emitted directly, which needs no exposed window.
        panel.show();
        emit panel.row("Feedback")->clicked();
        // With the card look the feedback page opens without "tofeedback", through the desktop.
        const QString feedback = m_desktop.next();
        QVERIFY(feedback.startsWith("https://get.test/feedback/pc?app_type=client&app_name=&product_id=1000060"));
        QVERIFY(!feedback.contains("tofeedback"));
        QVERIFY(!m_cloud.usage.events("narvbox_mainbox_selfpanel_feedbackclick").isEmpty());

        panel.show();
        emit panel.row("Sign out")->clicked();
        // The source fields are empty but keep their separators, so the text has the same shape
        // with or without a source.
        QCOMPARE(m_cloud.service.next("logout").texts().value(0),
                 "appLogout-detailLoginSrc=;loginPage=;bizSrc=|||vip|dl_narvbox");
        QCOMPARE(m_cloud.usage.last("narvbox_mainbox_selfpanel_logoutclick").value("source").toString(), "");
        QVERIFY(!panel.isVisible());
        qzr::configs::overrideValue("Domains/sarnex", {});
        qzr::configs::overrideValue("Domains/get", {});
    }
};

NARVBOX_TEST(PersonalPanelTest)
#include "personal_panel_test.moc"
