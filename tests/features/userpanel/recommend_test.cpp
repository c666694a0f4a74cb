/*
 * Follows a recommendation from the service's answer through NarvBoxRecommendMgr to the tip and on
 * to the web window that a click opens. The manager is a single instance that keeps its
 * recommendation from one test to the next, so the tests compare with what they delivered
 * themselves and not with an empty start. Usage events are cleared before each test. Tests that go
 * through the service use deliver, which returns once the answer has been handled.
 */
#include "features/userpanel/recommend_mgr.h"
#include "features/userpanel/recommend_web_wnd.h"
#include "features/userpanel/recommend_widget.h"
#include "platform/ui/widgets/clickable_label.h"
#include "platform/web/js_context.h"
#include "platform/web/page_host.h"
#include "support/client/client.h"
#include "support/web/web_server.h"
#include "uikit/skin/narvbox_skin.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Wraps the data as the service sends it, in a result and a data member. The text is compact JSON,
// ready for the parser or as the "data" string of a scripted reply.
QString answer(const QJsonObject& data, const QString& result = "ok")
{
    return QJsonDocument(QJsonObject{{"result", result}, {"data", data}}).toJson(QJsonDocument::Compact);
}

QJsonObject paneRecommendation(const QString& link)
{
    return {{"label_id", "L1"},
            {"jump_mod", "pane_mode"},
            {"btn_msg", "Try the bigger space"},
            {"link", link},
            {"seceneid", "s1"},
            {"type", "t"},
            {"extra", QJsonObject{{"csource", "c"}, {"pay_config", "p"}}}};
}

} // namespace

/// The header's recommendation: which answers count, what the tip shows, and what its window reports.
class RecommendTest : public QObject
{
    Q_OBJECT

    test::Client m_cloud;
    test::WebServer m_server;
    // Needs m_server, and kPane needs the link in turn, so these three members have to keep their
    // order: each is initialised from the one before it.
    const QString m_link = m_server.url("/offer?x=1");
    const QJsonObject kPane = paneRecommendation(m_link);

    // The reply is scripted before the request goes out, and settle lets the answer through, so
    // the caller can check the tip straight away.
    void deliver(const QString& json)
    {
        m_cloud.service.replyTo("getNarvboxRecommendData", {{"ResultCode", "0"}, {"data", json}});
        NarvBoxRecommendMgr::instance()->requestRecommend();
        m_cloud.settle();
    }

private slots:
    void initTestCase()
    {
        NarvBoxSkin::instance()->initSkin();
        m_server.serve("/offer", "<html><body>Offer</body></html>");
        m_cloud.signIn();
    }

    void init() { m_cloud.usage.clear(); }

    void onlyAWholeAnswerReplacesTheRecommendation()
    {
        NarvBoxRecommendMgr* manager = NarvBoxRecommendMgr::instance();
        bool changed = false;
        QVERIFY(manager->parseRecommendData(answer(kPane), changed));
        // The first call may or may not change what an earlier test left behind; only this one,
        // with the same answer again, must report no change.
        QVERIFY(manager->parseRecommendData(answer(kPane), changed));
        QVERIFY(!changed);

        // Each of these lacks something: a good result, a label, any data, or valid JSON. The
        // parser has to refuse it and leave the recommendation untouched, which the button's text
        // shows.
        const std::pair<QString, const char*> refused[] = {
            {answer(kPane, "failed"), "failed"},
            {answer(QJsonObject{{"label_id", ""}, {"btn_msg", "other"}}), "no label"},
            {answer({}), "no data"},
            {"not json", "malformed"},
        };
        for (const auto& [json, why] : refused) {
            QVERIFY2(!manager->parseRecommendData(json, changed), why);
            QCOMPARE(manager->recommendInfo().btn_msg, "Try the bigger space");
        }

        // Without "extra" its four values empty, which is a change.
        QJsonObject withoutExtra = kPane;
        // The answer still has its label, so it is accepted without this part.
        withoutExtra.remove("extra");
        QVERIFY(manager->parseRecommendData(answer(withoutExtra), changed));
        QVERIFY(changed);
        QVERIFY(manager->recommendInfo().csource.isEmpty() && manager->recommendInfo().pay_config.isEmpty());
    }

