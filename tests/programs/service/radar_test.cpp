#include "platform/cloud/events.h"
#include "platform/os/paths.h"
#include "platform/os/user.h"
#include "platform/runtime/registry.h"
#include "support/base/files.h"
#include "support/cloud/cloud.h"

#include <QDir>
#include <QFile>
#include <QSysInfo>

using namespace narv::drel;

namespace {

QString base64(const QString& text)
{
    return QString::fromLatin1(text.toUtf8().toBase64());
}

QString decoded(const QString& base64)
{
    return QString::fromUtf8(QByteArray::fromBase64(base64.toLatin1()));
}

} // namespace

/// The file radar's watching of the real service: real files saved, renamed and deleted in the folders of its
/// sources, and the messages that every client reads about them.
class RadarTest : public QObject
{
    Q_OBJECT

    test::Cloud m_cloud;
    /// What was pushed, one line for each entry: "add <source> <path>", "delete <entry>", "modify <new> <old>
    /// <source>".
    QStringList m_told;
    int m_pushes = 0;
    const QString m_downloads = test::homePath("Downloads");

    QString download(const QString& name) const { return m_downloads + '/' + name; }

    /// The last counts of a backup that the service told.
    QMap<QString, QString> m_backupResult;

    void record(const QMap<QString, QString>& push)
    {
        const QString command = push.value("commandline");
        if (command == "GetBackupResult")
            m_backupResult = push;
        if (!command.startsWith("RadarFile"))
            return;
        ++m_pushes;
        for (auto entry = push.cbegin(); entry != push.cend(); ++entry) {
            if (entry.key() == "commandline")
                continue;
            if (command == "RadarFileAdd") {
                m_told << QStringLiteral("add %1 %2").arg(*entry, decoded(entry.key()));
            } else if (command == "RadarFileDelete") {
                m_told << "delete " + decoded(entry.key());
            } else {
                const QStringList parts = entry.key().split('|');
                m_told << QStringLiteral("modify %1 %2 %3")
                              .arg(decoded(parts.value(0)), decoded(parts.value(1)), parts.value(2));
            }
        }
    }

    /// Until these lines have been told, in any order, and then nothing else.
    bool told(QStringList expected)
    {
        const bool all = test::waitFor(
            [&] {
                return std::all_of(expected.cbegin(), expected.cend(),
                                   [&](const QString& line) { return m_told.contains(line); });
            },
            10000);
        QStringList got = std::exchange(m_told, {});
        got.sort();
        expected.sort();
        if (!all || got != expected)
            qWarning() << "told" << got << "expected" << expected;
        return all && got == expected;
    }

    /// This computer's folder among the radar's backups, as the cloud names it: "<user>-<computer>".
    static QString device() { return (os::userName() + '-' + QSysInfo::machineHostName()).toLower(); }

    /// The folder at \a path in the person's cloud documents, made where it is missing.
    CloudItem folder(const QString& path)
    {
        CloudItem at;
        for (const QString& name : path.split('/')) {
            const auto children = m_cloud.list(at);
            const auto child = std::ranges::find(children, name.toStdString(), &CloudItem::name);
            at = child == children.end() ? m_cloud.createFolder(name, at) : *child;
        }
        return at;
    }

    /// The names in the cloud's backup of the downloads, which the English product files under English names.
    QStringList backedUpDownloads()
    {
        const QString folder = "App/Radar Backup/" + device() + "/My Download Backup";
        return m_cloud.find(folder).id.empty() ? QStringList() : m_cloud.names(m_cloud.find(folder));
    }

    test::Answer<StatusResult> command(const QString& line)
    {
        NarvBoxAsynCommandLineArg arg;
        arg.commandline = line.toStdString();
        return test::outcomeOf(m_cloud.call<NarvBoxAsynCommandLineResult>("narvBoxAsynCommandLine", arg));
    }

