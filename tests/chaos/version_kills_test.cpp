#include "ledger.h"
#include "support/base/files.h"
#include "support/base/profile.h"
#include "support/base/runner.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace narv::drel;

/// Recovering versions of a file and saving them elsewhere with the real service, which is killed at a random moment
/// of each. Afterwards every version that was stored is there whole, and the local copy and the place saved to each
/// hold one whole version, or what they held before.
class VersionKillsTest : public QObject
{
    Q_OBJECT

    std::optional<test::Cloud> m_cloud;
    test::Chaos m_chaos{3};
    CloudItem m_file;
    QString m_local;
    /// The contents of every version by its number; each has a size of its own.
    QMap<int, QByteArray> m_versions;

    QByteArray freshContents()
    {
        for (;;) {
            const QByteArray contents = m_chaos.noise(m_chaos.between(8'000'000, 16'000'000));
            if (std::ranges::none_of(m_versions, [&](const QByteArray& v) { return v.size() == contents.size(); }))
                return contents;
        }
    }

    /// The listed versions' numbers with their sizes.
    QMap<int, qint64> listed()
    {
        const auto answer = m_cloud->ask("listVersions", {{"fileId", QString::fromStdString(m_file.id)}});
        const QJsonObject data = QJsonDocument::fromJson(cloud::entry(answer.resultMap, "data").toUtf8()).object();
        QMap<int, qint64> sizes;
        for (const QJsonValue version : data["versions"].toArray())
            sizes.insert(version["version"].toInt(), qint64(version["size"].toDouble()));
        return sizes;
    }

    /// The one version whose contents \a path holds whole, or 0.
    int versionIn(const QString& path) const
    {
        const QByteArray contents = test::readFile(path);
        for (auto version = m_versions.begin(); version != m_versions.end(); ++version) {
            if (version.value() == contents)
                return version.key();
        }
        return 0;
    }

    void startRecover(int number)
    {
        DrelIpcArg arg;
        arg.method = "historyVersionRecover";
        arg.argMap = {{"fileId", m_file.id}, {"historyId", std::to_string(number)}};
        m_cloud->proxy().asynCallEx("drelIpcCall", arg);
    }

    void startSaveAs(int number, const QString& target)
    {
        DrelIpcArg arg;
        arg.method = "historyVersionSaveAs";
        arg.argMap = {
            {"fileId", m_file.id}, {"historyId", std::to_string(number)}, {"saveAsPath", target.toStdString()}};
        m_cloud->proxy().asynCallEx("drelIpcCall", arg);
    }

private slots:
    void initTestCase()
    {
        m_cloud.emplace();
        m_cloud->signIn();
        for (int number = 1; number <= 3; ++number) {
            const QByteArray contents = freshContents();
            m_versions.insert(number, contents);
            m_file = m_cloud->upload("large.bin", contents);
        }
        m_local = m_cloud->open(m_file);
        QCOMPARE(versionIn(m_local), 3);
    }

    void cleanupTestCase() { m_cloud->stop(); }

    void everyVersionSurvivesKillsDuringRecoverAndSaveAs()
    {
        const QString target = test::homePath("saved/large.bin");
        QDir().mkpath(QFileInfo(target).path());
        for (int round = 0; round < m_chaos.rounds(); ++round) {
            const int number = m_chaos.between(1, int(m_versions.size()));
            const bool recover = m_chaos.between(0, 1) == 1;
            const int before = recover ? versionIn(m_local) : versionIn(target);
            const int delayMs = m_chaos.between(0, 80);
            qInfo("Round %d: %s version %d, the service is killed after %d ms", round,
                  recover ? "recovering" : "saving as", number, delayMs);
            if (recover)
                startRecover(number);
            else
                startSaveAs(number, target);
            QTest::qWait(delayMs);
            m_cloud->kill();
            // The person starts the program again, whose link starts a service at once: the link of the program that
            // saw every round's service die young would wait up to 15 s before it starts the next.
            m_cloud.emplace();

            // Every version listed is one that was stored, whole in the store; a recovery that went through is
            // the newest, with the recovered contents.
            const QMap<int, qint64> sizes = listed();
            QVERIFY(sizes.size() == m_versions.size() || (recover && sizes.size() == m_versions.size() + 1));
            const bool appended = sizes.size() > m_versions.size();
            if (appended)
                m_versions.insert(sizes.lastKey(), m_versions.value(number));
            for (auto version = m_versions.begin(); version != m_versions.end(); ++version) {
                QCOMPARE(sizes.value(version.key()), version.value().size());
                QCOMPARE(test::readFile(test::Ledger::storedCopyOf(version.value())), version.value());
            }

            // The local copy and the place saved to hold one whole version: the one they held, or the new one.
            const int inLocal = versionIn(m_local);
            const int inTarget = versionIn(target);
            if (recover)
                QVERIFY2(inLocal == before || m_versions.value(inLocal) == m_versions.value(number),
                         qPrintable(QStringLiteral("the local copy holds %1 bytes").arg(QFileInfo(m_local).size())));
            else
                QVERIFY2(inTarget == before || m_versions.value(inTarget) == m_versions.value(number),
                         qPrintable(QStringLiteral("the copy holds %1 bytes").arg(QFileInfo(target).size())));
            QVERIFY(inLocal != 0);
            qInfo("Afterwards: %s", recover ? (appended ? "a new version" : "no new version")
                                            : (inTarget == number ? "a whole copy" : "no copy"));
            QCOMPARE(QDir(QFileInfo(target).path()).entryList(QDir::Files | QDir::Hidden).size(), inTarget ? 1 : 0);
            QVERIFY(test::waitFor([] { return test::Ledger::staged().isEmpty(); }));
        }
    }
};

NARVBOX_TEST(VersionKillsTest)
#include "version_kills_test.moc"
