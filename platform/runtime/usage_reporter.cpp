/*
 * Turns usage events into compact JSON lines for one shared log file, and supplies the identifiers
 * and product facts that name an installation. A posted event has its fields masked before it
 * reaches the buffered file, and flush writes out what is still waiting there.
 */
#include "platform/runtime/usage_reporter.h"

#include "platform/runtime/detail/log_file.h"
#include "platform/runtime/product.h"
#include "platform/runtime/registry.h"
#include "platform/runtime/runtime.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

using namespace qzr::detail;

namespace {

LogFile& eventFile()
{
    // Never destroyed, so that events can still be posted while static objects are being torn
    // down.
    static auto* const file = new LogFile("usage-events.jsonl");
    return *file;
}

// The lock makes the lookup and the creation one step, so two threads that ask first at the same
// moment get the same id.
QString installationId(const QString& name)
{
    static QBasicMutex mutex;
    const QMutexLocker lock(&mutex);
    const qzr::RegistryKey key = qzr::RegistryKey::common().child("installation");
    QString id = key.value(name).toString();
    if (id.isEmpty()) {
        id = QUuid::createUuid().toString(QUuid::Id128);
        key.setValue(name, id);
    }
    return id;
}

} // namespace

KDcInfoC* KDcInfoC::instance()
{
    static KDcInfoC reporter;
    return qzr::kcmc::support("UsageEvents") ? &reporter : nullptr;
}

void KDcInfoC::postGeneralEvent(const QString& name, const QHash<QString, QString>& fields)
{
    QJsonObject values;
    // A field whose name marks it as secret loses its whole value; in the others only the text is
    // filtered.
    for (auto field = fields.begin(); field != fields.end(); ++field)
        values.insert(field.key(), namesSecret(field.key()) ? kMask : withoutSecrets(field.value()));
    const QJsonObject event{
        {"time", QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)}, {"event", name}, {"fields", values}};
    // The compact form has no line breaks, which keeps each event on a line of its own.
    eventFile().append(QJsonDocument(event).toJson(QJsonDocument::Compact));
}

QString KDcInfoC::flush()
{
    return eventFile().flush();
}

namespace KDcInfoCDetail {

QString getGuid()
{
    return installationId("guid");
}

QString getHdid()
{
    return installationId("hdid");
}

QString getHdid2()
{
    return installationId("hdid2");
}

QString getMC()
{
    return qzr::product::getConfigValue("Channel").toString();
}

QString getVersion()
{
    return qzr::productVersion();
}

AppType appNameToAppType(const QString& applicationName)
{
    return applicationName == "narvbox-service" ? AppType::CloudService : AppType::Other;
}

} // namespace KDcInfoCDetail
