#include "platform/runtime/kcc.h"

#include "platform/runtime/product.h"
#include "platform/runtime/registry.h"
#include "platform/runtime/runtime.h"

#include <QUrl>

namespace qzr::kcc {
namespace {

RegistryKey storeOf(const QString& userId)
{
    const QString group = userId.isEmpty() ? "common" : "users/" + QString::fromLatin1(QUrl::toPercentEncoding(userId));
    return {organization(), "configuration", group};
}

} // namespace

QVariant value(const QString& key, const QVariant& defaultValue, const Options& options)
{
    QVariant found = storeOf(options.userId).value(key);
    if (!found.isValid() && !options.userId.isEmpty())
        found = storeOf({}).value(key);
    if (!found.isValid())
        found = configs::getValue("Configuration/" + key);
    return found.isValid() ? found : defaultValue;
}

QVariant flushRead(const QString& key, const QVariant& defaultValue, const Options& options)
{
    return value(key, defaultValue, options);
}

void flushWrite(const QString& key, const QVariant& value, const Options& options)
{
    storeOf(options.userId).setValue(key, value);
}

} // namespace qzr::kcc
