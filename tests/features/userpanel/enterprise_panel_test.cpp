/*
 * Tests the enterprise user card and the tray panel that holds it, from the signed-in account
 * through to the browser, pay guide or usage event that a click leads to. Each test describes a
 * company, signs it in through signInAs(), and reads the widgets once the service has settled. The
 * promotion reply is taken from a member at the time of each request, so a test sets it before
 * signing in. Browser starts go to a fake launcher, and usage events are collected by the client,
 * usually cleared just before the click under test.
 */
#include "features/userpanel/enterprise_user_card.h"
#include "features/userpanel/enterprise_user_tray_menu.h"
#include "platform/runtime/json_helper.h"
#include "platform/runtime/product.h"
#include "platform/ui/lite_style.h"
#include "support/base/scaled_shots.h"
#include "support/client/client.h"
#include "support/desktop/fake_desktop.h"
#include "support/keyboard/keyboard.h"
#include "uikit/skin/narvbox_skin.h"

#include <QDateTime>
#include <QFontInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QUrlQuery>

namespace {

// Promotion and permission replies carry their JSON as a string, so objects are serialised before
// they are sent.
QString json(const QJsonObject& object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

/// A promotion reply whose data holds these texts.
QString promotion(const QList<std::pair<QString, QString>>& texts)
{
    // Only the pairs given are added. A test thus decides by leaving a key out whether the card
    // has a button address, a button text or a promotion text of its own.
    QJsonArray data;
    for (const auto& [key, value] : texts)
        data.append(QJsonObject{{"type", "text"}, {"key", key}, {"value", value}});
    return json({{"data", data}, {"policy_id", "p1"}, {"task_id", "t1"}});
}

// The account a test signs in with. Tests fill it by position, as in {false, "Team", 100}, so the
// order of the members matters. An empty {} is an administrator with the free package.
struct Company
{
    bool admin = true;
    /// Empty for the free package.
    QString package;
    // Counts only for a bought package whose end is known; otherwise no expiry is set from it.
    int daysLeft = 0;
    /// The account knows when the package ends.
    bool ends = true;
};

// Builds on the scripted service's usual user, and fixes the company id 77 and the four members
// that the tests expect in addresses and usage events.
KDrelIpcLoginCache companyLogin(const Company& company)
{
    KDrelIpcLoginCache login = test::ScriptedService::signedInUser();
    login.userName = "Ada Lovelace";
    login.companyId = "77";
    login.companyName = "Acme";
    login.companyAccount = login.companyCloudDrive = true;
    login.companyAdmin = company.admin;
    login.companyMemberCount = 4;
    login.companyMemberLimit = 20;
    login.companyPackage = company.package;
    // Without a package, or with one whose end is not known, the expiry keeps the value it had in
    // the usual login.
    if (!company.package.isEmpty() && company.ends)
        login.companyPackageExpiry = QDateTime::currentDateTime().addDays(company.daysLeft).toSecsSinceEpoch();
    return login;
}

} // namespace

/// The enterprise panel: its user card's package block and clicks, the usage events of the panel, and which rows the
/// panel offers to whom. Texts are compared as the English translation gives them.
class EnterprisePanelTest : public QObject
{
    Q_OBJECT

    test::Client m_cloud;
    // Receives the browser starts in place of a real browser; nextBrowserUrl() takes them from it
    // one by one.
    test::FakeLauncher m_launcher;
    // The reply for the head promotion, empty for none. The handler reads it at each request, so a
    // change shows only after the records are asked for again.
    QString m_headPromotion;

    // Signs out first, so that every call is a full change of account, and settles so that the
    // records are complete when it returns. Widgets made before the call are updated by it.
    void signInAs(const Company& company)
    {
        m_cloud.signOut();
        m_cloud.signIn(companyLogin(company));
        m_cloud.settle();
    }

