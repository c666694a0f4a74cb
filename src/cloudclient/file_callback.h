#pragma once

#include "cloudclient/file_records.h"

#include <QPointer>

#include <functional>

/// A caller's slot or function, which is called only while its receiver lives.
template <typename... Args>
class KCloudFileCallback
{
public:
    KCloudFileCallback() = default;

    KCloudFileCallback(QObject* receiver, std::function<void(Args...)> slot)
        : m_receiver(receiver)
        , m_slot(std::move(slot))
    {
    }

    template <typename Receiver, typename Class>
    KCloudFileCallback(Receiver* receiver, void (Class::*slot)(Args...))
        : KCloudFileCallback(receiver, std::bind_front(slot, receiver))
    {
    }

    QObject* receiver() const { return m_receiver; }

    void operator()(Args... args) const
    {
        if (m_receiver)
            m_slot(args...);
    }

    /// Calls it from the event loop.
    void post(Args... args) const
    {
        if (m_receiver)
            QMetaObject::invokeMethod(m_receiver, std::bind_front(m_slot, args...), Qt::QueuedConnection);
    }

private:
    QPointer<QObject> m_receiver;
    std::function<void(Args...)> m_slot;
};

/// Takes (ok, the id path that was asked for, the folder, its children).
using FolderCallback =
    KCloudFileCallback<bool, const QString&, const KCloudFileItemInfo&, const KCloudFileItemInfoList&>;