    /// Saves files until the service tells of one: it has then read all that the folder holds.
    void waitUntilWatching(const QString& folder, const QString& source)
    {
        QString probe;
        for (int i = 0; probe.isEmpty(); ++i) {
            QVERIFY2(i < 10, "The radar tells nothing of the folder");
            const QString path = QStringLiteral("%1/probe%2.txt").arg(folder).arg(i);
            test::writeFile(path, "p");
            if (test::waitFor([&] { return m_told.contains(QStringLiteral("add %1 %2").arg(source, path)); }, 2000))
                probe = path;
        }
        for (const QString& name : QDir(folder).entryList({"probe*"}, QDir::Files))
            QFile::remove(folder + '/' + name);
        QVERIFY(test::waitFor([&] { return m_told.contains(QStringLiteral("delete %1|2|%2").arg(source, probe)); }));
        QTest::qWait(300);
        m_told.clear();
        m_pushes = 0;
    }

private slots:
    void init()
    {
        QVERIFY(QDir().mkpath(m_downloads));
        connect(m_cloud.events(), &KDrelEventObject::signal_notifyActionsMapForReadMessage, this, &RadarTest::record);
        // A file that lay there before is known, and not told of.
        test::writeFile(download("old.pdf"), "old");
        QVERIFY(m_cloud.call("getDrelFeatureSupports").ok);
        waitUntilWatching(m_downloads, "3");
    }

    void cleanup()
    {
        disconnect(m_cloud.events(), nullptr, this, nullptr);
        m_cloud.reset();
        for (const char* folder : {"Downloads", "Desktop", "Chosen", "Documents", "private"})
            QDir(test::homePath(folder)).removeRecursively();
        m_told.clear();
        m_backupResult.clear();
    }

    void followsSavesRenamesAndDeletions()
    {
        test::writeFile(download("a.pdf"), "a");
        QVERIFY(told({"add 3 " + download("a.pdf")}));

        test::writeFile(download("a.pdf"), "a, longer");
        QVERIFY(told({QStringLiteral("modify %1 %1 3").arg(download("a.pdf"))}));

        QVERIFY(QFile::rename(download("a.pdf"), download("b.pdf")));
        QVERIFY(told({QStringLiteral("modify %1 %2 3").arg(download("b.pdf"), download("a.pdf"))}));

        // Another suffix is another kind of file.
        QVERIFY(QFile::rename(download("b.pdf"), download("b.docx")));
        QVERIFY(told({"delete 3|2|" + download("b.pdf"), "add 3 " + download("b.docx")}));

        QVERIFY(QFile::remove(download("b.docx")));
        QVERIFY(told({"delete 3|2|" + download("b.docx")}));

        // A download is told of once it has its name; the file that it was written in is never shown.
        test::writeFile(download("c.pdf.crdownload"), "c");
        QVERIFY(QFile::rename(download("c.pdf.crdownload"), download("c.pdf")));
        test::writeFile(download(".hidden.pdf"), "h");
        test::writeFile(download("d.tmp"), "d");
        // A "|" is a character of a name like any other.
        test::writeFile(download("e|f.pdf"), "e");
        QVERIFY(told({"add 3 " + download("c.pdf"), "add 3 " + download("e|f.pdf")}));
        QVERIFY(QFile::remove(download("e|f.pdf")));
        QVERIFY(told({"delete 3|2|" + download("e|f.pdf")}));

        // Moved to the folder of another source, it leaves one list and joins the other.
        const QString documents = test::homePath("Documents");
        QVERIFY(QDir().mkpath(documents));
        waitUntilWatching(documents, "6");
        QVERIFY(QFile::rename(download("c.pdf"), documents + "/c.pdf"));
        QVERIFY(told({"delete 3|2|" + download("c.pdf"), "add 6 " + documents + "/c.pdf"}));
    }

    void manyFilesAtOnceGoOutTogether()
    {
        QStringList expected;
        for (int i = 0; i < 1000; ++i) {
            const QString path = download(QStringLiteral("many %1.docx").arg(i));
            test::writeFile(path, "m");
            expected << "add 3 " + path;
        }
        QVERIFY(told(expected));
        QVERIFY2(m_pushes <= 20, qPrintable(QString::number(m_pushes)));
    }

