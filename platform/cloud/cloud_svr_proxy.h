#pragma once

#include "platform/cloud/call.h"
#include "platform/cloud/login_cache.h"
#include "platform/cloud/reply.h"

#include <QHash>
#include <QTimer>

class KDrelEventObject;

namespace narv::wire {
class Frame;
}
namespace cloud {
class ServiceLink;
}

/// The one way to the cloud service. It connects by itself, queues calls until the service is there, and answers every
/// call that wants a reply exactly once, from the event loop: with the flag false when the service is lost or silent.
class KCloudSvrProxy : public QObject
{
    Q_OBJECT

public:
    /// What the sign-in window advertises.
    enum class AdType { None = 0, Membership = 3 };

    explicit KCloudSvrProxy(QObject* parent = nullptr);
    ~KCloudSvrProxy() override;

    /// The first proxy made in this process that still lives, or null.
    static KCloudSvrProxy* current();

    // Each returns the call id.
    QString asynCallEx(const QString& method, const apache::thrift::TBase& argument, const cloud::Reply& reply = {});
    QString asynCallEx(const QString& method, const QString& argument, const cloud::Reply& reply = {});
    QString asyncCall(const QString& method, const QStringList& arguments, const cloud::Reply& reply = {});
    /// Forgets a call: its reply is not delivered.
    void cancelCall(const QString& callId);

    /// Lets this process serve a method or generic operation, for those that open a window which it has itself.
    void serveLocally(const QString& name, std::function<void(const cloud::Call&)> handler);

    void login(AdType adType, const QString& parameters, const QString& caller);
    void logout(const QString& source);
    void cmdNotify(const QString& command);
    void activePullCloudPrivilegedData();
    /// Starts the service again after it ended on request.
    void startDrelProcess();
    virtual void requestUpgradeVip(const QString& source, const QString& extra);

    // These answer from memory. While the service is lost, they tell what it said last.
    void getUserLoginInfo(KDrelIpcLoginCache& cache) const { cache = m_login; }
    const KDrelIpcLoginCache& loginInfo() const { return m_login; }
    void getUserCompanyInfo(KCompanyInfoCache& cache) const;
    bool isLogined() const { return m_login.loggedIn; }
    bool checkDrelLogined() const { return isLogined(); }
    bool isCompanyAccountInMultiAccount() const { return m_login.companyAccount && m_login.multiAccount; }
    bool enableCloudPrivilegeV2() const { return m_login.privilegeV2; }
    /// Those of \a names that the account has.
    KDrelIpcLoginCache::Privileges getPrivileges(const QStringList& names) const;
    QMap<QString, KDrelIpcLoginCache::Privileges> getPrivilegeInfoMap() const { return m_login.privilegesByUserType; }

    bool isConnected() const { return m_state == State::Connected; }
    /// The service died or cannot be started, and has not come back yet.
    bool isServiceLost() const { return m_state == State::Lost; }
    /// Runs \a then once the service has greeted us, with the account that it tells, or is lost, while \a context
    /// lives: at once when it has been one or the other already. What the account says before the first greeting
    /// is only what nobody has told yet.
    void whenGreeted(QObject* context, std::function<void()> then);

    KDrelEventObject* drelEventObject() const { return m_events; }

    /// How long the service may give no sign of life while calls wait.
    void setPatience(std::chrono::milliseconds patience);

signals:
    /// The service has greeted us, for the first time or again. loginStatusChanged() follows.
    void drelInited();
    void loginStatusChanged();
    /// The account's details changed, or the service was lost or found again.
    void userInfoChanged();
    void eventNotify(const QString& event);
    /// A request was refused because only an online account's service has the window that it opens. The person has
    /// been told so already.
    void onlineAccountNeeded();

private:
    /// Ending: the service said goodbye, and calls wait for the next one.
    enum class State { Connecting, Connected, Ending, Lost };
    /// A call sent on the present connection that waits for its answer, numbered among the calls sent on it.
    struct SentCall;

    QString call(const QString& method, const QString& operation, std::string payload, const cloud::Reply& reply);
    void transmit(narv::wire::Frame frame);
    void handleFrame(const narv::wire::Frame& frame);
    void takeBackUntaken(const std::string& parting);
    void handleLogin(const KDrelIpcLoginCache& login);
    void handleRefusal(const std::string& payload);
    void handleClosed(bool expected);
    void checkForSilence();
    void giveUp();
    void fail(const QString& callId, const QString& message);
    void refuseForOnlineAccount(const QString& method);

    cloud::ServiceLink* const m_link;
    KDrelEventObject* const m_events;
    State m_state = State::Connecting;
    KDrelIpcLoginCache m_login;
    std::vector<narv::wire::Frame> m_queued;
    qint64 m_callsSent = 0;
    /// In the order sent.
    std::vector<SentCall> m_unanswered;
    QHash<QString, cloud::Reply> m_waiting;
    QHash<QString, std::function<void(const cloud::Call&)>> m_localHandlers;
    QTimer m_watchdog;
    int m_silentTicks = 0;
};
