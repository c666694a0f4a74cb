/*
 * Runs desktop sync against a real service with a small desktop of two files, and compares the
 * state it reports when asked with the state it pushes. init fills the desktop and subscribes to
 * the pushes, which are recorded in m_pushed as "state count", the same form that state() returns,
 * so one literal can check both. The tests switch sync on through turnOn, change the desktop on
 * disk and poll until the expected pair appears. They also cover a desktop that disappears, one
 * that does not fit or overlaps another sync folder, the calls that start the main program, and a
 * desktop set to the home folder.
 */
#include "platform/cloud/events.h"
#include "platform/os/named_lock.h"
#include "platform/runtime/runtime.h"
#include "support/base/files.h"
#include "support/cloud/cloud.h"
#include "support/desktop/fake_desktop.h"

#include <QDir>

using namespace narv::drel;

/// Desktop sync in the real service: the desktop kept in the cloud as a sync folder, its states as they are asked for
/// and as they are pushed.
class DesktopSyncTest : public QObject
{
    Q_OBJECT

    test::Cloud m_cloud;
    const QString m_desktop = test::homePath("Desktop");
    /// "state count" of each push.
    QStringList m_pushed;

    // Set again by init for each test, and sent with nearly every request below, so no helper may
    // run before it is filled.
    std::string m_userId;

    const std::string& userId() const { return m_userId; }

    // Gives "2 3" for state 2 with a count of 3. A failed call gives "failed", which matches no
    // expected pair, so a poll simply tries again.
    QString state()
    {
        QueryDesktopSyncStateArg arg;
        arg.userId = userId();
        const auto answer = m_cloud.call<QueryDesktopSyncStateResult>("queryDesktopSyncState", arg);
        return answer.ok ? QStringLiteral("%1 %2").arg(answer.syncState).arg(answer.fileCount) : "failed";
    }

    bool switchedOn()
    {
        QueryDesktopSyncSwitchStateArg arg;
        arg.userId = userId();
        return m_cloud.call<QueryDesktopSyncSwitchStateResult>("queryDesktopSyncSwitchState", arg).switchOn;
    }

    // The count is fixed at the two files that init writes; the size is free, so that a test can
    // claim more than the quota allows without creating large files.
    test::Answer<StatusResult> turnOn(qint64 totalSize)
    {
        TurnOnDesktopSyncArg arg;
        arg.userId = userId();
        arg.fileCount = 2;
        arg.fileTotalSize = totalSize;
        arg.extraParam = {{"source", "narvbox_mainbox"}};
        return m_cloud.call("turnOnDesktopSync", arg);
    }

    // Only asks whether switching on would be refused, and why; the switch itself stays as it is.
    cloud::TextMap conflict(qint64 totalSize)
    {
        CheckDesktopSyncSwitchConflictArg arg;
        arg.userId = userId();
        arg.fileTotalSize = totalSize;
        const auto answer = m_cloud.call<DrelIpcResult>("checkDesktopSyncSwitchConflict", arg);
        return cloud::toQt(answer.resultMap);
    }

    // A passive check only looks. One that is not passive may also act, which the test of the
    // returning desktop uses to get the sync going again.
    cloud::TextMap checkWorkWell(bool passive)
    {
        CheckDesktopSyncWorkWellArg arg;
        arg.userId = userId();
        arg.callFrom = "narvbox";
        arg.checkItem = 3;
        arg.extraParam = {{"passive", passive ? "true" : "false"}};
        return cloud::toQt(m_cloud.call<DrelIpcResult>("checkDesktopSyncWorkWell", arg).resultMap);
    }

private slots:
    void init()
    {
        // Each service of a test has an account of its own.
        m_userId = cloud::entry(m_cloud.ask("getLoginInfo").resultMap, "userId").toStdString();
        // Two files of one byte each, one of them nested: this is where the count in "2 2" and the
        // size in turnOn(2) come from.
        test::writeFile(m_desktop + "/a.txt", "a");
        test::writeFile(m_desktop + "/folder/b.txt", "b");
        // As the state band does: each state that it shows asks whether all works well.
        connect(m_cloud.events(), &KDrelEventObject::signal_notifyActionsMapForReadMessage, this,
                [this](const QMap<QString, QString>& push) {
                    if (push.value("commandline") != "DesktopSyncStateChanged")
                        return;
                    m_pushed << push.value("state") + ' ' + push.value("count");
                    checkWorkWell(true);
                });
    }