    void watchesTheDesktopWithAllBelowItWhileItsSwitchIsOn()
    {
        const QString desktop = test::homePath("Desktop");
        QVERIFY(QDir().mkpath(desktop + "/inner/deeper"));
        test::writeFile(desktop + "/inner/deeper/known.pdf", "k");
        QVERIFY(command("/openRadarSwitch /type=4").ok);
        waitUntilWatching(desktop + "/inner/deeper", "4");

        // A folder that arrives is watched with what it holds.
        QVERIFY(QDir().mkpath(test::homePath("elsewhere/moved")));
        test::writeFile(test::homePath("elsewhere/moved/m.txt"), "m");
        QVERIFY(QDir().rename(test::homePath("elsewhere"), desktop + "/arrived"));
        QVERIFY(told({"add 4 " + desktop + "/arrived/moved/m.txt"}));
        test::writeFile(desktop + "/arrived/moved/n.txt", "n");
        QVERIFY(told({"add 4 " + desktop + "/arrived/moved/n.txt"}));

        // What went with a folder may be told of before the folder.
        QVERIFY(QDir(desktop + "/inner").removeRecursively());
        QVERIFY(test::waitFor([&] { return m_told.contains("delete 4|1|" + desktop + "/inner"); }));
        for (const QString& line : std::exchange(m_told, {}))
            QVERIFY2(line.startsWith("delete 4|") && line.contains(desktop + "/inner"), qPrintable(line));

        QVERIFY(command("/closeRadarSwitch /type=4").ok);
        test::writeFile(desktop + "/after.txt", "a");
        test::writeFile(download("after.txt"), "a");
        QVERIFY(told({"add 3 " + download("after.txt")}));
    }

    void backsUpWhatArrivesThroughTheTransferList()
    {
        QMap<QString, QString>& result = m_backupResult;

        QVERIFY(command("/SwitchBackupStatus=true /BackupType=webdownloadRadar").ok);
        QVERIFY(test::waitFor([&] { return backedUpDownloads() == QStringList{"old.pdf"}; }));
        // What the radar does not list is no received document, and stays.
        test::writeFile(download("setup.run"), "program");
        QVERIFY(told({"add 3 " + download("setup.run")}));
        test::writeFile(download("new.pdf"), "new!");
        QVERIFY(told({"add 3 " + download("new.pdf")}));
        QVERIFY(test::waitFor([&] { return backedUpDownloads() == QStringList({"new.pdf", "old.pdf"}); }));
        // Narvbox reads the switch where it keeps it.
        const QString user = cloud::entry(m_cloud.ask("getLoginInfo").resultMap, "userId");
        QVERIFY(
            qzr::RegistryKey::cloud().value("usercenter/" + user + "/narvbox/backup/webdownloadRadarBackup").toBool());

        // The folder of the backup may hold blanks, and does not matter: the type names it.
        QVERIFY(command("/GetBackupResult -RelativePath=/home/a b/应用\\雷达备份 -BackupType=webdownloadRadar").ok);
        QVERIFY(test::waitFor([&] { return result.value("succeed") == "2"; }));
        QCOMPARE(result, (QMap<QString, QString>{{"commandline", "GetBackupResult"},
                                                 {"BackupType", "webdownloadRadar"},
                                                 {"succeed", "2"},
                                                 {"failed", "0"},
                                                 {"succeedFileSize", "7"},
                                                 {"lastFailTime", "0"}}));

        // A file that cannot go up counts among the failures.
        test::writeFile(download("tab\there.pdf"), "t");
        QVERIFY(told({"add 3 " + download("tab\there.pdf")}));
        QVERIFY(test::waitFor([&] { return result.value("failed") == "1"; }));
        QVERIFY(result.value("lastFailTime").toLongLong() > 0);

        QVERIFY(command("/SwitchBackupStatus=false /BackupType=webdownloadRadar").ok);
        test::writeFile(download("later.pdf"), "l");
        QVERIFY(told({"add 3 " + download("later.pdf")}));
        QTest::qWait(500);
        QCOMPARE(backedUpDownloads(), QStringList({"new.pdf", "old.pdf"}));
        QVERIFY(!command("/SwitchBackupStatus=on /BackupType=webdownloadRadar").ok);
        QVERIFY(!command("/GetBackupResult -BackupType=documentsRadar").ok);
        m_cloud.signOut();
        QVERIFY(!command("/SwitchBackupStatus=true /BackupType=webdownloadRadar").ok);
    }

