/*
 * Checks a settings store kept in ini files: how its keys are named, how it gets along with other
 * writers of the same files, and what it does with damage and load. A value set is visible to
 * readers at once, while the file follows later. Tests that look at the file therefore flush or
 * wait first.
 */
#include "platform/os/paths.h"
#include "platform/os/save_file.h"
#include "platform/runtime/kcc.h"
#include "platform/runtime/logger.h"
#include "platform/runtime/settings.h"
#include "support/base/files.h"
#include "support/base/runner.h"

#include <thread>

#include <sys/inotify.h>
#include <unistd.h>

using qzr::RegistryKey;

class RegistryTest : public QObject
{
    Q_OBJECT

    static QString fileOf(const QString& application)
    {
        // The folder is in lower case although the tests say "Corvell", because names are folded
        // before they become paths.
        return os::paths::configDir() + "/corvell/" + application + ".ini";
    }

private slots:
    void everyWayInReachesOneStore()
    {
        // Case and the kind of slash must not matter: the value set here is read below through
        // another class, under a path with forward slashes only.
        RegistryKey("CORVELL", "virederiz", "usercenter\\7").setValue("desksync/switch", "on");
        QCOMPARE(qzr::KVIREDerizSettings().value("usercenter/7/desksync/switch").toString(), "on");

        qzr::KPluginsSettings plugins;
        plugins.setValue("narvbox/title", "云, \"x\"");
        // A full path in the Windows manner, with its product and version parts, has to end at the
        // same group that the plugin settings use. What one side removes is gone for the other.
        const auto key = RegistryKey::fromPath("Software\\corvell\\Zedaze\\6.0\\plugins\\narvbox");
        QCOMPARE(key->value("title").toString(), "云, \"x\"");
        key->remove("title");
        QVERIFY(!plugins.contains("narvbox/title"));
    }

    void namesCannotLeaveTheFolder()
    {
        // cleanPath resolves any ".." first, since a path that climbs out could still begin with
        // the right folder. The closing slash rules out a neighbour whose name merely starts the
        // same.
        QVERIFY(QDir::cleanPath(RegistryKey("..", "../x").syncedFile()).startsWith(os::paths::configDir() + '/'));
    }

    void seesAndKeepsWhatAnotherProcessWrote()
    {
        const RegistryKey key("Corvell", "shared");
        // This first read happens before the other value exists, so finding it later proves that
        // the file was read again.
        QVERIFY(!key.contains("theirs"));
        key.setValue("ours", 1);
        // The new content lacks "ours". Writing out only what is in memory would lose "theirs",
        // and only reloading would lose "ours", so the store has to merge both.
        QVERIFY(os::saveFile(fileOf("shared"), "[General]\ntheirs=2\n"));
        QCOMPARE(key.value("theirs").toInt(), 2);
        QTRY_VERIFY_WITH_TIMEOUT(test::readFile(fileOf("shared")).contains("ours=1"), 30000);
        QVERIFY(test::readFile(fileOf("shared")).contains("theirs=2"));
    }

    void seesChangesOfEqualSizeInQuickSuccession()
    {
        const RegistryKey key("Corvell", "quick");
        // Counts from 100 to 199 all have three digits, so the file never changes its size, and
        // the writes may follow too closely for a coarse time stamp to tell them apart.
        for (int count = 100; count < 200; ++count) {
            QVERIFY(os::saveFile(fileOf("quick"), "[General]\ncount=" + QByteArray::number(count) + '\n'));
            QCOMPARE(key.value("count").toInt(), count);
        }
    }

    void damagedFileGivesDefaultsAndIsKept()
    {
        // The last group header breaks off, which spoils the file as a whole: even the intact a=1
        // before it is not used, and the default 5 is returned.
        const QByteArray damaged = "[General]\na=1\n[brok";
        test::writeFile(fileOf("hurt"), damaged);
        const RegistryKey key("Corvell", "hurt");
        QCOMPARE(key.value("a", 5).toInt(), 5);
        // Setting a value makes the store write a new file, and the damaged bytes must have been
        // moved aside before that.
        key.setValue("b", 2);
        RegistryKey::flush();

        const QFileInfoList kept = QFileInfo(fileOf("hurt")).dir().entryInfoList({"hurt.ini.damaged-*"});
        QCOMPARE(kept.size(), 1);
        QCOMPARE(test::readFile(kept[0].filePath()), damaged);
        QVERIFY(test::readFile(KxLoggerLite::flush()).contains("hurt.ini is damaged"));
    }

    void writesFromManyThreadsAreGathered()
    {
        const RegistryKey key("Gathered", "writes");
        const QString folder = QFileInfo(key.syncedFile()).path();
        // inotify can only watch a folder that exists, so it is made before the store's first
        // write.
        QDir().mkpath(folder);
        const int watch = inotify_init1(IN_NONBLOCK);
        // With both halves of a rename reported, the kernel cannot fold the events of two writes into one.
        inotify_add_watch(watch, QFile::encodeName(folder), IN_MOVE | IN_CREATE);
        {
            // The threads join at the end of this block, so all 4 times 250 different keys are set
            // before they are counted.
            std::vector<std::jthread> threads;
            for (int thread = 0; thread < 4; ++thread) {
                threads.emplace_back([&key, thread] {
                    for (int i = 0; i < 250; ++i)
                        key.setValue(QString("k%1_%2").arg(thread).arg(i), key.value("missing", i));
                });
            }
        }
        QCOMPARE(key.values().size(), 1000);

        QByteArray events(1 << 20, 0);
        events.truncate(::read(watch, events.data(), events.size()));
        ::close(watch);
        // The eleventh byte is the null that ends the name in an event, so names that go on after
        // ".ini" are not counted.
        const int fileWrites = events.count(QByteArray("writes.ini\0", 11));
        // A thousand changes must reach the disk in fewer than 50 writes, but in at least one.
        QVERIFY2(fileWrites >= 1 && fileWrites < 50, qPrintable(QString::number(fileWrites)));
    }

    void configurationPrefersTheUserThenTheCommonThenTheShippedValue()
    {
        const QString key = qzr::kcc::pluginPerfix + "tessary/add_sync_folder/enabled";
        // The caller's default is true, so false can only come from a shipped value.
        QCOMPARE(qzr::kcc::value(key, true).toBool(), false);
        qzr::kcc::flushWrite(key, "common");
        qzr::kcc::flushWrite(key, "ann's", {"ann"});
        // Ann has a value of her own, while Bob has none and gets the common one. A key without
        // any value and without a default gives a null variant.
        QCOMPARE(qzr::kcc::flushRead(key, {}, {"ann"}).toString(), "ann's");
        QCOMPARE(qzr::kcc::flushRead(key, {}, {"bob"}).toString(), "common");
        QVERIFY(qzr::kcc::flushRead("absent").isNull());
    }
};

NARVBOX_TEST(RegistryTest)
#include "registry_test.moc"
