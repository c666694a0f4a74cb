#include "platform/ui/privilege_resource.h"

#include "platform/os/paths.h"
#include "platform/runtime/background.h"
#include "platform/runtime/usage_reporter.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>

namespace {

QList<QJsonObject> readMaterial(const QString& path, const QString& key)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<QJsonObject> material;
    for (const QJsonValue& entry : QJsonDocument::fromJson(file.readAll()).object().value(key).toArray()) {
        if (entry.isObject())
            material << entry.toObject();
    }
    return material;
}

void record(const QString& name, const QString& channelCode, const QMap<QString, QString>& fields)
{
    KDcInfoC* reporter = KDcInfoC::instance();
    if (!reporter)
        return;
    QHash<QString, QString> all{{"channel_code", channelCode}};
    for (auto it = fields.begin(); it != fields.end(); ++it)
        all.insert(it.key(), it.value());
    reporter->postGeneralEvent(name, all);
}

} // namespace

void KPrivilegeResource::getMirrowConfigAsync(const QString& key, const QString&, QObject* receiver, Callback callback,
                                              bool, int, const QVariantMap&, bool)
{
    if (!receiver || !callback)
        return;
    const QString path = os::paths::configDir() + "/panel-material.json";
    qzr::runInBackground(
        receiver, [path, key] { return readMaterial(path, key); },
        [callback = std::move(callback)](const QList<QJsonObject>& material) {
            callback(material.isEmpty() ? MirrowStatus::NoData : MirrowStatus::Success, material);
        });
}

void KPrivilegeResource::collectMirrowShow(const QString& channelCode, const QMap<QString, QString>& fields, int,
                                           const QString&)
{
    record("mirrow_material_show", channelCode, fields);
}

void KPrivilegeResource::collectMirrowClicked(const QString& channelCode, const QString& position,
                                              const QMap<QString, QString>& fields, const QString&)
{
    QMap<QString, QString> all = fields;
    all.insert("position", position);
    record("mirrow_material_click", channelCode, all);
}