    void aBackupMadeUnderTheFormerNamesIsFoundUnderTheNewOnes()
    {
        // Backed up before the folders took the names of the product's language.
        const CloudItem former = folder("应用/雷达备份/" + device() + "/我的下载");
        m_cloud.upload("old.pdf", "old", former);
        m_cloud.upload("gone.pdf", "a file that left the downloads since", former);
        m_cloud.upload("plan.pdf", "another computer's", folder("应用/雷达备份/other-pc/我的下载"));

        QVERIFY(command("/SwitchBackupStatus=true /BackupType=webdownloadRadar").ok);
        // Where the backup goes now, with what it held; old.pdf, the same file, did not go up again.
        QVERIFY(test::waitFor([&] { return backedUpDownloads() == QStringList({"gone.pdf", "old.pdf"}); }));
        QTest::qWait(500);
        QCOMPARE(m_cloud.list(m_cloud.find("App/Radar Backup/" + device() + "/My Download Backup")).size(), 2u);
        QMap<QString, QString>& result = m_backupResult;
        QVERIFY(command("/GetBackupResult -BackupType=webdownloadRadar").ok);
        QVERIFY(test::waitFor([&] { return result.value("succeed") == "2"; }));

        // This computer's former folder is gone, empty; another computer's backup stays where it is.
        QVERIFY(m_cloud.find("应用/雷达备份/" + device()).id.empty());
        QCOMPARE(m_cloud.names(m_cloud.find("应用/雷达备份/other-pc/我的下载")), QStringList{"plan.pdf"});
        QVERIFY(command("/SwitchBackupStatus=false /BackupType=webdownloadRadar").ok);
    }

    void aFormerBackupBesideANewOneJoinsItWithoutReplacingAFile()
    {
        m_cloud.upload("old.pdf", "old", folder("App/Radar Backup/" + device() + "/My Download Backup"));
        const CloudItem former = folder("应用/雷达备份/" + device() + "/我的下载");
        m_cloud.upload("old.pdf", "an earlier old.pdf", former);
        m_cloud.upload("gone.pdf", "g", former);

        QVERIFY(command("/SwitchBackupStatus=true /BackupType=webdownloadRadar").ok);
        QVERIFY(test::waitFor([&] { return backedUpDownloads() == QStringList({"gone.pdf", "old.pdf"}); }));
        // The earlier file of the same name stays where it was, whole, as does the folder that holds it.
        const CloudItem kept = m_cloud.find("应用/雷达备份/" + device() + "/我的下载");
        QCOMPARE(m_cloud.names(kept), QStringList{"old.pdf"});
        QCOMPARE(m_cloud.download(m_cloud.list(kept).at(0)), "an earlier old.pdf");
        QVERIFY(command("/SwitchBackupStatus=false /BackupType=webdownloadRadar").ok);
    }

    void listsAndBacksUpNoLinks()
    {
        // A link in the folder to a private file of the person's, or to a folder, is nothing that arrived there.
        const QString secret = test::writeFile(test::homePath("private/statement.pdf"), "the person's own");
        QVERIFY(QFile::setPermissions(secret, QFile::ReadOwner | QFile::WriteOwner));
        test::writeFile(test::homePath("private/inner/deeper.pdf"), "d");
        QVERIFY(QFile::link(secret, download("statement.pdf")));
        QVERIFY(QFile::link(test::homePath("private/inner"), download("inner")));
        test::writeFile(download("real.pdf"), "r");
        QVERIFY(told({"add 3 " + download("real.pdf")}));

        // Neither while the service watches, nor when it reads the folder at its next start.
        m_cloud.stop();
        QVERIFY(command("/SwitchBackupStatus=true /BackupType=webdownloadRadar").ok);
        QVERIFY2(test::waitFor([&] {
                     return backedUpDownloads() == QStringList({"old.pdf", "real.pdf"});
                 }),
                 qPrintable(backedUpDownloads().join(",")));
        QVERIFY(QFile::remove(download("statement.pdf")));
        QVERIFY(QFile::link(secret, download("statement.pdf")));
        test::writeFile(download("after.pdf"), "a");
        QVERIFY(told({"add 3 " + download("after.pdf")}));
        QVERIFY(test::waitFor([&] {
            return backedUpDownloads() == QStringList({"after.pdf", "old.pdf", "real.pdf"});
        }));
    }

