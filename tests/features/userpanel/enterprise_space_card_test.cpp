/*
 * Checks the enterprise space card against a scripted service: its figures, its link and where
 * clicks lead. Figures reach the card from the stored share when it is built, from the information
 * config after a service reply, and from a pushed storage event; some tests skip these ways and
 * call setSpaceInfo. Clicks end in the fake launcher, in a service call or in the card's signals,
 * and the tests read the result there. Client, config singleton and replies persist between the
 * tests, so their order matters: a promotion set by one stays until another clears it.
 */
#include "core/settings/user_panels.h"
#include "features/userpanel/enterprise_cloud_space_widget.h"
#include "features/userpanel/enterprise_info_config.h"
#include "platform/runtime/json_helper.h"
#include "platform/runtime/product.h"
#include "platform/ui/lite_style.h"
#include "platform/ui/widgets/clickable_label.h"
#include "support/client/client.h"
#include "support/desktop/fake_desktop.h"
#include "uikit/draw/draw_helper.h"
#include "uikit/skin/narvbox_skin.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <QSignalSpy>

namespace {

// 1 << 30 still fits a 32-bit int, and the 64-bit type keeps products such as 2 * kGB and kGB * 95
// from overflowing.
constexpr qint64 kGB = 1 << 30;

QString json(const QJsonObject& object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QString spacePromotion(const QString& key, const QString& value)
{
    return json({{"data", QJsonArray{QJsonObject{{"type", "text"}, {"key", key}, {"value", value}}}}});
}

} // namespace

/// The enterprise space card: its texts, bar and link for each state of the person's space, and where its clicks
/// lead.
class EnterpriseSpaceCardTest : public QObject
{
    Q_OBJECT

    test::Client m_cloud;
    test::FakeLauncher m_launcher;

    // Takes the launcher's next record, so calls have to follow the clicks one for one. The part
    // after the first question mark is base64 of a JSON object, whose url field is the address to
    // be opened.
    QString nextBrowserUrl()
    {
        const QString page = m_launcher.next().value(1);
        return JsonHelper::convertStringToQJson(QByteArray::fromBase64(page.section('?', 1).toLatin1()))
            .value("url")
            .toString();
    }

    /// Answers the space promotion with \a reply from now on, and has the information source ask again.
    void promote(const QString& reply)
    {
        // The handler keeps its own copy of the reply, since it runs after promote's argument may
        // be gone. Windows other than profile_company_space_buy get an empty response.
        m_cloud.service.on("getPromoPolicy", [reply](const cloud::Call& call) {
            call.reply({{"response", call.entries().value("windowKey") == "profile_company_space_buy" ? reply : ""}});
        });
        m_cloud.signOut();
        m_cloud.signIn("1", "77");
        m_cloud.settle();
    }

    /// Tells of the person's space as the service does, \a used of \a total.
    void tellSpace(qint64 used, qint64 total)
    {
        m_cloud.push(&KDrelEventObject::signal_notifyActionsMapDefault,
                     QMap<QString, QString>{{"type", "CloudSpaceStorageInfoUpdated"},
                                            {"usedSize", QString::number(used)},
                                            {"totalSize", QString::number(total)}});
    }

    static KDrelIpcLoginCache companyMember(int spaceMode)
    {
        KDrelIpcLoginCache member = test::ScriptedService::signedInUser();
        member.userId = "1";
        member.companyId = "77";
        member.companyAccount = member.companyCloudDrive = true;
        member.companySpaceMode = spaceMode;
        return member;
    }

private slots:
    void initTestCase()
    {
        NarvBoxSkin::instance()->initSkin();
        qzr::configs::overrideValue("Domains/plus", "https://plus.test");
        qzr::configs::overrideValue("Domains/work", "https://work.test");
        m_cloud.signIn("1", "77");
        // The config is asked for only after the login and this reply are in place, so that its
        // requests find an answer: 1 MB used of 1 GB.
        m_cloud.service.replyTo("getCompanyUserAllocatedSpaceInfo",
                                {{"response", json({{"quota", kGB}, {"usage", 1 << 20}})}});
        KNarvBoxEnterpriseInfoConfig::instance();
        m_cloud.settle();
    }

