#pragma once

#include <QObject>

namespace service {

class Service;
struct TaskChanges;

/// Tells the transfer pages, while one of them listens, what happened to the top-level tasks: new ones by id, changed
/// ones with their records, removed ones by id. A flood becomes a request to list again.
class TransferNotices : public QObject
{
public:
    /// More new or changed tasks than this in one report become "notifyTransFileNeedFresh".
    static constexpr int kMostRecords = 500;

    explicit TransferNotices(Service& service);

    void setSubscribed(bool subscribed) { m_subscribed = subscribed; }
    bool isSubscribed() const { return m_subscribed; }

private:
    void onTasksChanged(const TaskChanges& changes);
    void push(const QString& type, const QJsonObject& data);

    Service& m_service;
    bool m_subscribed = false;
};

} // namespace service