    // Takes the next start from the launcher and unpacks the address: the second argument is a
    // page whose part after the first question mark is Base64 of a JSON object. If that decodes to
    // {"url":"a"}, the result is a. Each call uses up one start, so calls have to follow the order
    // of the clicks.
    QString nextBrowserUrl()
    {
        const QString page = m_launcher.next().value(1);
        return JsonHelper::convertStringToQJson(QByteArray::fromBase64(page.section('?', 1).toLatin1()))
            .value("url")
            .toString();
    }

    // Asks isHidden() rather than isVisible(), because a row of a panel that was never shown is
    // not visible, though it may well be offered.
    QStringList shownRows(const KNarvBoxEnterpriseUserTrayMenu& panel)
    {
        QStringList texts;
        for (KEnterpriseUserTrayMenuItemWidget* row : panel.rows()) {
            if (!row->isHidden())
                texts << row->text();
        }
        return texts;
    }

private slots:
    void initTestCase()
    {
        NarvBoxSkin::instance()->initSkin();
        for (const char* site : {"plus", "sarnex", "work", "get"})
            qzr::configs::overrideValue(QStringLiteral("Domains/%1").arg(site),
                                        QStringLiteral("https://%1.test").arg(site));
        m_cloud.service.replyTo("checkUserCompanyPermissions", {{"response", json({{"is_has", true}})}});
        // Captures this and not the text, so that each request gets the promotion of the moment.
        // Any other window key gets an empty answer, which leaves the space record without texts
        // and ids.
        m_cloud.service.on("getPromoPolicy", [this](const cloud::Call& call) {
            const bool head = call.entries().value("windowKey") == "pc_yun_educate_privilege";
            call.reply({{"response", head ? m_headPromotion : QString()}});
        });
        KNarvBoxEnterpriseInfoConfig::instance();
        m_cloud.settle();
    }

    // Runs before every test function and every data row, so no promotion leaks from one into the
    // next.
    void init() { m_headPromotion.clear(); }

    void thePackageSetsTextsAndButton_data()
    {
        QTest::addColumn<bool>("admin");
        QTest::addColumn<QString>("package");
        QTest::addColumn<int>("daysLeft");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("red");
        QTest::addColumn<bool>("infoIcon");

        QTest::newRow("free, administrator") << true << "" << 0 << "Upgrade" << false << true;
        QTest::newRow("free, member") << false << "" << 0 << "Benefits" << false << true;
        // The rows with 45 and 46 days mark the border: up to 45 days an administrator is asked to
        // renew, in red, and from 46 on to buy more.
        QTest::newRow("bought, 45 days left") << true << "Team" << 45 << "Renew" << true << false;
        QTest::newRow("bought, 46 days left") << true << "Team" << 46 << "Buy More" << false << false;
        QTest::newRow("bought, member") << false << "Team" << 10 << "Privileges" << true << false;
    }

    void thePackageSetsTextsAndButton()
    {
        QFETCH(bool, admin);
        QFETCH(QString, package);
        QFETCH(int, daysLeft);
        KEnterpriseUserInfoLoginedWidget card;
        card.show();
        // Signs in after the card is shown, so the card has to follow the change of account on its
        // own.
        signInAs({admin, package, daysLeft});

        QTEST(card.upgradeButton()->text(), "button");
        QVERIFY(card.upgradeButton()->isVisible());
        QTEST(!card.infoIconLabel()->isHidden(), "infoIcon");
        QVERIFY(card.upgradeLabel()->isHidden());
        QVERIFY(card.descriptionLabel()->isVisible());
        QFETCH(bool, red);
        QCOMPARE(card.packageTextColor(), red ? QColor(187, 39, 38) : QColor(13, 13, 13, 230));
        // Cuts the ISO form down to its date: 2027-01-31T10:20:30 becomes 2027-01-31, which is ten
        // characters.
        const QString date = QDateTime::currentDateTime().addDays(daysLeft).toString(Qt::ISODate).left(10);
        // A text too wide for the card is shortened, and whole in its tool tip.
        const QLabel* text = card.descriptionLabel();
        QCOMPARE(text->toolTip().isEmpty() ? text->text() : text->toolTip(),
                 package.isEmpty() ? "Buy a package for 110+ privileges" : "Ends on " + date);
        // The international look names the package by the service's description, which has none here: the account's
        // name of the package stands, and a general name only for a package without one.
        QCOMPARE(card.packageTitle(), package.isEmpty() ? "Company package" : package);
    }