    void theServicesFiguresReachTheCard()
    {
        KEnterpriseCloudSpaceWidget card;
        KNarvBoxEnterpriseInfoConfig::instance()->refreshPackageInfo();
        m_cloud.settle();
        QCOMPARE(card.titleLabel()->text(), "1MB/1GB >");
        QCOMPARE(card.manageLabel()->text(), "Detail");
        // 1 MB of 1 GB is a share of about 0.001, but so small a use is raised to a fill of 0.05.
        QVERIFY(qFuzzyCompare(card.spaceBar()->fillRatio(), 0.05));
    }

    void theCardStartsWithTheStoredShareElseTheAccountsSpace()
    {
        // The account's figures are told first and differ from the share stored below, so 256MB
        // can only come from the store.
        tellSpace(kGB / 2, kGB);
        const auto used = narvbox::settings::allocatedSpaceUsed.forUser("1");
        const auto total = narvbox::settings::allocatedSpaceTotal.forUser("1");
        used.set(kGB / 4);
        total.set(kGB);
        {
            KEnterpriseCloudSpaceWidget card;
            QCOMPARE(card.titleLabel()->text(), "256MB/1GB >");
            QVERIFY(card.spaceBar()->isVisibleTo(&card));
        }
        // Half a share is no share: the account's own figures hold.
        used.remove();
        KEnterpriseCloudSpaceWidget card;
        QCOMPARE(card.titleLabel()->text(), "512MB/1GB >");
        total.remove();

        // A company whose space is one shows what is used, without a bar.
        m_cloud.signIn(companyMember(2));
        m_cloud.settle();
        tellSpace(kGB / 2, kGB);
        KEnterpriseCloudSpaceWidget whole;
        QCOMPARE(whole.titleLabel()->text(), "Used space: 512MB");
        QVERIFY(!whole.spaceBar()->isVisibleTo(&whole));
    }

    void aReplyWithoutAShareRefillsFromTheAccount()
    {
        m_cloud.signIn(companyMember(2));
        m_cloud.settle();
        tellSpace(kGB / 2, kGB);
        KEnterpriseCloudSpaceWidget card;
        auto* config = KNarvBoxEnterpriseInfoConfig::instance();
        config->refreshPackageInfo();
        m_cloud.settle();
        // A share in the reply wins even in mode 2: the title shows 1MB/1GB, not the account's
        // 512MB.
        QCOMPARE(card.titleLabel()->text(), "1MB/1GB >");

        // The company's space is one: the reply gives the person no share, and the account's figures come back.
        m_cloud.service.replyTo("getCompanyUserAllocatedSpaceInfo",
                                {{"response", json({{"quota", -1}, {"usage", 1 << 20}})}});
        config->refreshPackageInfo();
        m_cloud.settle();
        QCOMPARE(card.titleLabel()->text(), "Used space: 512MB");
        QVERIFY(!card.spaceBar()->isVisibleTo(&card));
        // News of the space refills it too.
        tellSpace(3 * kGB / 4, kGB);
        QCOMPARE(card.titleLabel()->text(), "Used space: 768MB");

        // The service keeps its replies between tests, so the usual share and login are put back.
        m_cloud.service.replyTo("getCompanyUserAllocatedSpaceInfo",
                                {{"response", json({{"quota", kGB}, {"usage", 1 << 20}})}});
        m_cloud.signIn("1", "77");
        m_cloud.settle();
    }

    void theFiguresSetTextBarAndLink_data()
    {
        QTest::addColumn<qint64>("used");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("title");
        QTest::addColumn<double>("fill");
        QTest::addColumn<QString>("manage");

        // One card takes the rows in turn: each row's texts and colour replace the last.
        QTest::newRow("empty drive") << 0LL << kGB << 0 << "0B/1GB >" << 0.0 << "Detail";
        // 3 % is 32212254 bytes or 30.72 MB; its fill of 0.03 is raised to 0.05, while an empty
        // drive stays at 0.
        QTest::newRow("3 %") << kGB * 3 / 100 << kGB << 0 << "30.72MB/1GB >" << 0.05 << "Detail";
        // A total below 1024 bytes counts as no figures, and the title then takes the colour
        // #EC5E5F.
        QTest::newRow("no figures") << 0LL << 512LL << 0 << "Space unknown" << 0.0 << "Detail";
        // The share of 2.0 is capped to a full bar, while the text still tells the real 2GB.
        QTest::newRow("over the quota") << 2 * kGB << kGB << 0 << "2GB/1GB >" << 1.0 << "More space";
        // Mode 2 hides the bar, yet its fill is still set to 0.5.
        QTest::newRow("used only") << kGB / 2 << kGB << 2 << "Used space: 512MB" << 0.5 << "Detail";
        QTest::newRow("nearly full") << kGB * 95 / 100 << kGB << 0 << "972.8MB/1GB >" << 0.95 << "More space";
    }

