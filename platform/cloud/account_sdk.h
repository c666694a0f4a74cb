#pragma once

#include <QObject>
#include <QPointer>
#include <QSet>

class KCloudSvrProxy;

namespace kacctoutsdk {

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
    QString m_companyId;
    QSet<QString> m_registered;
};

} // namespace kacctoutsdk
