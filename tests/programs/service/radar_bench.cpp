/*
 * Measures how soon a client hears of new files in a downloads folder that already holds 50,000.
 * It times three things in turn: the start of the service until a first new file is told of,
 * single files saved under a temporary name and renamed, and a burst of 1,000 files. One handler
 * collects the told paths in a set and counts the pushes, and each wait looks into that set.
 */
#include "platform/cloud/events.h"
#include "support/base/files.h"
#include "support/cloud/cloud.h"

#include <QDir>
#include <QElapsedTimer>

namespace {

// The names of the reported figures spell out these counts, so a change here needs one there.
constexpr int kKnownFiles = 50'000;
constexpr int kArriving = 1000;

} // namespace

/// How fast the radar of the real service tells of files that arrive in a downloads folder that holds many.
class RadarBench : public QObject
{
    Q_OBJECT

    test::Cloud m_cloud;
    const QString m_downloads = test::homePath("Downloads");
    QSet<QString> m_added;
    int m_pushes = 0;

private slots:
    void arrivalsInALargeFolder()
    {
        for (int i = 0; i < kKnownFiles; ++i)
            test::writeFile(QStringLiteral("%1/known %2.pdf").arg(m_downloads).arg(i), "k");
        connect(m_cloud.events(), &KDrelEventObject::signal_notifyActionsMapForReadMessage, this,
                [this](const QMap<QString, QString>& push) {
                    if (push.value("commandline") != "RadarFileAdd")
                        return;
                    // Counts messages, not files: one push can name many files, each as a key in
                    // base64.
                    ++m_pushes;
                    for (const QString& key : push.keys())
                        m_added << QString::fromUtf8(QByteArray::fromBase64(key.toLatin1()));
                });

        // The service reads the folder when it starts; a file saved after that is told of.
        QElapsedTimer clock;
        clock.start();
        QVERIFY(m_cloud.call("getDrelFeatureSupports").ok);
        QString probe;
        // A file that is saved while the folder is still being read may count as known and never
        // be told of. Each round therefore saves another name and waits half a second for it.
        for (int i = 0; probe.isEmpty(); ++i) {
            const QString path = QStringLiteral("%1/probe %2.pdf").arg(m_downloads).arg(i);
            test::writeFile(path, "p");
            if (test::waitFor([&] { return m_added.contains(path); }, 500))
                probe = path;
        }
        test::reportFigure("radar: 50,000 downloads read, until a new file is told of", clock.elapsed(), "ms");

        // One file, saved as a browser does: written under a name of its own, then given its name.
        QList<double> latencies;
        for (int i = 0; i < 5; ++i) {
            const QString path = QStringLiteral("%1/saved %2.pdf").arg(m_downloads).arg(i);
            // Started before the first write, so the latency covers the write and the rename as
            // well.
            clock.restart();
            test::writeFile(path + ".crdownload", "s");
            QVERIFY(QFile::rename(path + ".crdownload", path));
            QVERIFY(test::waitFor([&] { return m_added.contains(path); }, 5000));
            latencies << clock.nsecsElapsed() / 1e6;
        }
        std::sort(latencies.begin(), latencies.end());
        // Index 2 is the middle of the five sorted values.
        test::reportFigure("radar: a download saved there reaches a client (median of 5)", latencies[2], "ms", 1000);

        // Forgets the pushes of the probe and the single files, so that only those of the burst
        // are reported.
        m_pushes = 0;
        clock.restart();
        for (int i = 0; i < kArriving; ++i)
            test::writeFile(QStringLiteral("%1/arriving %2.docx").arg(m_downloads).arg(i), "a");
        const double written = clock.nsecsElapsed() / 1e6;
        QVERIFY(test::waitFor(
            [&] {
                return m_added.size() >= 1 + 5 + kArriving
                       && m_added.contains(QStringLiteral("%1/arriving %2.docx").arg(m_downloads).arg(kArriving - 1));
            },
            60'000));
        // Leaves out the time spent on writing: if writing took 300 ms and the last file was told
        // of at 450 ms, 150 ms are reported.
        test::reportFigure("radar: 1,000 files saved at once, the last told after written",
                           clock.nsecsElapsed() / 1e6 - written, "ms", 1000);
        test::reportFigure("radar: 1,000 files saved at once, messages that told of them", m_pushes, "messages", 50);
    }
};

NARVBOX_TEST(RadarBench)
#include "radar_bench.moc"
