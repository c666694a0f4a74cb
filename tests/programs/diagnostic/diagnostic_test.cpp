/*
 * Runs the diagnostic tool as a separate process on a cache folder that is whole or was damaged
 * beforehand, and compares its report with what is on the disk afterwards. diagnose() starts the
 * tool and waits for its push, which the slot connected in init() stores in m_answer. detected()
 * and repaired() then read the two JSON reports out of that answer. Each test signs in anew, and
 * cleanup() undoes the permissions, the connection and the cloud's state.
 */
#include "platform/runtime/runtime.h"
#include "support/base/files.h"
#include "support/base/runner.h"
#include "support/cloud/cloud.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>

#include <unistd.h>

/// The diagnostic tool of the suite, run by the real launcher beside the real service: it repairs what keeps the
/// cache from syncing, leaves the person's files as they are, and answers with the code that it was given.
class DiagnosticTest : public QObject
{
    Q_OBJECT

    test::Cloud m_cloud;
    // The latest result push; empty means that no answer has come yet.
    QMap<QString, QString> m_answer;

    QString root() const { return m_cloud.proxy().loginInfo().cloudFileRoot; }

    /// Runs the tool as Narvbox has the launcher run it, and waits for its answer.
    bool diagnose(const QString& randomCode)
    {
        // An answer left from an earlier run would end the wait below at once.
        m_answer.clear();
        const QString library = QDir(qzr::dirs::frameworks()).filePath(qzr::getLibFileName("zeradadereroveru"));
        const int code =
            QProcess::execute(qzr::dirs::launchExePath(),
                              {"Run", "/InstanceId=zeradadereroveru", library, "/source=test",
                               "/feedbackParams=" + QString::fromLatin1(QByteArray("1|t").toBase64()),
                               "/autoRepair=true", "/randomCode=" + randomCode, "/silentStart=true", "/skipUac=true"});
        // The exit code and the answer come by separate ways, so a process that ended well is
        // still followed by a wait for the push.
        return code == 0 && test::waitFor([&] { return !m_answer.isEmpty(); }, 30000);
    }

    // Text that is absent or is no JSON object gives an empty object here, not an error.
    QJsonObject detected() const { return QJsonDocument::fromJson(m_answer.value("detectResults").toUtf8()).object(); }
    QJsonObject repaired() const { return QJsonDocument::fromJson(m_answer.value("repairResults").toUtf8()).object(); }

private slots:
    void init()
    {
        m_cloud.signIn();
        connect(m_cloud.events(), &KDrelEventObject::signal_notifyActionsMapDefault, this,
                [this](const QMap<QString, QString>& push) {
                    // The signal carries pushes of other types as well, and these must not count
                    // as the answer.
                    if (push.value("type") == "notifyDiagnostictoolsResult")
                        m_answer = push;
                });
    }

    void cleanup()
    {
        // A test that stops early can leave the folder without write permission, so it is given
        // back before the reset.
        QFile::setPermissions(root(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        disconnect(m_cloud.events(), nullptr, this, nullptr);
        m_cloud.reset();
    }

    void aHealthyServiceIsLeftAsItIs()
    {
        QVERIFY(diagnose("A1"));
        QCOMPARE(m_answer.value("randomCode"), "A1");
        // Nobody was asked.
        QCOMPARE(m_answer.value("userAccepted"), "silent");
        // The whole object is compared, so a check that is missing or added fails the test too.
        QCOMPARE(detected(), (QJsonObject{{"service", "ok"},
                                          {"cacheFolder", "ok"},
                                          {"freeSpace", "ok"},
                                          {"database", "ok"},
                                          {"syncFolders", "ok"}}));
        QCOMPARE(repaired(), QJsonObject());
    }

    void aCacheThatCannotBeWrittenIsMadeWritableWithItsFiles()
    {
        if (::geteuid() == 0)
            QSKIP("The superuser writes in any folder, whatever its permissions say.");
        const QString note = test::writeFile(root() + "/note.txt", "mine");
        // Takes away the owner's write permission but leaves the folder readable.
        QVERIFY(QFile::setPermissions(root(), QFile::ReadOwner | QFile::ExeOwner));
        QVERIFY(diagnose("B2"));
        QCOMPARE(detected()["cacheFolder"], "not writable");
        QCOMPARE(repaired()["cacheFolder"], "made writable");
        QVERIFY(QFileInfo(root()).isWritable());
        QCOMPARE(test::readFile(note), "mine");
        // Hidden files are listed as well, so a file that the tool left behind from trying to
        // write would show up.
        QCOMPARE(QDir(root()).entryList(QDir::Files | QDir::Hidden), QStringList{"note.txt"});
    }

    void aMissingCacheIsMadeAndAMissingSyncFolderIsOnlyTold()
    {
        const QString folder = test::homePath("diagnostic/Trip");
        QVERIFY(QDir().mkpath(folder));
        // The folder exists while it is added and is removed only then, so the service knows a
        // folder that the disk no longer has.
        QVERIFY(m_cloud.ask("addSyncFolder", {{"localPath", folder}, {"callFrom", "test"}}).ok);
        QVERIFY(QDir(folder).removeRecursively());
        QVERIFY(QDir(root()).removeRecursively());
        QVERIFY(diagnose("C3"));
        QCOMPARE(repaired()["cacheFolder"], "made");
        QVERIFY(QFileInfo(root()).isDir());
        QCOMPARE(detected()["syncFolders"].toArray(), QJsonArray{folder});
        // Unlike the cache folder, the sync folder is reported but not made again.
        QVERIFY(!QFileInfo::exists(folder));
    }

    void aCacheLinkWhosePlaceHasGoneGetsItsPlaceBack()
    {
        const QString place = test::homePath("cleaned/cache");
        QVERIFY(QDir(root()).removeRecursively());
        // The link is made at the cache's path and points to a place that does not exist.
        QVERIFY(QFile::link(place, root()));
        QVERIFY(diagnose("D4"));
        QCOMPARE(repaired()["cacheFolder"], "made");
        // The repair has to make the folder at the link's target and keep the link itself.
        QVERIFY(QFileInfo(root()).isSymLink() && QFileInfo(place).isDir());
        QFile::remove(root());
    }

    void aFileThatBearsTheCachesNameIsMovedAsideWhole()
    {
        // What an earlier repair moved aside stays where it is too.
        const QString earlier = test::writeFile(root() + " (moved aside)", "earlier");
        // The cache folder still holds the name, so the file is written beside it and renamed once
        // the folder is gone.
        const QString file = test::writeFile(root() + ".txt", "mine");
        QVERIFY(QDir(root()).removeRecursively());
        QVERIFY(QFile::rename(file, root()));
        QVERIFY(diagnose("E5"));
        QCOMPARE(detected()["cacheFolder"], "taken by a file");
        QCOMPARE(repaired()["cacheFolder"], "made");
        // The plain name is taken by the earlier file, so the next one gets a number: for a cache
        // at /c, "/c (moved aside)" stays and "/c (moved aside 2)" is new.
        const QString aside = root() + " (moved aside 2)";
        QCOMPARE(repaired()["movedAside"], aside);
        QVERIFY(QFileInfo(root()).isDir());
        QCOMPARE(test::readFile(aside), "mine");
        QCOMPARE(test::readFile(earlier), "earlier");
        // Both files lie beside the cache folder, not in it, so the test removes them itself.
        QFile::remove(aside);
        QFile::remove(earlier);
    }
};

NARVBOX_TEST(DiagnosticTest)
#include "diagnostic_test.moc"
