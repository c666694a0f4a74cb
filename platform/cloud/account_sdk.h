#pragma once

#include <QObject>
#include <QPointer>
#include <QSet>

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
    /// 2 shows the used space alone.
    int spaceMode = 0;
    QString packageName;
    /// ISO 8601 with milliseconds, local time; empty for a package that does not run out.
    QString expireTime;
    /// The account tells no figures of its own: 0 until the service's answer.
    quint64 totalSpace = 0;
    quint64 usedSpace = 0;
    bool isFreePackage = true;
    QString packageType;
    QString spaceUse;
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
    QSet<QString> m_registered;
};

} // namespace kacctoutsdk