    void watchesTheMonthsOfAMessengersStore()
    {
        const QString account = test::homePath("Documents/xwechat_files/wxid_1");
        for (const char* folder : {"/msg/file/2024-05", "/FileStorage/File/2024-06", "/Files"})
            QVERIFY(QDir().mkpath(account + folder));
        waitUntilWatching(account + "/msg/file/2024-05", "2");

        test::writeFile(account + "/msg/file/2024-05/report.pdf", "r");
        test::writeFile(account + "/FileStorage/File/2024-06/sheet.xlsx", "s");
        test::writeFile(account + "/Files/notes.docx", "n");
        // Pictures of the store are the chat's own, and files beside the months are not received ones.
        test::writeFile(account + "/FileStorage/File/2024-06/photo.PNG", "p");
        test::writeFile(account + "/Files/photo.png", "p");
        test::writeFile(account + "/msg/file/loose.pdf", "l");
        QVERIFY(told({"add 2 " + account + "/msg/file/2024-05/report.pdf",
                      "add 2 " + account + "/FileStorage/File/2024-06/sheet.xlsx",
                      "add 2 " + account + "/Files/notes.docx", "add 2 " + account + "/Files/photo.png"}));

        // A new month is watched as it comes.
        QVERIFY(QDir().mkpath(account + "/msg/file/2024-07"));
        test::writeFile(account + "/msg/file/2024-07/july.pdf", "j");
        QVERIFY(told({"add 2 " + account + "/msg/file/2024-07/july.pdf"}));
    }

    void watchesTheFolderThatThePersonChose()
    {
        const QString chosen = test::homePath("Chosen");
        QVERIFY(QDir().mkpath(chosen + "/12345/FileRecv"));
        const auto check = [&](const QString& folder, const QString& type) {
            const auto answer = m_cloud.ask("fileRadarDirCheck", {{"dirPath", folder}, {"dirType", type}});
            return answer.ok ? cloud::entry(answer.resultMap, "isDirValid") + ' '
                                   + cloud::entry(answer.resultMap, "errorCode")
                             : QString("failed");
        };
        QCOMPARE(check(chosen, "1"), "true ");
        QCOMPARE(check(chosen + "/missing", "1"), "false 001");
        QCOMPARE(check(download("old.pdf"), "2"), "false 001");
        QCOMPARE(check(chosen, "3"), "false 003");
        QCOMPARE(check("relative", "1"), "false 001");
        QCOMPARE(check(os::paths::dataDir(), "1"), "false 004");
        QVERIFY(!command("/ChangeRadarMonitorPath /dirType=1 /dirPath=" + base64(os::paths::dataDir())).ok);

        QVERIFY(command("/ChangeRadarMonitorPath /dirType=1 /dirPath=" + base64(chosen)).ok);
        QVERIFY(!command("/ChangeRadarMonitorPath /dirType=3 /dirPath=" + base64(chosen)).ok);
        QVERIFY(!command("/ChangeRadarMonitorPath /dirType=1 /dirPath=" + base64(chosen + "/missing")).ok);
        waitUntilWatching(chosen + "/12345/FileRecv", "1");
        test::writeFile(chosen + "/root.pdf", "r");
        QVERIFY(told({"add 1 " + chosen + "/root.pdf"}));
        // The folder of a new account is watched once it has its folder of received files.
        QVERIFY(QDir().mkpath(chosen + "/67890/FileRecv"));
        test::writeFile(chosen + "/67890/FileRecv/new.pdf", "n");
        QVERIFY(told({"add 1 " + chosen + "/67890/FileRecv/new.pdf"}));
    }
};

NARVBOX_TEST(RadarTest)
#include "radar_test.moc"
