/*
 * Turns the login cache and the events of the current cloud proxy into account and company news.
 * One SDK object lives as a child of the proxy and remembers the last user, company state and
 * space figures, against which it decides what to emit. Action maps from the proxy take two ways:
 * types starting with "notify" go to the callbacks of the task registry, and space figures go into
 * the memory that enterpriseInfo() reads first.
 */
#include "platform/cloud/account_sdk.h"

#include "platform/cloud/cloud_svr_proxy.h"
#include "platform/cloud/events.h"
#include "platform/runtime/registry.h"

#include <QDateTime>

namespace kacctoutsdk {
namespace {

// Company news is emitted only once this name was registered; the news of a changed account needs
// no registration.
const QString kCompanySpace = QStringLiteral("companyServiceSpaceInfo");

/// What of the login tells of the company: a change of any of it is news of the company.
QString companyState(const KDrelIpcLoginCache& login)
{
    // No company gives an empty state, so joining or leaving one also counts as a change.
    if (login.companyId.isEmpty())
        return {};
    // The separator keeps neighbouring numbers apart: 1 member of 23 must not read like 12 of 3.
    return QStringList{login.companyId,
                       login.companyAdmin ? "admin" : "member",
                       login.companyPackage,
                       QString::number(login.companyPackageExpiry),
                       QString::number(login.companyMemberCount),
                       QString::number(login.companyMemberLimit),
                       QString::number(login.companySpaceMode)}
        .join('\n');
}

} // namespace

// Null without a current proxy. The object made here is owned by its proxy and ends with it, so
// ask again rather than keep the pointer.
KAccountSdkProxy* KAccountSdkProxy::instance()
{
    KCloudSvrProxy* proxy = KCloudSvrProxy::current();
    if (!proxy)
        return nullptr;
    if (auto* sdk = proxy->findChild<KAccountSdkProxy*>(QString(), Qt::FindDirectChildrenOnly))
        return sdk;
    return new KAccountSdkProxy(proxy);
}

// Starts from the present login, so that the first userInfoChanged reports only what really
// differs.
KAccountSdkProxy::KAccountSdkProxy(KCloudSvrProxy* proxy)
    : QObject(proxy)
    , m_proxy(proxy)
    , m_userId(proxy->loginInfo().userId)
    , m_companyId(companyState(proxy->loginInfo()))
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

bool KAccountSdkProxy::isSignedIn() const
{
    return m_proxy && m_proxy->loginInfo().loggedIn;
}

std::optional<KEnterpriseAccountInfo> KAccountSdkProxy::enterpriseInfo() const
{
    // isSignedIn() also covers a missing proxy, so it has to come before the login is read.
    if (!isSignedIn() || m_proxy->loginInfo().companyId.isEmpty())
        return std::nullopt;
    const KDrelIpcLoginCache& login = m_proxy->loginInfo();
    KEnterpriseAccountInfo info;
    info.role = login.companyAdmin ? 2 : 3;
    info.memberCount = login.companyMemberCount;
    info.memberLimit = login.companyMemberLimit;
    info.packageName = login.companyPackage;
    info.isFreePackage = login.companyPackage.isEmpty();
    // Without a positive expiry the time stays unset, rather than becoming a date in 1970.
    if (login.companyPackageExpiry > 0)
        info.expireTime = QDateTime::fromSecsSinceEpoch(login.companyPackageExpiry).toString(Qt::ISODateWithMs);
    info.spaceMode = login.companySpaceMode;
    if (m_space) {
        std::tie(info.usedSpace, info.totalSpace) = *m_space;
    } else {
        // Until news of the space comes, what the service left in the settings for those that cannot ask.
        const qzr::RegistryKey cloud = qzr::RegistryKey::cloud();
        info.usedSpace = cloud.value("usercenter/" + login.userId + "/usedsize").toULongLong();
        info.totalSpace = cloud.value("usercenter/" + login.userId + "/totalsize").toULongLong();
    }
    return info;
}

void KAccountSdkProxy::registerNotification(const QString& name)
{
    m_registered.insert(name);
}

void KAccountSdkProxy::onUserInfoChanged()
{
    const KDrelIpcLoginCache& login = m_proxy->loginInfo();
    const bool accountChanged = login.userId != m_userId;
    const QString company = companyState(login);
    const bool companyChanged = company != m_companyId;
    // Both are stored before any signal, so that a slot that leads back here finds no change left
    // to report.
    m_userId = login.userId;
    // Despite its name this holds the whole joined state, not the ID alone.
    m_companyId = company;
    if (accountChanged) {
        // The figures belong to the account before; enterpriseInfo() reads the settings until new
        // ones come.
        m_space.reset();
        emit currentAccountChanged();
    }
    if (companyChanged && isRegistered(kCompanySpace))
        emit companyServiceSpaceInfoChanged();
}

bool ITaskNotifyRegistry::registerTaskNotify(const QString& notifyName, const QString& taskName, QObject* owner,
                                             TaskNotifyCallback callback)
{
    if (!owner || !callback)
        return false;
    // Registering the same name again for an owner replaces its callback, whatever the task name.
    // Entries whose owner has gone are dropped on the way.
    std::erase_if(m_entries, [&](const Entry& entry) {
        return !entry.owner || (entry.owner == owner && entry.notifyName == notifyName);
    });
    m_entries.push_back({notifyName, taskName, owner, std::move(callback)});
    return true;
}

int ITaskNotifyRegistry::notify(const QString& notifyName, const QVariantMap& params)
{
    // All callbacks of one notification share this context.
    const auto context = std::make_shared<ITaskContext>(params);
    int taken = 0;
    // A callback may register again while it runs.
    const std::vector<Entry> entries = m_entries;
    for (const Entry& entry : entries) {
        // Only callbacks that return true count as having taken it: three called with one refusal
        // gives 2.
        if (entry.owner && entry.notifyName == notifyName)
            taken += entry.callback(context) ? 1 : 0;
    }
    return taken;
}

void KAccountSdkProxy::onActionsMap(const QMap<QString, QString>& actions)
{
    if (const QString type = actions.value("type"); type.startsWith("notify")) {
        QVariantMap params;
        for (auto entry = actions.cbegin(); entry != actions.cend(); ++entry)
            params.insert(entry.key(), entry.value());
        m_accountService.taskNotifyRegistry()->notify(type, params);
    }
    if (actions.value("type") != QLatin1String("CloudSpaceStorageInfoUpdated"))
        return;
    // Kept even when nobody registered, for later calls of enterpriseInfo(). A missing or
    // unreadable size becomes 0.
    m_space = {actions.value("usedSize").toULongLong(), actions.value("totalSize").toULongLong()};
    if (!m_companyId.isEmpty() && isRegistered(kCompanySpace))
        emit companyServiceSpaceInfoChanged();
}

} // namespace kacctoutsdk