    void theFiguresSetTextBarAndLink()
    {
        // Made on the first data row, when application and skin are ready, and kept for the
        // others; a new card each time could not reveal a leftover text.
        static auto* const card = new KEnterpriseCloudSpaceWidget;
        QFETCH(qint64, used);
        QFETCH(qint64, total);
        QFETCH(int, mode);
        QFETCH(double, fill);
        card->setSpaceInfo(used, total, mode);

        QTEST(card->titleLabel()->text(), "title");
        QTEST(card->manageLabel()->text(), "manage");
        // Integer division cuts off part of a byte, so 95 % is 1020054732 bytes and a fill just
        // under 0.95; hence the tolerance.
        QVERIFY(qAbs(card->spaceBar()->fillRatio() - fill) < 1e-6);
        // The card is never shown, so isVisible would be false throughout; isVisibleTo asks only
        // about the bar's own state within the card.
        QCOMPARE(card->spaceBar()->isVisibleTo(card), mode != 2);
        const QColor expected(total >= 1024 ? "#3F4353" : "#EC5E5F");
        QCOMPARE(card->titleLabel()->palette().color(QPalette::Text), expected);
    }

    void theBarTakesTheColourOfItsFill_data()
    {
        QTest::addColumn<double>("fill");
        QTest::addColumn<QString>("role");
        QTest::newRow("0.8") << 0.8 << "not-enough";
        QTest::newRow("0.9") << 0.9 << "almost-full";
        QTest::newRow("1.0") << 1.0 << "almost-full";
    }

    void theBarTakesTheColourOfItsFill()
    {
        QFETCH(double, fill);
        QFETCH(QString, role);
        KEnterpriseSpaceBar bar;
        bar.resize(bar.sizeHint());
        bar.setFillRatio(fill);
        const QImage image = bar.grab().toImage();
        const QColor wanted = PyraLiteUi::KDrawHelper::getColorFromTheme("KEnterpriseSpaceBar", role);
        // An invalid colour would compare as plain black, so a missing theme entry has to fail
        // here.
        QVERIFY(wanted.isValid());
        // x 100 has to lie inside the fill even at 0.8, and x 243 below has to lie beyond it at
        // 0.9, so both points depend on the bar's size hint.
        QCOMPARE(image.pixelColor(px(100), px(3)).rgb(), wanted.rgb());
        // The track beyond the fill keeps its own colour.
        if (fill < 1)
            QVERIFY(image.pixelColor(px(243), px(3)).rgb() != wanted.rgb());
    }

    void theLinkLeadsWhereItsTextSays()
    {
        KEnterpriseCloudSpaceWidget card;
        QSignalSpy reports(&card, &KEnterpriseCloudSpaceWidget::reportInfo);
        QSignalSpy hides(&card, &KEnterpriseCloudSpaceWidget::hideMenu);

        card.setSpaceInfo(kGB / 10, kGB, 0);
        card.onManageBtnClicked();
        QCOMPARE(nextBrowserUrl(), "https://plus.test/fab/cloud-edu/?from=profile_yunpan_space_detail");
        card.onSpaceLabelClicked();
        QCOMPARE(nextBrowserUrl(), "https://plus.test/fab/cloud-edu/?from=profile_yunpan_space");

        QList<cloud::TextMap> guides;
        m_cloud.core.cloudSvr()->serveLocally("showPayGuideWindow",
                                              [&](const cloud::Call& call) { guides << call.entries(); });
        card.setSpaceInfo(kGB, kGB, 0);
        QCOMPARE(card.manageLabel()->text(), "More space");
        card.onManageBtnClicked();
        // The call may arrive after the click has returned, so its count is awaited before first()
        // reads the list, which must not be empty.
        QTRY_COMPARE(guides.size(), 1);
        const cloud::TextMap guide = guides.first();
        QCOMPARE(guide.value("payGuideType"), "EnterpriseSpaceLimitGuide");
        QCOMPARE(guide.value("compId"), "77");
        QCOMPARE(guide.value("preset"), "space_full");

        QCOMPARE(reports.count(), 3);
        QCOMPARE(reports[0][0].toString(), "space_detail");
        QCOMPARE(reports[1][0].toString(), "space");
        QCOMPARE(reports[2][0].toString(), "space_expansion_click");
        QCOMPARE(hides.count(), 3);
    }