    void aPackageWithoutAnEndSaysNothingOfOne()
    {
        KEnterpriseUserInfoLoginedWidget card;
        card.show();
        // A name without an expiry: the package counts as bought, so neither the date line nor the
        // free package's icon is shown.
        signInAs({.admin = true, .package = "Team", .ends = false});
        QVERIFY2(card.descriptionLabel()->isHidden(), qPrintable(card.descriptionLabel()->text()));
        QVERIFY(card.infoIconLabel()->isHidden());
        QCOMPARE(card.packageTitle(), "Team");
    }

    void theCardNamesThePersonAndTheCompany()
    {
        KEnterpriseUserInfoLoginedWidget card;
        // Here the sign-in comes before the card is shown, the other way round from most tests:
        // the card has to pick up an account that is already there.
        signInAs({});
        card.show();
        QCOMPARE(card.nameLabel()->text(), "Ada Lovelace");
        QCOMPARE(card.companyLabel()->text(), "Acme");
        // Without a picture of the person's own, the default one.
        QVERIFY(!card.circleIcon()->avatar().isNull());

        // Sixty wide letters cannot fit in 180 pixels, so the text ends with the ellipsis, U+2026,
        // and the tool tip holds the whole name.
        const QString longName(60, 'W');
        KEnterpriseUserInfoLoginedWidget::setElidedText(card.companyLabel(), longName, 180);
        QVERIFY(card.companyLabel()->text().endsWith(QChar(0x2026)));
        QCOMPARE(card.companyLabel()->toolTip(), longName);
        // A short text on the same label has to remove the tool tip that the long one left behind.
        KEnterpriseUserInfoLoginedWidget::setElidedText(card.companyLabel(), "Acme", 180);
        QCOMPARE(card.companyLabel()->text(), "Acme");
        QVERIFY(card.companyLabel()->toolTip().isEmpty());
    }