    void theTipShowsTheDaysRecommendationUntilDismissed()
    {
        // The tip is built before the answer is delivered, so that it is there to hear of it.
        NarvBoxRecommendWidget tip;
        deliver(answer(kPane));
        QVERIFY(tip.isVisible());
        QCOMPARE(tip.linkLabel()->text(), "Try the bigger space");
        QCOMPARE(m_cloud.usage.last("narvbox_mainbox_precisionlinktext_show").value("label_id"), "L1");

        // True stands for editing in progress: the tip makes way for the search and returns when
        // the editing ends.
        tip.OnSearchCtrlEditStateChanged(true);
        QVERIFY(!tip.isVisible());
        tip.OnSearchCtrlEditStateChanged(false);
        QVERIFY(tip.isVisible());

        tip.onCloseBtnClicked();
        QVERIFY(!tip.isVisible());
        QCOMPARE(m_cloud.sent("notifyNarvboxRecommendClose"), 1);
        QCOMPARE(m_cloud.usage.last("narvbox_mainbox_precisionlinktext_close").value("jump_mod"), "pane_mode");
        // Once dismissed, the end of editing does not bring it back.
        tip.OnSearchCtrlEditStateChanged(false);
        QVERIFY(!tip.isVisible());

        // The local service has no recommendation: the tip stays hidden.
        m_cloud.service.replyTo("getNarvboxRecommendData", {{"ResultCode", "0"}, {"data", answer({})}});
        NarvBoxRecommendMgr::instance()->requestRecommend();
        m_cloud.settle();
        QVERIFY(!tip.isVisible());
    }

    void thePaneWindowOpensOnceAndAsksAgainWhenClosed()
    {
        NarvBoxRecommendWidget tip;
        deliver(answer(kPane));
        tip.onRecommendTextClicked();
        // A QPointer turns null when the window is deleted, which is how the end of this test sees
        // that it is gone.
        QPointer<NarvBoxRecommendWebWnd> window = tip.webWindow();
        QVERIFY(window && window->isVisible());
        // The link already has a query, "?x=1", so the two parameters follow with an ampersand.
        // The click's event reports the link without them.
        QCOMPARE(window->pageUrl(), m_link + "&position=box_top_tips&component=public");
        QCOMPARE(m_cloud.usage.last("narvbox_mainbox_precisionlinktext_click").value("target"), m_link);
        tip.onRecommendTextClicked();
        // A second click keeps the window that is open instead of making another.
        QCOMPARE(tip.webWindow(), window.data());

        // Counted just before closing, so that the difference is the one request that closing
        // makes.
        const int asked = m_cloud.sent("getNarvboxRecommendData");
        tip.OnNarvBoxClosed();
        QVERIFY(test::waitFor([&] { return !window; }));
        QCOMPARE(m_cloud.sent("getNarvboxRecommendData"), asked + 1);
        QVERIFY(!m_cloud.usage.events("narvbox_mainbox_precisionwindow_close").isEmpty());
    }

    void aPageReportsOnlyNamedEvents()
    {
        NarvBoxRecommendWebWnd window(m_link);
        NarvBoxRecommendJsApi api(window.host()->container());
        // Each row holds the page's JSON, the event expected from it, and whether that event
        // carries "jump_mod". The text "true" counts like the boolean, a missing "hasJumpMod"
        // means no, and a call without an event name reports nothing.
        const std::tuple<QString, QString, bool> calls[] = {
            {R"({"hasJumpMod": true})", "", false},
            {R"({"eventName": "page_a", "hasJumpMod": "true"})", "page_a", true},
            {R"({"eventName": "page_b", "hasJumpMod": true})", "page_b", true},
            {R"({"eventName": "page_c"})", "page_c", false},
        };
        for (const auto& [json, name, withJumpMode] : calls) {
            // Cleared for each row, so the check for no events is not upset by the row before.
            m_cloud.usage.clear();
            KxWebViewJSContext context;
            QVERIFY(context.parse(json));
            api.report(context);
            if (name.isEmpty()) {
                QVERIFY(m_cloud.usage.names().isEmpty());
                continue;
            }
            QCOMPARE(m_cloud.usage.last(name).contains("jump_mod"), withJumpMode);
        }
    }
};

NARVBOX_TEST(RecommendTest)
#include "recommend_test.moc"