    void thePromotionWinsOverTheFigures()
    {
        KEnterpriseCloudSpaceWidget card;
        card.setSpaceInfo(kGB, kGB, 0);
        promote(spacePromotion("button_copy", "Buy more"));
        QCOMPARE(card.manageLabel()->text(), "Buy more");

        // This reply replaces the last one: it carries an address and no text. The click then
        // hands address and company id to handlePolicyButtonUrl, and the report is space_link.
        promote(spacePromotion("button_url", "https://buy.test/?a=1"));
        QSignalSpy links(&card, &KEnterpriseCloudSpaceWidget::handlePolicyButtonUrl);
        QSignalSpy reports(&card, &KEnterpriseCloudSpaceWidget::reportInfo);
        card.onManageBtnClicked();
        QCOMPARE(links.count(), 1);
        QCOMPARE(links[0][0].toString(), "https://buy.test/?a=1");
        QCOMPARE(links[0][1].toString(), "77");
        QCOMPARE(reports[0][0].toString(), "space_link");
    }

    void anAdministratorManagesTheSpace()
    {
        // Clears the promotion left by the test before, whose link would win over Manage.
        promote("");
        KDrelIpcLoginCache admin = test::ScriptedService::signedInUser();
        admin.companyId = "77";
        admin.companyAccount = admin.companyCloudDrive = admin.companyAdmin = true;
        m_cloud.signIn(admin);
        m_cloud.settle();

        KEnterpriseCloudSpaceWidget card;
        QCOMPARE(card.manageLabel()->text(), "Manage");
        QSignalSpy reports(&card, &KEnterpriseCloudSpaceWidget::reportInfo);
        card.onManageBtnClicked();
        QCOMPARE(nextBrowserUrl(), "https://work.test/base/space/report/usage?comp_id=77");
        QCOMPARE(reports[0][0].toString(), "space_manage");

        // Without the company's site the link would lead nowhere, and is not offered.
        qzr::configs::overrideValue("Domains/work", "");
        // The guard runs on an early return from a failed check too, so the later tests keep the
        // site.
        const auto restored = qScopeGuard([] { qzr::configs::overrideValue("Domains/work", "https://work.test"); });
        KEnterpriseCloudSpaceWidget nowhere;
        nowhere.show();
        QVERIFY(nowhere.manageLabel()->isHidden());
        // A card built while the site was known keeps its link; changing the setting alone does
        // not take it away.
        QVERIFY(card.manageLabel()->isVisibleTo(&card));
    }

    void spacerRowsHaveTheirHeightAndAreMadeOnce()
    {
        QWidget panel;
        KSpaceWidgetAction usual(&panel, 0);
        KSpaceWidgetAction own(&panel, 5);
        // A height of 0 selects the usual 12 with scaling, while a given height is taken as it is:
        // 5 stays 5.
        QCOMPARE(usual.rowHeight(), px(12));
        QCOMPARE(own.rowHeight(), 5);
        QWidget* row = own.requestWidget(&panel);
        QCOMPARE(row->sizeHint().height(), 5);
        KEnterpriseCloudSpaceWidgetAction cardAction(&panel);
        QWidget* card = cardAction.requestWidget(&panel);
        QCOMPARE(card->size(), px(268, 50));
    }
};

NARVBOX_TEST(EnterpriseSpaceCardTest)
#include "enterprise_space_card_test.moc"
