#pragma once

#include <QList>
#include <QString>
#include <QVector>

/// What the program-level benchmarks read off the processes of the profile: their memory and their processor time.
namespace bench {

/// The processes of the profile whose command line holds one of \a texts; each counts once.
QList<qint64> processesOf(const QStringList& texts);

/// The proportional set size of the processes together, in MiB: what they cost the machine, shared pages split.
double pssMiB(const QList<qint64>& pids);

/// The memory that the processes hold alone, in MiB: their private pages, which no other process of the machine maps.
double privateMiB(const QList<qint64>& pids);

/// The memory that the processes hold together, in MiB, each resident page counted once however many of them map it:
/// what they would cost a machine that ran nothing else. Unlike the proportional set size it does not change with what
/// other programs of the machine map meanwhile, such as the same libraries. Telling one page from another takes the
/// right to read the processes' page frames; without it, this is their proportional set size.
double residentOnceMiB(const QList<qint64>& pids);

/// Tells, process by process, where the memory of the processes of \a texts goes.
void reportMemoryByProcess(const QStringList& texts);

/// The processor time that the processes have used so far, in seconds; one that has ended counts no more.
double cpuSeconds(const QList<qint64>& pids);

/// The share of one core that the processes use over \a seconds, in percent. Processes that start meanwhile count too.
double idleCpuPercent(const QStringList& texts, int seconds);

double median(QVector<double> values);

} // namespace bench
