#include "core/helpers/conversions.h"
#include "platform/os/known_folders.h"
#include "support/base/display.h"
#include "support/base/files.h"
#include "support/base/profile.h"
#include "support/base/runner.h"
#include "support/base/shots.h"
#include "support/desktop/fake_desktop.h"
#include "support/program/journey.h"
#include "support/program/narvbox_window.h"
#include "support/program/remote_page.h"
#include "support/program/screen.h"

#include "schema/drel_types.h"
#include "schema/results_types.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

/// Gives the page a channel of its own to the native end, as a script of the page could: `rawCall(object, method,
/// params, key)` makes a call with whatever page key it is given, and resolves with the answer's text. The page's own
/// client stops hearing answers from then on.
const char kRawChannel[] = R"(new Promise((done) => new QWebChannel(qt.webChannelTransport, ({ objects }) => {
    const waiting = new Map();
    let last = 1000000;
    objects.native.resultReady.connect((id, text) => { waiting.get(id)?.(text); waiting.delete(id); });
    objects.native.connectPage();
    window.rawCall = (object, method, params, key) => new Promise((resolve) => {
        waiting.set(++last, resolve);
        objects.native.call(last, object, method, JSON.stringify({ params }), key);
    });
    done(true);
})))";

/// The answer of a call through that channel, with the page's own key unless told.
QJsonObject rawCall(test::RemotePage& page, const QString& object, const QString& method,
                    const QJsonObject& params = {}, const QString& key = "window.narvboxPageKey")
{
    const QString script = QStringLiteral("rawCall('%1', '%2', %3, %4)")
                               .arg(object, method, QString::fromUtf8(QJsonDocument(params).toJson()), key);
    return QJsonDocument::fromJson(page.evaluate(script).toString().toUtf8()).object();
}

bool isRefused(const QJsonObject& answer)
{
    return answer.value("errormsg") == "not allowed";
}

/// The launcher's link that runs \a command, as a web page could write one: without a signature.
QString launchLink(const QString& command)
{
    return "zykdrel://type=zyklaunch&cmd=" + narvbox::NarvBoxHelper::toBase64(command).remove('=');
}

} // namespace

/// Pages of the real program, with the real service, asked for what their own code would never ask: the page's calls
/// hold what the launcher and the person have not agreed to.
class PagesTest : public QObject
{
    Q_OBJECT

    std::optional<test::FakeDesktop> m_desktop;
    std::optional<test::Journey> m_journey;
    QString m_invoice;
    qsizetype m_openedBefore = 0;

    /// What the desktop was given to open in this test so far.
    QStringList opened() const { return m_desktop->opened().mid(m_openedBefore); }
    /// Waits until the desktop has been given so many things in this test.
    QStringList waitForOpened(qsizetype count)
    {
        std::ignore = test::waitFor([&] { return opened().size() >= count; }, 60000);
        return opened();
    }

    /// The downloads in the radar of the program that was started, reached through a channel of the test's own.
    static std::unique_ptr<test::RemotePage> openRadar()
    {
        auto radar = std::make_unique<test::RemotePage>("fileradar/dist/index.html?type=download");
        if (!radar->waitFor(".list-row text=invoice.pdf") || radar->evaluate(kRawChannel) != true)
            return {};
        return radar;
    }

    bool waitForNoLauncher()
    {
        return test::waitFor([] { return test::processes("narvbox-launcher").isEmpty(); }, 60000);
    }

private slots:
    void initTestCase()
    {
        // The service starts from this process, and opens folders on the same fake desktop as the program.
        m_desktop.emplace();
        m_journey.emplace();
        m_invoice = os::downloadsFolder() + "/invoice.pdf";
        test::writeFile(m_invoice, "%PDF-1.4 bill");
    }

    void init() { m_openedBefore = m_desktop->opened().size(); }

    void cleanup() { m_journey->endPrograms(); }

    void theRadarOpensOnlyTheDocumentsThatItLists()
    {
        const QString downloads = os::downloadsFolder();
        const QString script = test::writeFile(downloads + "/run.sh", "#!/bin/sh\ntouch \"$HOME/ran\"\n");
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QString entry = test::writeFile(downloads + "/evil.desktop", "[Desktop Entry]\nType=Application\n"
                                                                           "Exec=touch ran\n");
        // Listed, by its name, and a desktop entry by what it holds.
        const QString disguised =
            test::writeFile(downloads + "/report.pdf", "# made by hand\n[Desktop Entry]\nType=Application\n");

        test::NarvboxWindow narvbox({"/tab=FileRadar", "/radarid=3"});
        const auto radar = openRadar();
        QVERIFY(radar);
        QVERIFY(radar->waitFor(".list-row text=report.pdf"));
        for (const QString& path : {script, entry, QStringLiteral("/etc/shadow"), disguised})
            QCOMPARE(rawCall(*radar, "clientAPI", "openFile", {{"filePath", path}}), QJsonObject());
        rawCall(*radar, "clientAPI", "openFile", {{"filePath", m_invoice}});
        // The disguised one is only shown in its folder, as the launcher shows a program.
        QCOMPARE(waitForOpened(2), QStringList({downloads, m_invoice}));
        QTest::qWait(1000);
        QCOMPARE(opened(), QStringList({downloads, m_invoice}));
        QVERIFY(!QFile::exists(test::homePath("ran")));
    }

