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

QString materialPath()
{
    return os::paths::configDir() + "/panel-material.json";
}

/// The product's own offers, where the material names none.
QJsonObject builtInPayInfo(const QString& category, const QString& key)
{
    if (category != "cloud_space")
        return {};
    static const QHash<QString, QJsonObject> offers{
        {"desksync_titlebar_spacenotenough",
         {{"pay_config", "pc_svip"},
          {"tip_text", "Your cloud space is INPUT_USAGE used. New desktop files may soon stop going to the cloud."}}},
        {"desksync_titlebar_spacefull",
         {{"pay_config", "pc_svip"},
          {"tip_text", "Your cloud space is full. New desktop files no longer go to the cloud."}}},
        {"desksync_spacefull_upgrade", {{"pay_config", "pc_svip"}}},
    };
    return offers.value(key);
}

QString replaced(QString text, const QMap<QString, QString>& replacements)
{
    for (auto it = replacements.begin(); it != replacements.end(); ++it)
        text.replace(it.key(), it.value());
    return text;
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
    const QString path = materialPath();
    qzr::runInBackground(
        receiver, [path, key] { return readMaterial(path, key); },
        [callback = std::move(callback)](const QList<QJsonObject>& material) {
            callback(material.isEmpty() ? MirrowStatus::NoData : MirrowStatus::Success, material);
        });
}

bool KPrivilegeResource::getPayInfo(const QString& key, const QString& category, qint64 size, KPrivilegePayInfo& info,
                                    const QMap<QString, QString>& replacements)
{
    info = {};
    info.key = key;
    info.category = category;
    QJsonObject offer;
    QFile file(materialPath());
    if (file.open(QIODevice::ReadOnly)) {
        const QJsonObject payInfo = QJsonDocument::fromJson(file.readAll()).object().value("pay_info").toObject();
        offer = payInfo.value(category).toObject().value(key).toObject();
    }
    if (offer.isEmpty())
        offer = builtInPayInfo(category, key);
    if (offer.isEmpty())
        return false;
    const auto text = [&](const char* name) { return replaced(offer.value(name).toString(), replacements); };
    info.status = offer.value("status").toInt();
    info.payConfig = text("pay_config");
    info.position = text("position");
    info.title = text("title");
    info.size = size;
    info.buttonText = text("button_text");
    info.tipText = text("tip_text");
    info.link = text("link");
    info.picture = text("picture");
    info.extra = text("extra");
    return true;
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