    void aScreenReaderNamesEveryControlOfThePanel()
    {
        signInAs({});
        KNarvBoxEnterpriseUserTrayMenu panel;
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        // Guards the check below: a panel with no control to reach would have no faults either.
        QVERIFY(!test::tabStops(&panel).isEmpty());
        const QStringList faults = test::nameFaults(&panel);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    void theUpgradeButtonBuysForTheCompany_data()
    {
        QTest::addColumn<QString>("package");
        QTest::addColumn<int>("daysLeft");
        QTest::addColumn<QString>("buySource");
        // The same border of 45 days as for the button's text decides which source the buy page is
        // told.
        QTest::newRow("free") << "" << 0 << "newbuy";
        QTest::newRow("45 days left") << "Team" << 45 << "renew";
        QTest::newRow("46 days left") << "Team" << 46 << "add";
    }

    void theUpgradeButtonBuysForTheCompany()
    {
        QFETCH(QString, package);
        QFETCH(int, daysLeft);
        QFETCH(QString, buySource);
        KEnterpriseUserInfoLoginedWidget card;
        card.show();
        signInAs({true, package, daysLeft});
        QSignalSpy hides(&card, &KEnterpriseUserInfoLoginedWidget::hideMenu);
        // Drops the events of signing in and showing the card, so that what is read below comes
        // from the click.
        m_cloud.usage.clear();

        card.upgradeButton()->click();
        const QUrl page(nextBrowserUrl());
        QCOMPARE(page.toString(QUrl::RemoveQuery), "https://plus.test/buy");
        // Compared as a list, so the order of the items counts as well as their values.
        QCOMPARE(QUrlQuery(page).queryItems(), (QList<QPair<QString, QString>>{{"comp_id", "77"},
                                                                               {"utm_medium", "profile_yunpan"},
                                                                               {"utm_source", "pc_office"},
                                                                               {"utm_buysource", buySource}}));
        QCOMPARE(hides.count(), 1);
        const QVariantMap event = m_cloud.usage.last("company_profile_click");
        QCOMPARE(event.value("action").toString(), "package_" + buySource);
        QCOMPARE(event.value("role").toString(), "admin");
        QCOMPARE(event.value("company_id").toString(), "77");
        QCOMPARE(event.value("company_people").toString(), "4");
        QCOMPARE(event.value("from").toString(), "syncbox");
    }

    void aPromotionLeadsThroughItsOwnAddress()
    {
        QList<cloud::TextMap> guides;
        m_cloud.core.cloudSvr()->serveLocally("showPayGuideWindow",
                                              [&](const cloud::Call& call) { guides << call.entries(); });
        KEnterpriseUserInfoLoginedWidget card;
        card.show();

        // A buy page of the site goes to the service's pay guide with the company's items.
        m_headPromotion = promotion({{"button_url", "https://plus.test/buy?sku=9"}, {"button_copy", "Get it"}});
        signInAs({});
        // Counted before the click and compared after it: the pay guide takes the address, and no
        // browser may be started.
        const int started = m_launcher.starts().size();
        QCOMPARE(card.upgradeButton()->text(), "Get it");
        card.upgradeButton()->click();
        // The guide is asked for asynchronously, so the test waits for the call to arrive before
        // it reads it.
        QTRY_COMPARE(guides.size(), 1);
        QCOMPARE(guides[0].value("payGuideType"), "EnterprisePay");
        // The item the address already had, sku=9, stays in front, and the company's items follow.
        QCOMPARE(guides[0].value("url"), "https://plus.test/buy?sku=9&comp_id=77&utm_medium=profile_yunpan"
                                         "&privilegeName=company_cloud_space&utm_buysource=space_buy"
                                         "&utm_source=pc_office");
        QCOMPARE(m_launcher.starts().size(), started);

        // Another site's page opens with the source joined to the query that it has.
        m_headPromotion = promotion({{"url", "https://promo.test/"},
                                     {"text", "Three months free"},
                                     {"button_url", "https://promo.test/offer?a=1"}});
        // A new sign-in makes the card ask for the promotion again; setting the member alone would
        // change nothing on screen.
        signInAs({});
        QVERIFY(card.upgradeLabel()->isVisible());
        QVERIFY(card.descriptionLabel()->isHidden());
        QCOMPARE(card.upgradeLabel()->text(), "Three months free");
        QVERIFY(card.infoIconLabel()->isVisible());
        m_cloud.usage.clear();
        // Emits the label's signal directly, which stands for a click without needing the pointer
        // over the text.
        emit card.upgradeLabel()->labelClicked();
        QCOMPARE(nextBrowserUrl(), "https://promo.test/offer?a=1&utm_source=pc_office&utm_medium=pc_office");
        const QVariantMap event = m_cloud.usage.last("company_profile_click");
        QCOMPARE(event.value("action").toString(), "package_link");
        // The part after the comma is empty because only the head promotion has ids here; the
        // space reply is empty.
        QCOMPARE(event.value("policy_id").toString(), "p1,");
        QCOMPARE(event.value("task_id").toString(), "t1,");
        // With a button address in the promotion, the button leads to the same page as the text.
        card.upgradeButton()->click();
        QCOMPARE(nextBrowserUrl(), "https://promo.test/offer?a=1&utm_source=pc_office&utm_medium=pc_office");
    }

    void aMemberSeesWhatTheCompanyOffers()
    {
        QList<cloud::TextMap> guides;
        m_cloud.core.cloudSvr()->serveLocally("showPayGuideWindow", [&](const cloud::Call& call) {
            guides << call.entries();
            call.reply({});
        });
        KEnterpriseUserInfoLoginedWidget card;
        card.show();
        // A member gets the benefits page even with 100 days left, where an administrator would be
        // offered to buy more.
        signInAs({false, "Team", 100});
        m_cloud.usage.clear();
        card.upgradeButton()->click();
        QTRY_COMPARE(guides.size(), 1);
        QCOMPARE(guides[0].value("payGuideType"), "EnterpriseEquity");
        const QUrl page(guides[0].value("url"));
        QCOMPARE(page.toString(QUrl::RemoveQuery), "https://plus.test/fab/cmp_guide2/package/");
        QCOMPARE(QUrlQuery(page).queryItemValue("companyId"), "77");
        QCOMPARE(m_cloud.usage.last("company_profile_click").value("action").toString(), "package_view");
        QCOMPARE(m_cloud.usage.last("company_profile_click").value("role").toString(), "member");
    }

    // Plain clicks such as "member" carry no ids at all, while "space_detail" carries both fields
    // even without a promotion. The value is then a single comma between two empty ids.
    void onlyPromotionalActionsCarryThePromotionsIds()
    {
        KEnterpriseUserInfoLoginedWidget card;
        card.show();
        signInAs({});
        m_cloud.usage.clear();
        card.reportInfo("member");
        card.reportInfo("space_detail");
        const QList<QVariantMap> clicks = m_cloud.usage.events("company_profile_click");
        QCOMPARE(clicks.size(), 2);
        QVERIFY(!clicks[0].contains("policy_id"));
        QVERIFY(!clicks[0].contains("task_id"));
        QCOMPARE(clicks[1].value("policy_id").toString(), ",");

        // Nothing is reported while a record is being asked for again, nor for a card out of sight.
        KNarvBoxEnterpriseInfoConfig::instance()->requestHeadConfig();
        card.reportInfo("member");
        // Completes the record again, so that the last report is dropped only because the card is
        // hidden.
        m_cloud.settle();
        card.hide();
        card.reportInfo("member");
        QCOMPARE(m_cloud.usage.events("company_profile_click").size(), 2);
    }

    void thePanelOffersRowsByRole()
    {
        KNarvBoxEnterpriseUserTrayMenu panel;
        // Compared through a mask, so that other flags the window may carry do not fail the test.
        const Qt::WindowFlags corner =
            Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::NoDropShadowWindowHint;
        QCOMPARE(panel.windowFlags() & corner, corner);

        // The panel is never shown here; its rows follow the sign-in all the same.
        signInAs({false});
        QCOMPARE(shownRows(panel), (QStringList{"Company cloud services", "Feedback", "Switch account", "Sign out"}));
        signInAs({true});
        QCOMPARE(shownRows(panel), (QStringList{"Members", "Company cloud services", "Company administration",
                                                "Feedback", "Switch account", "Sign out"}));

        // A row whose site is not configured is not offered.
        qzr::configs::overrideValue("Domains/work", {});
        // The rows are worked out again at the sign-in, so the missing site shows only after it.
        signInAs({true});
        QVERIFY(panel.row("Company administration")->isHidden());
        // Overrides outlast the test, and a later one opens this row's page, so the site is put
        // back.
        qzr::configs::overrideValue("Domains/work", "https://work.test");
    }

    /// At scale 2 the panel is taller than the test's screen: it keeps its boxes one under the other all the same, as
    /// wide as the widest of them, with texts of that scale.
    void thePanelKeepsItsBoxesInOneColumn()
    {
        signInAs({true, "Team", 30});
        KNarvBoxEnterpriseUserTrayMenu panel;
        panel.move(40, 40);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        m_cloud.settle();

        const QMargins margins = panel.contentsMargins();
        // The first free line below the boxes seen so far. Starting at 0 lets the first box stand
        // anywhere from the top.
        int bottom = 0;
        for (QAction* action : panel.actions()) {
            const QRect box = panel.actionGeometry(action);
            // Every box fills the width between the margins, so one that stood beside another
            // would fail here.
            QCOMPARE(box.width() + margins.left() + margins.right(), panel.width());
            QVERIFY(box.top() >= bottom);
            // QRect::bottom() is the last line inside the box. One at 0 with a height of 40 has
            // its bottom at 39, so the next may begin at 40.
            bottom = box.bottom() + 1;
        }
        QVERIFY(bottom + margins.bottom() <= panel.height());
        for (const QLabel* label : panel.findChildren<QLabel*>()) {
            // The limit goes through px(), so it grows with the scale. Hidden labels are left out.
            if (label->isVisible())
                QVERIFY2(QFontInfo(label->font()).pixelSize() >= px(12), qPrintable(label->text()));
        }
        // Names this function, so that the run at scale two is limited to it.
        QVERIFY(test::shootAtScaleTwo("enterprise_panel_test", {"thePanelKeepsItsBoxesInOneColumn"}));
    }

    // Each click hides the panel, so it is shown again before the next one. The addresses are read
    // right after their clicks, since the launcher hands them out in order.
    void aRowActsReportsAndHides()
    {
        KNarvBoxEnterpriseUserTrayMenu panel;
        signInAs({true});
        panel.move(40, 40);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QSignalSpy reports(&panel, &KNarvBoxEnterpriseUserTrayMenu::reportInfo);

        emit panel.row("Company administration")->clicked();
        QCOMPARE(nextBrowserUrl(), "https://work.test/base/space/report/usage?comp_id=77");
        QVERIFY(!panel.isVisible());
        panel.show();
        emit panel.row("Members")->clicked();
        QCOMPARE(nextBrowserUrl(), "https://sarnex.test/contact");
        panel.show();
        emit panel.row("Company cloud services")->clicked();
        QCOMPARE(nextBrowserUrl(), "https://plus.test/fab/cloud-edu/?from=profile_yunpan");
        panel.show();
        emit panel.row("Feedback")->clicked();
        // One report for each of the four clicks, in the order of the clicks.
        QCOMPARE(reports.size(), 4);
        QCOMPARE(reports[0][0].toString(), "backstage");
        QCOMPARE(reports[1][0].toString(), "member");
        QCOMPARE(reports[2][0].toString(), "yun_educate");
        QCOMPARE(reports[3][0].toString(), "feedback");

        // The rows' reports reach the card, which posts them.
        panel.show();
        // A card out of sight posts nothing, and neither does one whose records are still being
        // asked for. Showing the panel asks for them again, so the test waits for the card and
        // then settles before it reports.
        QTRY_VERIFY(panel.userCardAction()->card()->isVisible());
        m_cloud.settle();
        m_cloud.usage.clear();
        emit panel.reportInfo("member");
        QCOMPARE(m_cloud.usage.last("company_profile_click").value("action").toString(), "member");
    }

    // Every showing sends two promotion requests, one for the head and one for the space record:
    // two more after the first and four after the second.
    void leavingHidesAndShowingAsksAgain()
    {
        KNarvBoxEnterpriseUserTrayMenu panel;
        signInAs({});
        const int asked = m_cloud.sent("getPromoPolicy");
        panel.show();
        m_cloud.settle();
        QCOMPARE(m_cloud.sent("getPromoPolicy"), asked + 2);
        QEvent leave(QEvent::Leave);
        // Sent straight to the panel, so the result does not depend on where the pointer is.
        QApplication::sendEvent(&panel, &leave);
        QVERIFY(!panel.isVisible());
        panel.show();
        m_cloud.settle();
        QCOMPARE(m_cloud.sent("getPromoPolicy"), asked + 4);
    }

    void aHiddenFeedbackEntryIsNoRow()
    {
        qzr::configs::overrideValue("EntryControl/entry/narvboxEntUserTrayFeedback", "hidden");
        // The entry's setting is read while the panel is built. It can therefore be cleared on the
        // next line, before the checks, and leaves nothing behind if one of them fails.
        KNarvBoxEnterpriseUserTrayMenu panel;
        qzr::configs::overrideValue("EntryControl/entry/narvboxEntUserTrayFeedback", {});
        // A hidden entry has no row object at all, unlike a row without its site, which exists but
        // is hidden. The second check shows that the lookup itself works.
        QVERIFY(!panel.row("Feedback"));
        QVERIFY(panel.row("Switch account"));
    }
};

NARVBOX_TEST(EnterprisePanelTest)
#include "enterprise_panel_test.moc"
