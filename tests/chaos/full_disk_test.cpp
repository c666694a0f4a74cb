#include "ledger.h"
#include "platform/os/paths.h"
#include "schema/task_codes.h"
#include "support/base/files.h"
#include "support/base/profile.h"
#include "support/base/runner.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>

using namespace narv::drel;

namespace {

constexpr qint64 kDiskSize = 24 * 1024 * 1024;

} // namespace

/// The real service on a disk that fills up under its uploads, and is killed at random moments meanwhile.
class FullDiskTest : public QObject
{
    Q_OBJECT

    std::optional<test::Cloud> m_cloud;
    std::optional<test::Ledger> m_ledger;
    test::Chaos m_chaos{3};

    int activeTransfers()
    {
        const auto answer = m_cloud->ask("getTransFileListInfo", {{"taskID", "0"}, {"filter", "1"}, {"count", "0"}});
        const QJsonObject list = QJsonDocument::fromJson(cloud::entry(answer.resultMap, "data").toUtf8()).object();
        return answer.ok ? list["counts"]["1"].toInt(-1) : -1;
    }

private slots:
    void initTestCase()
    {
        if (const QString refused = test::mountSmallDisk(os::paths::dataDir(), kDiskSize); !refused.isEmpty())
            QSKIP(qPrintable(refused));
        // The service starts with the first call, on the small disk.
        m_cloud.emplace();
        m_ledger.emplace(*m_cloud);
        m_cloud->signIn();
    }

    void cleanupTestCase()
    {
        if (m_cloud)
            m_cloud->stop();
    }

    void aFullDiskCostsOnlyWhatDidNotFit()
    {
        QByteArray kept = m_chaos.noise(100'000);
        m_cloud->upload("kept", kept);
        for (int round = 0; round < m_chaos.rounds(); ++round) {
            const CloudItem folder = m_cloud->createFolder(QStringLiteral("round %1").arg(round));
            // More than the disk holds, in files of which some fit.
            struct Upload
            {
                QString name;
                QByteArray contents;
            };
            QMap<std::string, Upload> started;
            for (qint64 queued = 0; queued < kDiskSize * 3 / 2;) {
                const QByteArray contents = m_chaos.noise(m_chaos.between(1'000'000, 5'000'000));
                const QString name = QStringLiteral("%1-%2").arg(round).arg(started.size());
                const QString source = m_ledger->write("sources/" + name, contents, folder.name.c_str() + ('/' + name));
                started.insert(m_cloud->startUpload(source, folder).taskId, {name, contents});
                queued += contents.size();
            }
            const int delayMs = m_chaos.between(0, 600);
            const bool killed = m_chaos.between(0, 1) == 1;
            qInfo("Round %d: %lld files, %s after %d ms", round, qlonglong(started.size()),
                  killed ? "the service is killed" : "nothing else", delayMs);
            QTest::qWait(delayMs);
            if (killed)
                m_cloud->kill();

            // Until every upload has been stored whole or given up, the stored ones taking what space there was. The
            // service's own list tells, since pushes of its start after a kill may come before this client is back.
            QVERIFY(test::waitFor([&] { return activeTransfers() == 0; }, 60000));
            qint64 stored = 0;
            int refused = 0;
            for (auto upload = started.begin(); upload != started.end(); ++upload) {
                const CloudItem state = m_cloud->taskState(upload.key());
                const CloudItem listed = m_cloud->find(QStringLiteral("round %1/%2").arg(round).arg(upload->name));
                if (!listed.id.empty()) {
                    QCOMPARE(listed.size, upload->contents.size());
                    QCOMPARE(test::readFile(test::Ledger::storedCopyOf(upload->contents)), upload->contents);
                    stored += listed.size;
                } else {
                    if (state.fileState == FileState::UploadFailed)
                        QVERIFY2(state.tipDescribe.find("disk") != std::string::npos, state.tipDescribe.c_str());
                    ++refused;
                }
            }
            QVERIFY(stored < kDiskSize && refused > 0);
            QCOMPARE(test::Ledger::staged(), QStringList());
            QCOMPARE(m_ledger->changedSources(), QStringList());

            // The next start on the full disk works, and what is removed makes room again.
            m_cloud->stop();
            QCOMPARE(m_cloud->find("kept").size, kept.size());
            m_cloud->remove(m_cloud->find(QStringLiteral("round %1").arg(round)), true);
            m_cloud->remove(m_cloud->find("kept"), true);
            // Nothing is left of what was removed, nor of what a kill cut short.
            QCOMPARE(QDir(os::paths::dataDir() + "/store/contents").entryList(QDir::Files), QStringList());
            kept = m_chaos.noise(100'000 + round + 1);
            m_cloud->upload("kept", kept);
        }
    }
};

NARVBOX_TEST(FullDiskTest)
#include "full_disk_test.moc"
