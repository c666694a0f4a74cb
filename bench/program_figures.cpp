#include "program_figures.h"

#include "support/base/files.h"
#include "support/base/profile.h"
#include "support/base/runner.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTimer>

#include <algorithm>
#include <unistd.h>
#include <vector>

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

/// The page frames that a process has resident, each with whether it holds its own anonymous memory rather than a
/// file's contents or memory shared on purpose. Empty without the right to read the frames, which the kernel then gives
/// as 0.
QHash<quint64, bool> residentFrames(qint64 pid)
{
    constexpr quint64 kPresent = 1ULL << 63;
    constexpr quint64 kFileOrShared = 1ULL << 61;
    constexpr quint64 kFrame = (1ULL << 55) - 1;
    static const quint64 pageSize = quint64(::sysconf(_SC_PAGESIZE));

    QHash<quint64, bool> frames;
    QFile pageMap(QStringLiteral("/proc/%1/pagemap").arg(pid));
    if (!pageMap.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return frames;
    // Only the areas with resident pages are read: the engine reserves far more address space than it uses.
    quint64 start = 0, end = 0;
    for (const QByteArray& line : test::readFile(QStringLiteral("/proc/%1/smaps").arg(pid)).split('\n')) {
        const int dash = line.indexOf('-');
        const int space = line.indexOf(' ');
        if (dash > 0 && space > dash && !line.left(space).endsWith(':')) {
            start = line.left(dash).toULongLong(nullptr, 16);
            end = line.mid(dash + 1, space - dash - 1).toULongLong(nullptr, 16);
            continue;
        }
        if (!line.startsWith("Rss:") || line.mid(4).trimmed().split(' ').value(0).toULongLong() == 0)
            continue;
        std::vector<quint64> entries((end - start) / pageSize);
        const qint64 bytes = qint64(entries.size() * sizeof(quint64));
        if (!pageMap.seek(qint64(start / pageSize * sizeof(quint64)))
            || pageMap.read(reinterpret_cast<char*>(entries.data()), bytes) != bytes) {
            continue;
        }
        for (const quint64 entry : entries) {
            if (!(entry & kPresent))
                continue;
            if ((entry & kFrame) == 0)
                return {};
            frames.insert(entry & kFrame, !(entry & kFileOrShared));
        }
    }
    return frames;
}

/// How many page tables of the whole machine map each frame.
quint64 mappingsOf(QFile& pageCounts, quint64 frame)
{
    quint64 count = 0;
    if (!pageCounts.seek(qint64(frame * sizeof(count)))
        || pageCounts.read(reinterpret_cast<char*>(&count), sizeof(count)) != sizeof(count)) {
        return 0;
    }
    return count;
}

double pagesMiB(qsizetype pages)
{
    return double(pages) * double(::sysconf(_SC_PAGESIZE)) / (1024 * 1024);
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

double residentOnceMiB(const QList<qint64>& pids)
{
    QSet<quint64> frames;
    for (const qint64 pid : pids) {
        const QHash<quint64, bool> resident = residentFrames(pid);
        if (resident.isEmpty() && pssMiB({pid}) > 0)
            return pssMiB(pids);
        for (auto it = resident.keyBegin(); it != resident.keyEnd(); ++it)
            frames.insert(*it);
    }
    return pagesMiB(frames.size());
}

void reportMemoryByProcess(const QStringList& texts)
{
    const QList<qint64> pids = processesOf(texts);
    // How many of the processes map each frame.
    QHash<quint64, int> mappers;
    QHash<qint64, QHash<quint64, bool>> frames;
    for (const qint64 pid : pids) {
        frames.insert(pid, residentFrames(pid));
        for (auto it = frames[pid].keyBegin(); it != frames[pid].keyEnd(); ++it)
            ++mappers[*it];
    }
    for (const qint64 pid : pids) {
        const QList<QByteArray> arguments = test::readFile(QStringLiteral("/proc/%1/cmdline").arg(pid)).split('\0');
        // The engine's helpers tell their kind by a switch among many.
        QByteArray command = arguments.value(0).mid(arguments.value(0).lastIndexOf('/') + 1);
        for (const QByteArray& argument : arguments.mid(1)) {
            if (argument.startsWith("--type=") || argument.startsWith("--no-zygote-sandbox")
                || argument.startsWith('/')) {
                command += ' ' + argument;
            }
        }
        const QHash<quint64, bool>& resident = frames[pid];
        qsizetype alone = 0, anonymous = 0;
        for (auto it = resident.begin(); it != resident.end(); ++it) {
            alone += mappers.value(it.key()) == 1;
            anonymous += it.value();
        }
        qInfo("%8.1f MiB proportional, %6.1f MiB its own, %6.1f MiB of them written; %6.1f MiB resident, %6.1f MiB "
              "that no other of these maps, %6.1f MiB anonymous  %s",
              pssMiB({pid}), privateMiB({pid}), rollupMiB({pid}, {"Private_Dirty"}), pagesMiB(resident.size()),
              pagesMiB(alone), pagesMiB(anonymous), command.constData());
    }
    // The pages that programs outside these processes map too: the proportional set size gives these processes only
    // a share of them, which changes with whatever else runs on the machine.
    QFile pageCounts("/proc/kpagecount");
    if (mappers.isEmpty() || !pageCounts.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return;
    qsizetype sharedOutside = 0;
    for (auto it = mappers.begin(); it != mappers.end(); ++it)
        sharedOutside += mappingsOf(pageCounts, it.key()) > quint64(it.value());
    qInfo("%8.1f MiB resident, each page once, %.1f MiB of it mapped by other processes too; %.1f MiB proportional",
          pagesMiB(mappers.size()), pagesMiB(sharedOutside), pssMiB(pids));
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
