#pragma once

#include <QStringList>

/// The base addresses of the suite's sites, from the group "Domains" of the product configuration.
class KDomainMgr
{
public:
    static KDomainMgr* instance();

    /// Without a closing slash; empty for a key that is not configured. A local site is a plain absolute folder.
    QString getDomainUrl(const QString& key) const;
    /// The keys that have an address.
    QStringList keys() const;
    /// Whether the sites are a company's own rather than the public ones.
    bool isIntranet() const;
};
