#include "platform/cloud/events.h"
#include "support/base/files.h"
#include "support/base/profile.h"
#include "support/cloud/cloud.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>

namespace {

constexpr int kFiles = 10'000;
constexpr int kFileSize = 4096;

double millisecondsOf(const std::function<void()>& work)
{
    QElapsedTimer clock;
    clock.start();
    work();
    return clock.nsecsElapsed() / 1e6;
}

qint64 bytesReadBy(qint64 pid)
{
    const QString io = QString::fromLatin1(test::readFile(QStringLiteral("/proc/%1/io").arg(pid)));
    return io.section("rchar: ", 1).section('\n', 0, 0).toLongLong();
}

} // namespace

class SyncFoldersBench : public QObject
{
    Q_OBJECT

    test::Cloud m_cloud;
    QJsonObject m_detail;

    /// Until the folder holds all its files. Mostly the pushes tell; asking often would keep the service busy.
    bool settles()
    {
        QElapsedTimer sinceAsked;
        sinceAsked.start();
        return test::waitFor(
            [&] {
                if (sinceAsked.elapsed() > 1000) {
                    const auto list = m_cloud.ask("getSyncFolderList").resultMap;
                    const QJsonArray folders =
                        QJsonDocument::fromJson(cloud::entry(list, "localSyncFolderList").toUtf8()).array();
                    m_detail = folders.isEmpty() ? QJsonObject() : folders.first().toObject();
                    sinceAsked.restart();
                }
                return m_detail["state"] == "synced" && m_detail["fileCount"].toInt() == kFiles;
            },
            600'000);
    }

private slots:
    void firstSyncAndRestart()
    {
        for (int i = 0; i < kFiles; ++i)
            test::writeFile(QStringLiteral("small/%1/%2").arg(i % 100).arg(i), test::noise(kFileSize, i));
        m_cloud.signIn();
        connect(m_cloud.events(), &KDrelEventObject::signal_notifyActionsMapDefault, this,
                [this](const QMap<QString, QString>& push) {
                    if (push.value("type") == "notifySyncFolderDetailChange")
                        m_detail = QJsonDocument::fromJson(push.value("detailInfo").toUtf8()).object();
                });
        QProcess::execute("sync", {});

        const double copying = millisecondsOf([] {
            QProcess::execute("cp", {"-r", test::homePath("small"), test::homePath("copy")});
            QProcess::execute("sync", {});
        });
        const double syncing = millisecondsOf([&] {
            QVERIFY(m_cloud.ask("addSyncFolder", {{"localPath", test::homePath("small")}}).ok);
            QVERIFY(settles());
        });
        QCOMPARE(m_cloud.usedBytes(), qint64(kFiles) * kFileSize);
        test::reportFigure("first sync of 10,000 small files", syncing, "ms");
        test::reportFigure("the same, against cp -r and sync", syncing / copying, "x", 3);

        m_cloud.stop();
        m_detail = {};
        const double restarting = millisecondsOf([&] {
            m_cloud.ask("getSyncFolderCount");
            QVERIFY(settles());
        });
        const qint64 read = bytesReadBy(test::processes("narvbox-service").value(0));
        test::reportFigure("start with the 10,000 files unchanged, until synced", restarting, "ms");
        test::reportFigure("bytes that the service read meanwhile, against the files' 41 MB", read / 1e6, "MB");
        QVERIFY(read < qint64(kFiles) * kFileSize / 10);
    }
};

NARVBOX_TEST(SyncFoldersBench)
#include "sync_folders_bench.moc"
