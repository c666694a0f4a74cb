#pragma once

#include "platform/cloud/call.h"
#include "platform/cloud/connection.h"
#include "platform/cloud/listener.h"
#include "platform/cloud/login_cache.h"
#include "platform/os/named_lock.h"

#include <QMetaMethod>
#include <QTimer>

class KDrelEventObject;

namespace narv::wire {
class Frame;
}

namespace cloud {

/// The serving end of the cloud service's socket: it takes clients, hands on their calls and pushes to all of them.
class Server : public QObject
{
    Q_OBJECT

public:
    /// Enough for the add-on, its pages, sibling modules and the launcher many times over. A client past it takes the
    /// place of the one that has been quiet longest, so that stale clients never keep a fresh one out.
    static constexpr int kClientLimit = 256;
    /// Descriptors kept for the rest of the process (its files, threads and store): a client that would take one of
    /// them is turned away as one past the limit is.
    static constexpr int kDescriptorReserve = 128;
    /// What the clients' unfinished frames may hold all together: the largest frame that a client may send, of which
    /// the largest that it really sends (an upload of 100,000 names) is a fifth, and as much again beside it.
    static constexpr qint64 kUnfinishedFrameLimit = 96 * 1024 * 1024;
    /// How long the clients have to read the goodbye and close.
    static constexpr std::chrono::milliseconds kPartingPatience{2000};
    /// What may wait for one client to read: any one answer, and as much again. A client that leaves more unread is
    /// dropped.
    static constexpr qint64 kOutgoingLimit = 2 * qint64(Connection::kFrameLimit);

    /// How long a client may send nothing at all, and how long it may leave a frame unfinished or its answers
    /// unread, before it is dropped. The add-on's clients give a sign of life well within the first.
    struct Patience
    {
        std::chrono::milliseconds idle{std::chrono::minutes(2)};
        std::chrono::milliseconds stalled{std::chrono::seconds(15)};
    };

    explicit Server(QObject* parent = nullptr);
    ~Server() override;

    /// Claims the right to be this user's one service and opens the socket, waiting no longer than \a patience for
    /// another holder of that right to end. Clients are served once the event loop runs, so set the login record
    /// before that.
    os::NamedLock::Result listen(std::chrono::milliseconds patience = {});

    /// What every client, present or later, is told of the account.
    void setLogin(const KDrelIpcLoginCache& login);
    const KDrelIpcLoginCache& login() const { return m_login; }

    /// Emits \a signal on the event object of every client.
    template <typename... Arg>
    void push(void (KDrelEventObject::*signal)(const Arg&...), const std::type_identity_t<Arg>&... arg)
    {
        pushPayload(QMetaMethod::fromSignal(signal).name(), (std::string() + ... + encode(arg)));
    }

    /// Stops taking clients, and tells the present ones that this end is meant, so that they start no new service,
    /// and how many of their calls it took. Nothing more is sent or served; each connection closes once its client has
    /// read up to the end and closed its own, or after kPartingPatience, and then parted() comes.
    void sayGoodbye();

    int clientCount() const { return m_clients.size(); }
    void setPatience(const Patience& patience);

signals:
    void called(const cloud::Call& call);
    void clientCountChanged(int count);
    /// Once, from the event loop, after the goodbye: no client is left.
    void parted();

private:
    void accept(qintptr descriptor);
    void handleFrame(Connection* client, const narv::wire::Frame& frame);
    void pushPayload(const QByteArray& name, std::string payload);
    void broadcast(const narv::wire::Frame& frame);
    void partIfAlone();
    /// Drops the client that has been quiet longest; false when there is none.
    bool makeRoom();
    void dropStaleClients();
    void drop(Connection* client, const char* why);

    os::NamedLock m_lock;
    Listener m_listener;
    FrameBudget m_unfinishedFrames{kUnfinishedFrameLimit};
    /// Descriptors are numbered from the lowest free one, so a client's tells how many are open.
    const qintptr m_highestClientDescriptor;
    QList<Connection*> m_clients;
    Patience m_patience;
    QTimer m_staleClients;
    KDrelIpcLoginCache m_login;
    bool m_saidGoodbye = false;
    bool m_parted = false;
};

/// Whether a service answers on this user's socket within \a patience: it greets every client, or tells one that it
/// turns away why.
bool serviceAnswers(std::chrono::milliseconds patience);

} // namespace cloud
