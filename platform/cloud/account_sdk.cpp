#include "platform/cloud/account_sdk.h"

#include "platform/cloud/cloud_svr_proxy.h"
#include "platform/cloud/events.h"

namespace kacctoutsdk {
namespace {

const QString kCompanySpace = QStringLiteral("companyServiceSpaceInfo");

} // namespace

KAccountSdkProxy* KAccountSdkProxy::instance()
{
    KCloudSvrProxy* proxy = KCloudSvrProxy::current();
    if (!proxy)
        return nullptr;
    if (auto* sdk = proxy->findChild<KAccountSdkProxy*>(QString(), Qt::FindDirectChildrenOnly))
        return sdk;
    return new KAccountSdkProxy(proxy);
}

KAccountSdkProxy::KAccountSdkProxy(KCloudSvrProxy* proxy)
    : QObject(proxy)
    , m_proxy(proxy)
    , m_userId(proxy->loginInfo().userId)
    , m_companyId(proxy->loginInfo().companyId)
{
    connect(proxy, &KCloudSvrProxy::userInfoChanged, this, &KAccountSdkProxy::onUserInfoChanged);
    connect(proxy->drelEventObject(), &KDrelEventObject::signal_vipInfoChanged, this,
            &KAccountSdkProxy::privilegeInfoChanged);
    connect(proxy->drelEventObject(), &KDrelEventObject::signal_notifyActionsMapDefault, this,
            &KAccountSdkProxy::onActionsMap);
}

QString KAccountSdkProxy::currentUserId() const
{
    return m_proxy ? m_proxy->loginInfo().userId : QString();
}

void KAccountSdkProxy::registerNotification(const QString& name)
{
    m_registered.insert(name);
}

void KAccountSdkProxy::onUserInfoChanged()
{
    const KDrelIpcLoginCache& login = m_proxy->loginInfo();
    const bool accountChanged = login.userId != m_userId;
    const bool companyChanged = login.companyId != m_companyId;
    m_userId = login.userId;
    m_companyId = login.companyId;
    if (accountChanged)
        emit currentAccountChanged();
    if (companyChanged && isRegistered(kCompanySpace))
        emit companyServiceSpaceInfoChanged();
}

void KAccountSdkProxy::onActionsMap(const QMap<QString, QString>& actions)
{
    if (actions.value("type") == QLatin1String("CloudSpaceStorageInfoUpdated") && !m_companyId.isEmpty()
        && isRegistered(kCompanySpace))
        emit companyServiceSpaceInfoChanged();
}

} // namespace kacctoutsdk