    void cleanup()
    {
        // The slot calls back into the service on each push, so it is cut off before the reset; a
        // late push is then neither recorded nor answered.
        disconnect(m_cloud.events(), nullptr, this, nullptr);
        m_cloud.reset();
        // The desktop goes after the reset, so that its removal is not taken for an edit by the
        // service under test.
        QDir(m_desktop).removeRecursively();
        m_pushed.clear();
    }

    void keepsTheDesktopInTheCloudWhileItIsOn()
    {
        QCOMPARE(state(), "0 0");
        QVERIFY(!switchedOn());
        // Narvbox offers desktop sync while a service that can do it runs.
        QVERIFY(os::NamedLock::exists("__#_SUPPORT_DESKTOPSYNC_MUTEX_KEY_#__"));

        QVERIFY(turnOn(2).ok);
        // Switching on returns before the files are stored, so the state is polled until both are
        // counted.
        QVERIFY(test::waitFor([&] { return state() == "2 2"; }));
        QVERIFY(switchedOn());
        QCOMPARE(m_cloud.download(m_cloud.find("Desktop/folder/b.txt")), "b");
        // On a list, endsWith compares the whole last element and is false for an empty list, so
        // this waits until the latest push is exactly "2 2".
        QVERIFY(test::waitFor([&] { return m_pushed.endsWith("2 2"); }));
        // A check that only looks changes nothing, and so pushes nothing: the band does not echo.
        const int pushes = m_pushed.size();
        QTest::qWait(1000);
        QCOMPARE(m_pushed.size(), pushes);
        QCOMPARE(checkWorkWell(true), cloud::TextMap({{"workWell", "true"}, {"problem", ""}}));

        test::writeFile(m_desktop + "/c.txt", "c");
        QVERIFY(test::waitFor([&] { return m_pushed.endsWith("2 3"); }));
        QCOMPARE(state(), "2 3");

        // A file that cannot be stored is counted.
        test::writeFile(m_desktop + "/tab\there.txt", "t");
        // In state 3 the number counts the files that could not be stored, so it falls from 3 to 1
        // although the three good files are still synced.
        QVERIFY(test::waitFor([&] { return m_pushed.endsWith("3 1"); }));
        QCOMPARE(state(), "3 1");
        QVERIFY(checkWorkWell(true).value("problem").contains("cannot be synced"));

        QVERIFY(m_cloud.ask("turnOffDesktopSync", {{"userId", userId().c_str()}}).ok);
        // Switching off is pushed like any other state, and both numbers return to zero.
        QVERIFY(test::waitFor([&] { return m_pushed.endsWith("0 0"); }));
        QVERIFY(!switchedOn());
        QCOMPARE(state(), "0 0");
        // Nothing is lost on either side.
        QVERIFY(QFile::exists(m_desktop + "/c.txt"));
        QCOMPARE(m_cloud.download(m_cloud.find("Desktop/c.txt")), "c");
    }

    void aDesktopThatGoesSuspendsItsSyncUntilItIsBack()
    {
        QVERIFY(turnOn(2).ok);
        QVERIFY(test::waitFor([&] { return state() == "2 2"; }));
        // The folder is moved away and not deleted, so the same files can come back later.
        QVERIFY(QDir().rename(m_desktop, test::homePath("away")));
        // The count beside state 5 is left open. The test for an empty list comes first because
        // last() must not be called on one.
        QVERIFY(test::waitFor([&] { return !m_pushed.isEmpty() && m_pushed.last().startsWith("5 "); }));
        QVERIFY(state().startsWith("5 "));
        QVERIFY(!checkWorkWell(true).value("problem").isEmpty());
        // Nothing in the cloud went with it.
        QCOMPARE(m_cloud.download(m_cloud.find("Desktop/a.txt")), "a");

        QVERIFY(QDir().rename(test::homePath("away"), m_desktop));
        // The push of "2 2" is awaited only after this active check has asked the service to look
        // at the returned desktop.
        checkWorkWell(false);
        QVERIFY(test::waitFor([&] { return m_pushed.endsWith("2 2"); }));
        QCOMPARE(checkWorkWell(true).value("workWell"), "true");
    }

