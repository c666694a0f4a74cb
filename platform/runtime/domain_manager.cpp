#include "platform/runtime/domain_manager.h"

#include "platform/runtime/product.h"

KDomainMgr* KDomainMgr::instance()
{
    static KDomainMgr manager;
    return &manager;
}

QString KDomainMgr::getDomainUrl(const QString& key) const
{
    const QString url = qzr::kcmc::value("Domains", key);
    return url.endsWith('/') ? url.chopped(1) : url;
}

QStringList KDomainMgr::keys() const
{
    return qzr::configs::keysOf("Domains");
}

bool KDomainMgr::isIntranet() const
{
    return qzr::kcmc::boolValue("Product", "IntranetSites");
}
