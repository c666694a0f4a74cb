#pragma once

#include <QString>
#include <QVariant>

/// The local configuration store, shared by the suite's processes, into which remote configuration is mirrored.
/// A key that it lacks is answered from the group "Configuration" of the product configuration.
namespace qzr::kcc {

struct Options
{
    /// Writes go to this user's own value; reads prefer it to the common one.
    QString userId;
};

/// What the keys of plug-ins begin with.
inline const QString pluginPerfix = QStringLiteral("narvoffice/plugins/");

QVariant value(const QString& key, const QVariant& defaultValue = {}, const Options& options = {});
/// The same as value(): every read shows what other processes have written.
QVariant flushRead(const QString& key, const QVariant& defaultValue = {}, const Options& options = {});
void flushWrite(const QString& key, const QVariant& value, const Options& options = {});

} // namespace qzr::kcc