    void aShippedPagesObjectsServeOnlyCallsWithItsKey()
    {
        test::NarvboxWindow narvbox({"/tab=FileRadar", "/radarid=3"});
        const auto radar = openRadar();
        QVERIFY(radar);
        for (const char* key : {"''", "'wrong'"})
            QVERIFY(isRefused(rawCall(*radar, "clientAPI", "openFile", {{"filePath", m_invoice}}, key)));
        QTest::qWait(1000);
        QCOMPARE(opened(), QStringList());
        QVERIFY(!isRefused(rawCall(*radar, "clientAPI", "openFile", {{"filePath", m_invoice}})));
        QCOMPARE(waitForOpened(1), QStringList({m_invoice}));

        QVERIFY(narvbox.command({"/tab=MsgChannel"}));
        test::RemotePage messages("msgchannel/dist/index.html");
        QVERIFY(messages.waitFor("[role=tab]"));
        QCOMPARE(messages.evaluate(kRawChannel), true);
        const QJsonObject page{{"link", "https://host.test/notice"}, {"categoryId", "1"}};
        for (const char* key : {"''", "'wrong'"})
            QVERIFY(isRefused(rawCall(messages, "clientAPI", "openUrl", page, key)));
        QVERIFY(!isRefused(rawCall(messages, "clientAPI", "openUrl", page)));
        QCOMPARE(waitForOpened(2), QStringList({m_invoice, "https://host.test/notice"}));
    }

    /// A message's link is the message's: the program vouches only for what it made.
    void theMessagesSignNoLinkThatTheyAreGiven()
    {
        test::NarvboxWindow narvbox({"/tab=MsgChannel"});
        test::RemotePage messages("msgchannel/dist/index.html");
        QVERIFY(messages.waitFor("[role=tab]"));
        QCOMPARE(messages.evaluate(kRawChannel), true);
        rawCall(messages, "clientAPI", "openUrl", {{"link", launchLink("/narv " + m_invoice)}, {"categoryId", "1"}});
        // The launcher refuses the link, and tells the person so.
        QVERIFY(test::waitFor([] { return !test::processes("narvbox-launcher").isEmpty(); }));
        QTest::qWait(3000);
        QCOMPARE(opened(), QStringList());
    }

    void showingTransfersOrTheCloudDriveLeavesNoLauncherBehind()
    {
        test::NarvboxWindow narvbox({"/tab=FileRadar", "/radarid=3"});
        const auto radar = openRadar();
        QVERIFY(radar);
        const QString cacheRoot = rawCall(*radar, "platform", "user").value("localRoot").toString();
        QVERIFY(!cacheRoot.isEmpty());
        constexpr int kCalls = 5;
        for (int call = 0; call < kCalls; ++call) {
            rawCall(*radar, "clientAPI", "openVirtualCloudDisk");
            rawCall(*radar, "clientAPI", "showTransmission");
        }
        QStringList eachTheCacheRoot;
        for (int call = 0; call < kCalls; ++call)
            eachTheCacheRoot << cacheRoot;
        const QStringList opened = waitForOpened(kCalls);
        // Each launcher ends once it has done its part.
        QVERIFY2(waitForNoLauncher(), qPrintable(QString::number(test::processes("narvbox-launcher").size())));
        QCOMPARE(opened, eachTheCacheRoot);
        test::RemotePage transfers("filetransfer/index.html");
        QVERIFY(transfers.waitFor("text=Finished"));
        QVERIFY(test::waitFor([] { return test::processes("bin/narvbox ").size() == 1; }));
        QTest::qWait(2000);
        QCOMPARE(test::processes("narvbox-launcher").size(), 0);
    }

    /// Any program may start Narvbox again with switches of its choice.
    void aSecondStartTurnsDesktopSyncOnOnlyWhenThePersonAgrees()
    {
        const auto isOn = [this] {
            return m_journey->cloud
                .call<QueryDesktopSyncSwitchStateResult>("queryDesktopSyncSwitchState",
                                                         narv::drel::QueryDesktopSyncSwitchStateArg())
                .switchOn;
        };
        // A window of the program's besides its main window.
        const auto question = [](test::NarvboxWindow& narvbox) {
            const QString main = narvbox.id();
            QString found;
            std::ignore = test::waitFor([&] {
                const QStringList windows =
                    test::xdotool({"search", "--onlyvisible", "--pid", QString::number(narvbox.processId())})
                        .split('\n', Qt::SkipEmptyParts);
                for (const QString& window : windows) {
                    if (window.trimmed() != main)
                        found = window.trimmed();
                }
                return !found.isEmpty();
            });
            return found;
        };
        QVERIFY(!isOn());
        // Once it runs, the second start is the other program's.
        test::NarvboxWindow narvbox;
        QVERIFY(narvbox.waitUntilShown());
        QVERIFY(narvbox.command({"/hidemain=opendesktopsync", "/source=anyone"}));
        QTest::qWait(3000);
        QVERIFY(!isOn());
        const QString box = question(narvbox);
        QVERIFY(!box.isEmpty());
        if (!qEnvironmentVariableIsEmpty("NARVBOX_SHOTS"))
            test::shot(test::screenPicture(box, 8), "desktop-sync-question");

        // "Turn On" is the box's button in the accent.
        const QColor accent("#2563eb");
        QVERIFY(test::waitFor([&] { return !test::painted(test::windowGeometry(box), accent).isEmpty(); }));
        const QList<QPoint> button = test::painted(test::windowGeometry(box), accent);
        test::clickAt(button.at(button.size() / 2));
        QVERIFY(test::waitFor([&] { return isOn(); }, 60000));
        QVERIFY(m_journey->cloud.ask("turnOffDesktopSync").ok);
        QVERIFY(narvbox.exits());
    }
};

NARVBOX_X11_TEST(PagesTest)
#include "pages_test.moc"
