/*
 * Drives the settings view of the assistant page against a scripted service and checks what the
 * page then shows. The fixture holds the auto-run text and the cache size; reads are answered from
 * them and writes change them, so a switch or a clearing reaches the page through a new read. The
 * second test starts from the plain fixture, without these answers, to reach the error state first
 * and then leave it.
 */
#include "assistant_fixture.h"
#include "platform/cloud/events.h"

namespace {

/// The compact window over a service that answers the settings view as it keeps them.
struct SettingsFixture : AssistantFixture
{
    SettingsFixture()
    {
        service.on("getNarvBoxAutoRunStatus", [this](const cloud::Call& call) {
            call.reply(cloud::TextMap{{"autoRun", autoRun}});
        });
        service.on("setNarvBoxAutoRunStatus", [this](const cloud::Call& call) {
            // The two directions differ in form: a write carries one character of code 1 for on,
            // not the digit "1", while a read answers in words. A written "1" would count as false
            // here.
            autoRun = call.entries().value("autoRun") == QChar(1) ? "true" : "false";
            call.reply();
        });
        service.replyTo("getNarvBoxStartWithNarv", {{"startWithNarv", "false"}});
        service.on("getCloudFileCacheSize", [this](const cloud::Call& call) {
            call.reply(cloud::TextMap{{"size", QString::number(cacheSize)}});
        });
        service.on("clearCloudFileCache", [this](const cloud::Call& call) {
            // The size drops before the reply and the notice go out, so a measurement that either
            // of them sets off already finds 1024 bytes.
            cacheSize = 1024;
            call.reply();
            push(&KDrelEventObject::signal_notifyActionsMapForReadMessage,
                 QMap<QString, QString>{{"commandline", "notifyCacheFileClear"}});
        });
    }

    void openSettings()
    {
        open();
        QVERIFY(page.waitFor(".list-row text=Budget.xlsx"));
        QVERIFY(page.click(".tool text=Settings"));
        QVERIFY(page.waitFor("text=Cache of cloud files"));
    }

    QString autoRun = "false";
    // These 3145728 bytes are what the view shows as 3 MB.
    qint64 cacheSize = 3 * 1024 * 1024;
};

} // namespace

class SettingsViewTest : public QObject
{
    Q_OBJECT

private slots:
    void theViewShowsWhatTheServiceHolds()
    {
        SettingsFixture f;
        f.openSettings();
        QVERIFY(f.page.waitFor(".cache-size text=3 MB"));
        QVERIFY(f.page.waitFor(".cache-path text=" + test::ScriptedService::signedInUser().localRoot));
        QVERIFY(f.page.waitFor("[aria-labelledby=auto-run][aria-checked=false]"));

        // A switch shows what the service reads back.
        QVERIFY(f.page.click("[aria-labelledby=auto-run]"));
        QVERIFY(f.page.waitFor("[aria-labelledby=auto-run][aria-checked=true]"));
        QCOMPARE(f.service.calls("setNarvBoxAutoRunStatus").first().entries().value("autoRun"), QString(QChar(1)));

        // Clearing is done when the service says so, and the size is measured again.
        QVERIFY(f.page.click("text=Clear"));
        QVERIFY(f.page.waitFor(".cache-size text=1 KB"));
        QCOMPARE(f.service.calls("clearCloudFileCache").size(), 1);

        QVERIFY(f.page.click("[aria-label='Back to the tasks']"));
        QVERIFY(f.page.waitFor(".list-row text=Budget.xlsx"));
    }

    void aServiceThatDoesNotAnswerShowsTheErrorState()
    {
        AssistantFixture f;
        f.open();
        QVERIFY(f.page.waitFor(".list-row text=Budget.xlsx"));
        QVERIFY(f.page.click(".tool text=Settings"));
        QVERIFY(f.page.waitFor("text=The settings could not be read"));
        // The answers must be in place before the click, as the retry reads them anew. The switch
        // that turns on afterwards shows that the second reading arrived.
        f.service.replyTo("getNarvBoxAutoRunStatus", {{"autoRun", "true"}});
        f.service.replyTo("getNarvBoxStartWithNarv", {{"startWithNarv", "true"}});
        f.service.replyTo("getCloudFileCacheSize", {{"size", "0"}});
        QVERIFY(f.page.click("text=Try again"));
        QVERIFY(f.page.waitFor("[aria-labelledby=start-with-suite][aria-checked=true]"));
    }
};

NARVBOX_TEST(SettingsViewTest)
#include "settings_view_test.moc"
