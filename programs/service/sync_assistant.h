#pragma once

#include "programs/service/methods/method_table.h"

#include <QJsonObject>
#include <QObject>

namespace service {

class Service;
struct Task;
struct TaskChanges;

/// A task as the sync assistant reads it: the "syncRecord" of schema/task.json.
QJsonObject toSyncRecord(const Task& task, Service& service);
/// The figures of the top level: the "syncSummary" of schema/task.json. Read from the running totals, and from the
/// index of the failed tasks alone.
Entries syncSummaryOf(Service& service);

/// Tells the sync assistant, while it listens, what happened to the tasks: new and removed ones by id, changed ones
/// with their records, and the summary whenever it differs from the last one told. A flood becomes a request to
/// list again. Every client hears when the membership changes, as its expiry may have.
class SyncAssistantNotices : public QObject
{
public:
    /// More new, removed or changed tasks than this in one report become a request to list again.
    static constexpr int kMostRecords = 500;

    explicit SyncAssistantNotices(Service& service);

    void setSubscribed(bool subscribed);
    bool isSubscribed() const { return m_subscribed; }
    /// From one page of the sync assistant to the others, whether or not they listen to the tasks.
    /// \a sender names the page that sent it.
    void pushCrossPageMessage(const QByteArray& json, const QString& sender);

private:
    void onTasksChanged(const TaskChanges& changes);
    void onAccountChanged();
    void pushSummary();
    void pushData(const QString& type, const QByteArray& json);

    Service& m_service;
    bool m_subscribed = false;
    Entries m_summary;
    QString m_membership;
};

} // namespace service
