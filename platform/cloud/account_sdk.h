#pragma once

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

class KCloudSvrProxy;

namespace kacctoutsdk {

/// The signed-in person's place in a company, as the account tells it.
struct KEnterpriseAccountInfo
{
    /// 1 super administrator, 2 administrator, 3 member.
    int role = 3;
    /// 0 when the account does not tell.
    int memberLimit = 0;
    int memberCount = 0;
    /// 2 shows the used space alone: the company's space is one, with no share for each member.
    int spaceMode = 0;
    QString packageName;
    /// ISO 8601 with milliseconds, local time; empty for a package that does not run out.
    QString expireTime;
    /// The person's space as the service last told it; 0 while it has told nothing.
    quint64 totalSpace = 0;
    quint64 usedSpace = 0;
    bool isFreePackage = true;
    QString packageType;
    QString spaceUse;
};

/// What one notification of a task brings: the parameters of the program that answers.
class ITaskContext
{
public:
    explicit ITaskContext(QVariantMap params)
        : m_params(std::move(params))
    {
    }
    const QVariantMap& params() const { return m_params; }

private:
    QVariantMap m_params;
};

/// Whether the callback took the notification as its own.
using TaskNotifyCallback = std::function<bool(std::weak_ptr<ITaskContext>)>;

/// The notifications through which other programs of the suite answer a task, such as the diagnostic tool its repair.
/// They come as the service's pushes whose "type" is the notification's name.
class ITaskNotifyRegistry
{
public:
    /// For as long as \a owner lives; a second registration of the same owner and name replaces the first.
    bool registerTaskNotify(const QString& notifyName, const QString& taskName, QObject* owner,
                            TaskNotifyCallback callback);
    /// Hands \a params to every callback of \a notifyName. Returns how many took it.
    int notify(const QString& notifyName, const QVariantMap& params);

private:
    struct Entry
    {
        QString notifyName;
        QString taskName;
        QPointer<QObject> owner;
        TaskNotifyCallback callback;
    };
    std::vector<Entry> m_entries;
};

/// The account service of the SDK, as far as programs answer through it.
class IAccountService
{
public:
    ITaskNotifyRegistry* taskNotifyRegistry() { return &m_registry; }

private:
    ITaskNotifyRegistry m_registry;
};

/// The account as the suite's other modules see it: who is signed in, and news of the account, its privileges and
/// its company's space. It follows the cloud service's proxy of this process.
class KAccountSdkProxy : public QObject
{
    Q_OBJECT

public:
    /// The one of the current proxy (KCloudSvrProxy::current()); null while there is none.
    static KAccountSdkProxy* instance();
    explicit KAccountSdkProxy(KCloudSvrProxy* proxy);

    QString currentUserId() const;
    bool isSignedIn() const;
    /// Of a company account signed in now; none for a personal account or for nobody.
    std::optional<KEnterpriseAccountInfo> enterpriseInfo() const;
    /// Some news comes only to those that asked for it; "companyServiceSpaceInfo" is such news.
    void registerNotification(const QString& name);
    bool isRegistered(const QString& name) const { return m_registered.contains(name); }
    IAccountService* getAccountService() { return &m_accountService; }

signals:
    /// Another account is signed in, or none.
    void currentAccountChanged();
    /// The account's membership or privileges changed.
    void privilegeInfoChanged();
    /// The company's space changed; only after registerNotification("companyServiceSpaceInfo").
    void companyServiceSpaceInfoChanged();

private:
    void onUserInfoChanged();
    void onActionsMap(const QMap<QString, QString>& actions);

    QPointer<KCloudSvrProxy> m_proxy;
    QString m_userId;
    /// The company's id and what the login tells of it; empty for a personal account.
    QString m_companyId;
    /// The space as the last news of it told, used and total; none since the account changed.
    std::optional<std::pair<quint64, quint64>> m_space;
    QSet<QString> m_registered;
    IAccountService m_accountService;
};

} // namespace kacctoutsdk
