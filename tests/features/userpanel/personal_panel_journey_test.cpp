/*
 * Drives KNarvboxPersonalTrayMenu against a cloud service run by the test: one test uploads files
 * until the quota is nearly used up, the other gives the user card a material file with picture
 * addresses. m_site stands in for the activity domain and also serves the pictures, so its address
 * is set before a panel is built. Pages that the panel opens reach m_launcher, and purchase offers
 * end up in m_upgrades. Replies come through the event loop, hence the retrying checks.
 */
#include "core/settings/user_panels.h"
#include "features/userpanel/personal_promotion_widget.h"
#include "features/userpanel/personal_tray_menu.h"
#include "platform/os/paths.h"
#include "platform/runtime/product.h"
#include "platform/ui/lite_style.h"
#include "support/base/files.h"
#include "support/cloud/cloud.h"
#include "support/core/test_core.h"
#include "support/desktop/fake_desktop.h"
#include "support/web/web_server.h"
#include "uikit/draw/draw_helper.h"
#include "uikit/skin/narvbox_skin.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

constexpr qint64 kKB = 1024;

QByteArray pngPicture()
{
    QImage picture(8, 8, QImage::Format_ARGB32);
    picture.fill(Qt::darkBlue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

} // namespace

/// The personal panel before the real service: the space bar follows a drive that fills towards its quota, and the
/// remote material's pictures come from the configured server once.
class PersonalPanelJourneyTest : public QObject
{
    Q_OBJECT

    test::TestCore m_core;
    // Built from the service that m_core owns, so it has to stay declared after m_core: members
    // are constructed in this order and destroyed in the reverse one.
    test::Cloud m_cloud{m_core.cloudSvr()};
    test::FakeLauncher m_launcher;
    test::WebServer m_site;
    // The texts of each showUpgradeVip call, in order of arrival. Nothing clears the list, so the
    // sizes compared below are running totals.
    QList<QStringList> m_upgrades;

    /// Opens the panel anew, as a host shows it, and waits for the service's figures.
    void showAndWait(KNarvboxPersonalTrayMenu& panel, const QString& text)
    {
        // Hidden first because show does nothing on a widget that is already visible, and the
        // panel would keep its old figures.
        panel.hide();
        panel.move(40, 40);
        panel.show();
        QTRY_COMPARE_WITH_TIMEOUT(panel.cloudSpaceAction()->card()->usageLabel()->text(), text, 20000);
    }

private slots:
    void initTestCase()
    {
        NarvBoxSkin::instance()->initSkin();
        QVERIFY(m_core.waitUntilConnected());
        m_cloud.signIn();
        m_core.cloudSvr()->serveLocally("showUpgradeVip",
                                        [this](const cloud::Call& call) { m_upgrades << call.texts(); });
        // The personal-activity site sets small thresholds, so that a small drive fills up.
        m_site.serve("/banner/v1/config",
                     R"({"result": "ok", "data": {"data": [{"threshold_a": "100KB", "threshold_c": "10KB"}]}})");
        qzr::configs::overrideValue("Domains/personalact", m_site.url());
    }

    void aFillingDriveTurnsTheBarAndOffersMore()
    {
        m_cloud.setQuota(1024 * kKB);
        KNarvboxPersonalTrayMenu panel;
        KUserCloudSpaceInfoWidget* card = panel.cloudSpaceAction()->card();
        // The thresholds arrive from the site some time after the panel is built. The fill roles
        // below are judged against them, so the test waits for the 100 KB first.
        QTRY_COMPARE(card->spaceBar()->thresholdA(), 100 * kKB);
        showAndWait(panel, "0B/1MB");
        QCOMPARE(card->spaceBar()->fillRole(), "normal");

        // 950 KB of 1024 KB leaves 74 KB free: below the first threshold of 100 KB, above the
        // second of 10 KB.
        m_cloud.upload("report.bin", test::noise(int(950 * kKB)));
        showAndWait(panel, "950KB/1MB");
        QCOMPARE(card->spaceBar()->fillRole(), "not-enough");
        const QColor warning = PyraLiteUi::KDrawHelper::getColorFromTheme("KPersonalSpaceBar", "not-enough");
        // The bar is about 93 percent full (950/1024), and the pixel is taken from its filled
        // part. Comparing rgb leaves the alpha out.
        QCOMPARE(card->spaceBar()->grab().toImage().pixelColor(px(100), px(3)).rgb(), warning.rgb());

        // The link opens the space's management, and a second later offers more space.
        emit card->manageLabel()->labelClicked();
        QVERIFY(!panel.isVisible());
        // The launcher's second argument carries the page as base64 behind a question mark; the
        // decoded text holds more than the address, so the check only looks for the address in it.
        const QString page =
            QString::fromUtf8(QByteArray::fromBase64(m_launcher.next().value(1).section('?', 1).toLatin1()));
        QVERIFY(page.contains(m_site.url() + "/cloud-act/manage_space?source=scenes_sync_panel"));
        QTRY_COMPARE(m_upgrades.size(), 1);
        QVERIFY(m_upgrades[0].value(0).contains("&position=synpanel_cloudwillfull&"));

        // 950 KB and 70 KB make 1020 KB, which leaves 4 KB free and so falls below the second
        // threshold of 10 KB.
        m_cloud.upload("notes.bin", test::noise(int(70 * kKB), 2));
        showAndWait(panel, "1020KB/1MB");
        QCOMPARE(card->spaceBar()->fillRole(), "almost-full");
        // A click near the card's corner misses the link and reaches the card itself, which makes
        // the offer on its own.
        QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(px(4), px(4)));
        QTRY_COMPARE(m_upgrades.size(), 2);
        QVERIFY(m_upgrades[1].value(0).contains("&position=synpanel_cloudfull&"));
    }

    void theMaterialsPicturesComeOnce()
    {
        const QString picture = m_site.url("/frame.png");
        m_site.serve("/frame.png", pngPicture());
        m_site.serve("/bg.png", pngPicture());
        m_site.stall("/silent.png");
        // A server that never answers is given up on after a second.
        narvbox::settings::panelPictureTimeout.set(1000);
        // Builds a material from a background address and an advertising text. The frame's address
        // is the same in both calls, so the second material can find it in the cache.
        const auto material = [&](const QString& background, const QString& adText) {
            const QJsonObject identity{
                {"userinfopanel", QJsonObject{{"sub_material_head_circle", QJsonObject{{"syn_head_circle", picture}}}}},
                {"privilegepanel",
                 QJsonObject{{"sub_material_background",
                              QJsonObject{{"identity_name_background", QJsonObject{{"a", background}}}}},
                             {"ad_text", adText},
                             {"expire", "Until June"}}}};
            return QJsonObject{{"mk_key", "m1"}, {"mian_card", QJsonObject{{"identity_panel", identity}}}};
        };
        // The file has to be there before the panel is built, since the checks below wait for the
        // material without asking for it again.
        test::writeFile(
            os::paths::configDir() + "/panel-material.json",
            QJsonDocument(QJsonObject{{"YFWSFK1002", QJsonArray{material(m_site.url("/bg.png"), "More room")}}})
                .toJson());

        KNarvboxPersonalTrayMenu panel;
        KPersonalUserInfoWidget* card = panel.userCardAction()->card();
        QTRY_VERIFY(!card->avatarWidget()->frame.isNull());
        QTRY_VERIFY(!card->promotionCard()->background.isNull());
        QCOMPARE(card->currentPage(), 0);
        // Counted before the second material is applied, so that the same count afterwards proves
        // that nothing was fetched again.
        QCOMPARE(m_site.requests("/frame.png").size(), 1);

        // A later material with the same frame takes it from the cache; a server that never answers leaves the
        // card with its texts.
        test::writeFile(os::paths::configDir() + "/panel-material.json",
                        QJsonDocument(QJsonObject{{"YFWSFK1002",
                                                   QJsonArray{material(m_site.url("/silent.png"), "Even more room")}}})
                            .toJson());
        // Has the same card fetch its material again, which picks up the rewritten file.
        card->onGetMirrowConfig();
        // Once the silent picture has been asked for, its time-out of one second still has to run,
        // so the text gets a generous limit too.
        QTRY_VERIFY_WITH_TIMEOUT(!m_site.requests("/silent.png").isEmpty(), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(card->promotionCard()->adTextLabel->text(), "Even more room", 10000);
        QCOMPARE(m_site.requests("/frame.png").size(), 1);
        QCOMPARE(card->promotionCard()->expiryLabel->text(), "Until June");
        // The file lies in the configuration directory, where a later panel would read it.
        QFile::remove(os::paths::configDir() + "/panel-material.json");
    }
};

NARVBOX_TEST(PersonalPanelJourneyTest)
#include "personal_panel_journey_test.moc"