    void refusesWhatWouldNotFit()
    {
        // Against a quota of 100, a claimed size of 50 fits and 500 does not, although the real
        // files hold two bytes.
        m_cloud.setQuota(100);
        QCOMPARE(conflict(50), cloud::TextMap({{"conflict", "false"}, {"reason", ""}}));
        QCOMPARE(conflict(500).value("conflict"), "true");
        const auto refused = turnOn(500);
        QVERIFY(!refused.ok);
        QVERIFY2(QString::fromStdString(refused.message).contains("not enough cloud space"), refused.message.c_str());
        QVERIFY(!switchedOn());

        // The desktop inside another sync folder is synced with it already.
        const auto home = m_cloud.ask("addSyncFolder", {{"localPath", test::homePath("")}, {"callFrom", "test"}});
        QVERIFY(home.ok);
        // The home folder contains the desktop, so the two would overlap. A size of 0 rules out
        // the quota as the reason for the refusal.
        QVERIFY(conflict(0).value("reason").contains("inside or around the sync folder"));
        QVERIFY(!turnOn(0).ok);
    }

    void narvboxShowsTheSettingsAndTheTransfers()
    {
        // Programs are found from where this library lies, so a copy of it makes an installation of the test's own.
        const QString library = qzr::getLibFileName("narvbox-os");
        const QString copy =
            test::writeFile("suite/lib/narvbox/" + library, test::readFile(qzr::dirs::frameworks(library)));
        // Takes the place of the main program beside the copied library, at suite/bin/narvbox, and
        // hands back the arguments of each start.
        test::Recorder host(test::homePath("suite/bin/narvbox"));
        // A process gets its environment when it starts, so the running service is stopped before
        // the variable is set; the one that the next call starts then loads the copied library.
        m_cloud.stop();
        qputenv("LD_LIBRARY_PATH", QFile::encodeName(QFileInfo(copy).path()));

        ShowDesktopSyncSettingArg settings;
        settings.userId = userId();
        settings.callFrom = "narvbox";
        QVERIFY(m_cloud.call("showDesktopSyncSetting", settings).ok);
        QCOMPARE(host.next(), QStringList{"/options=showsyncfolderlist"});
        NotifyShowtTransDeatilArg details;
        details.callFrom = "narvbox";
        details.extraParam = {{"showErrorPage", "true"}};
        QVERIFY(m_cloud.call("notifyShowTransDetail", details).ok);
        // The error page adds "/trayState=error" to the tab argument; with "false" the tab is
        // opened alone.
        QCOMPARE(host.next(), (QStringList{"/tab=FileTransfer", "/trayState=error"}));
        details.extraParam = {{"showErrorPage", "false"}};
        QVERIFY(m_cloud.call("notifyShowTransDetail", details).ok);
        QCOMPARE(host.next(), QStringList{"/tab=FileTransfer"});
        // The variable belongs to the test process and would reach every service started later.
        // The stop ends the one that still has it.
        qunsetenv("LD_LIBRARY_PATH");
        m_cloud.stop();
    }

    void aDesktopThatIsTheHomeFolderIsSyncedInItsOwnFolder()
    {
        const QString userDirs = qEnvironmentVariable("XDG_CONFIG_HOME") + "/user-dirs.dirs";
        // With this entry the desktop is the home folder itself, as user-dirs.dirs expresses a
        // desktop that was not given a folder of its own.
        test::writeFile(userDirs, "XDG_DESKTOP_DIR=\"$HOME/\"\n");
        const auto on = turnOn(0);
        QVERIFY2(on.ok, on.message.c_str());
        // A count of 2 shows that just the files in Desktop were taken, not whatever else lies in
        // the home folder.
        QVERIFY(test::waitFor([&] { return state() == "2 2"; }));
        QVERIFY(!m_cloud.find("Desktop/a.txt").id.empty());
        // Later tests expect the desktop in its usual place.
        QFile::remove(userDirs);
    }
};

NARVBOX_TEST(DesktopSyncTest)
#include "desktop_sync_test.moc"
