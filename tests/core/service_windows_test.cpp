/*
 * Checks at what point an upgrade guide reaches the window that shows it, and which entries it
 * then carries. A scripted service supplies the login, and a handler served locally for
 * showPayGuideWindow gathers what arrives in one list. Incomplete requests come first and the
 * complete one last, so comparing the whole list at the end also covers the refusals.
 */
#include "core/helpers/service_windows.h"
#include "platform/runtime/product.h"
#include "support/base/runner.h"
#include "support/core/test_core.h"
#include "support/scripted/scripted_service.h"

using namespace narvbox::NarvBoxHelper;

class ServiceWindowsTest : public QObject
{
    Q_OBJECT

private slots:
    void thePrivilegeGuideNeedsACompany()
    {
        QVERIFY(!showEnterprisePayGuide("https://plus.test"));

        qzr::configs::overrideValue("Domains/plus", "https://plus.test");
        test::ScriptedService service;
        test::TestCore core;
        QVERIFY(core.waitUntilConnected());
        QList<cloud::TextMap> guides;
        core.cloudSvr()->serveLocally("showPayGuideWindow", [&](const cloud::Call& call) { guides << call.entries(); });
        showCorpUpgradePrivilegePayGuide({{"privilege", "without a company"}});

        KDrelIpcLoginCache login = service.signedInUser();
        login.companyId = "12";
        service.setLogin(login);
        // The changed login arrives through the event loop. Without this wait the next calls could
        // still meet the old one.
        QVERIFY(test::waitFor([] { return narvbox::loginInfo().companyId == "12"; }));
        showCorpUpgradePrivilegePayGuide({{"source", "without a privilege"}});
        // The privilege looks like placeholders of QString::arg and must reach the url unchanged.
        // Filling the url with one arg() after another would put a later value in its place.
        showCorpUpgradePrivilegePayGuide({{"privilege", "%1%3"}, {"position", "top"}, {"utmMedium", "m"}});

        QVERIFY(test::waitFor([&] { return !guides.isEmpty(); }));
        const cloud::TextMap expected = {
            {"payGuideType", "CorpUpgradePrivilege"},
            {"url", "https://plus.test/fab/pcapps/app/?id=upgrade_priv&comp_id=12&privilege=%1%3&utm_source=NARV365_PC"
                    "&utm_medium=m&position=top"},
        };
        QCOMPARE(guides, QList{expected});
    }
};

NARVBOX_TEST(ServiceWindowsTest)
#include "service_windows_test.moc"
