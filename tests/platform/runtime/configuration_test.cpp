/*
 * Puts shipped defaults and a remote JSON file into the configuration folder and checks what the
 * various readers make of them. The defaults are written once, before the first test, so that no
 * reader looks for them too early. The remote file is rewritten within its test, and the client
 * has to notice each change by itself.
 */
#include "platform/os/paths.h"
#include "platform/os/save_file.h"
#include "platform/runtime/domain_manager.h"
#include "platform/runtime/product.h"
#include "platform/runtime/registry.h"
#include "platform/runtime/remote_config.h"
#include "support/base/files.h"
#include "support/base/runner.h"

#include <QSignalSpy>

class ConfigurationTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::writeFile(os::paths::configDir() + "/defaults.ini",
                        "[Support]\nNarvBoxHeaderSearch=false\n[Domains]\nnote=http://localhost/笔记,1/\n"
                        "[FunctionSwitches]\nlocated=false\n");
    }

    void theUsersFileOverridesTheShippedOne()
    {
        QVERIFY(qzr::kcmc::support("Palvane"));
        QVERIFY(!qzr::kcmc::support("NarvBoxHeaderSearch"));
        QVERIFY(!qzr::kcmc::support("NeverHeardOf"));
        QVERIFY(zoreroz::isSupported(16384));
        // The address keeps its comma, where an ini reader might have split the value into a list,
        // and loses the closing slash it has in the file.
        QCOMPARE(KDomainMgr::instance()->getDomainUrl("note"), "http://localhost/笔记,1");
        QCOMPARE(KDomainMgr::instance()->getDomainUrl("personallocal"), os::paths::frameworksDir());
        QCOMPARE(KDomainMgr::instance()->getDomainUrl("drive"), "");
    }

    void locatedSwitchPrefersTheUsersSetting()
    {
        const qzr::product::QZRRegInfo location{"Corvell", "VIREDeriz", {"usercenter", "narvbox"}};
        // An unknown switch returns the default passed in, here true. The shipped false for
        // "located" beats that default, and the user's true, set below, beats the shipped false
        // even with a default of false.
        QVERIFY(qzr::product::getFuncRegSwitchState("unknown", true, location));
        QVERIFY(!qzr::product::getFuncRegSwitchState("located", true, location));
        qzr::RegistryKey::cloud().setValue("usercenter/narvbox/located", true);
        QVERIFY(qzr::product::getFuncRegSwitchState("located", false, location));
    }

    void remoteConfigurationFollowsItsFile()
    {
        const QString path = os::paths::configDir() + "/remote-config.json";
        KVltcomb* client = KVltcomb::getInstance();
        QVERIFY(!client->hasInitFinished(60));
        QCoreApplication::processEvents();
        int arrivals = 0;
        QObject context;
        client->subscribeProjectInit(60, &context, [&](qint64, bool) { ++arrivals; });

        QVERIFY(os::saveFile(path, R"({"7": {}, "60": {"10": {"a": 10}, "9": {"a": 9}}})"));
        QVERIFY(test::waitFor([&] { return arrivals == 1; }));
        // Without an item id the answer is item 9, although the file lists 10 first and "10" sorts
        // before "9" as text.
        QCOMPARE(client->getData(60)->items["a"]->number, 9);
        QVERIFY(!client->getData(60, 11));

        // JSON that breaks off must not cost the values already loaded, so item 10 still gives 10.
        test::writeFile(path, "{\"60\": ");
        QCOMPARE(client->getData(60, 10)->items["a"]->number, 10);

        QSignalSpy updates(client, &KVltcomb::dataUpdated);
        test::writeFile(path, R"({"7": {}, "60": {"10": {"a": "ten"}, "9": {"a": 9}}})");
        QVERIFY(test::waitFor([&] { return !updates.isEmpty(); }));
        // Only item 10 differs from the last good file, its "a" turning from a number into a
        // string. Item 9 and project 7 are unchanged and must not be reported, and the
        // subscription to the first arrival must not fire again.
        QCOMPARE(updates, (QList<QVariantList>{{60, 10}}));
        QCOMPARE(arrivals, 1);
    }
};

NARVBOX_TEST(ConfigurationTest)
#include "configuration_test.moc"
