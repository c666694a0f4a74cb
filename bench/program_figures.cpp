#include "program_figures.h"

#include "support/base/files.h"
#include "support/base/profile.h"
#include "support/base/runner.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QRegularExpression>
#include <QSet>
#include <QTimer>

#include <algorithm>
#include <unistd.h>

namespace bench {
namespace {

/// Processor seconds by process.
QHash<qint64, double> cpuByProcess(const QList<qint64>& pids)
{
    static const double ticksPerSecond = double(::sysconf(_SC_CLK_TCK));
    QHash<qint64, double> seconds;
    for (const qint64 pid : pids) {
        const QByteArray stat = test::readFile(QStringLiteral("/proc/%1/stat").arg(pid));
        // The name, in parentheses, may hold spaces; the fields after it are plain. utime and stime are the 14th and
        // 15th field, the 12th and 13th after the name.
        const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 12)
            seconds.insert(pid, (fields[11].toDouble() + fields[12].toDouble()) / ticksPerSecond);
    }
    return seconds;
}

/// The sum of the \a fields of the processes' memory summaries, in MiB.
double rollupMiB(const QList<qint64>& pids, const QStringList& fields)
{
    const QRegularExpression field(QStringLiteral("^(%1):\\s+(\\d+) kB").arg(fields.join('|')),
                                   QRegularExpression::MultilineOption);
    double kib = 0;
    for (const qint64 pid : pids) {
        const QString rollup = test::readFile(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
        for (auto match = field.globalMatch(rollup); match.hasNext();)
            kib += match.next().captured(2).toDouble();
    }
    return kib / 1024;
}

} // namespace

QList<qint64> processesOf(const QStringList& texts)
{
    QSet<qint64> found;
    for (const QString& text : texts) {
        for (const qint64 pid : test::processes(text))
            found.insert(pid);
    }
    return found.values();
}

double pssMiB(const QList<qint64>& pids)
{
    return rollupMiB(pids, {"Pss"});
}

double privateMiB(const QList<qint64>& pids)
{
    return rollupMiB(pids, {"Private_Clean", "Private_Dirty"});
}

void reportMemoryByProcess(const QStringList& texts)
{
    for (const qint64 pid : processesOf(texts)) {
        const QByteArray command = test::readFile(QStringLiteral("/proc/%1/cmdline").arg(pid)).replace('\0', ' ');
        qInfo("%8.1f MiB, %6.1f MiB its own, %6.1f MiB of them written  %s", pssMiB({pid}), privateMiB({pid}),
              rollupMiB({pid}, {"Private_Dirty"}), command.left(100).constData());
    }
}

double cpuSeconds(const QList<qint64>& pids)
{
    double total = 0;
    for (const double seconds : cpuByProcess(pids))
        total += seconds;
    return total;
}

double idleCpuPercent(const QStringList& texts, int seconds)
{
    const QHash<qint64, double> before = cpuByProcess(processesOf(texts));
    QElapsedTimer clock;
    clock.start();
    QEventLoop idle;
    QTimer::singleShot(seconds * 1000, &idle, &QEventLoop::quit);
    idle.exec();
    const QHash<qint64, double> after = cpuByProcess(processesOf(texts));
    double used = 0;
    for (auto it = after.begin(); it != after.end(); ++it)
        used += it.value() - before.value(it.key());
    return 100 * used / (double(clock.elapsed()) / 1000);
}

double median(QVector<double> values)
{
    if (values.isEmpty())
        return 0;
    std::ranges::sort(values);
    return values[values.size() / 2];
}

} // namespace bench
