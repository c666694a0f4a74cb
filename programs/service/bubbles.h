#pragma once

#include <QHash>
#include <QObject>
#include <QTimer>

namespace service {

class Service;
struct Message;
struct SyncFolder;
struct TaskChanges;

/// The notices that the person sees on the desktop, as the program with the tray shows them: a transfer that ended or
/// failed, a sync folder that fails, a full drive, each as often as the transfer bubble frequency says, and the new
/// messages while the message reminder is on. Each goes to every client as the push "notifyDesktopBubble" with its
/// "kind", "title" and "text".
class Bubbles : public QObject
{
public:
    /// The values of the option "transBubbleFrequency".
    enum class Frequency {
        /// Every transfer that ends, every failure.
        EachTransfer = 0,
        /// One notice of the transfers that ended once none is left to do; failing sync folders and the full drive
        /// each time.
        OncePerBatch = 1,
        Never = 2,
    };

    explicit Bubbles(Service& service);

    /// A message that the message centre has just stored.
    void tellMessage(const Message& message);

private:
    void onTasksChanged(const TaskChanges& changes);
    void tellBatchIfDone();
    Frequency frequency() const;
    bool isInSyncFolder(const QString& localPath) const;
    void push(const QString& kind, const QString& title, const QString& text);

    Service& m_service;
    /// Seconds since 1970: a task that ended before is not told of again.
    const qint64 m_started;
    /// The tasks told of, with the time of the status that was told.
    QHash<qint64, qint64> m_told;
    int m_batchFinished = 0;
    int m_batchFailed = 0;
    /// A batch is told once the reports of its last change have all come in.
    QTimer m_batchTimer;
};

} // namespace service
