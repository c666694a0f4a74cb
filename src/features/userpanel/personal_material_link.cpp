/*
 * Turns remote material into link records and runs them, and holds small helpers for reports,
 * icons and the log. A JSON object becomes a KPersonalMaterialLink through parseMaterialLink(),
 * and runMaterialLink() sends it either to the shell's browser page or, as one parameter text, to
 * the cloud service. Callers may also fill the record themselves. The functions share no state.
 */
#include "features/userpanel/personal_material_link.h"

#include "core/cloud_svr.h"
#include "core/core_base.h"
#include "core/helpers/shell_pages.h"
#include "platform/runtime/json_helper.h"
#include "platform/runtime/logger.h"
#include "platform/ui/lite_style.h"
#include "platform/ui/privilege_resource.h"

#include <QImageReader>
#include <QVariantMap>

namespace userpanel {

// The result's mode stays Nothing for an unknown kind or an empty "paypanel" object, though the
// material's key is kept; an empty object gives a wholly default record. Running such a record
// only writes a log line.
KPersonalMaterialLink parseMaterialLink(const QString& modeKey, const QJsonObject& object, const QString& mkKey)
{
    if (object.isEmpty())
        return {};
    KPersonalMaterialLink link;
    link.mkKey = mkKey;
    const QString kind = object.value(modeKey).toString();
    if (kind == QLatin1String("paypanel")) {
        const QJsonObject panel = object.value("paypanel").toObject();
        if (panel.isEmpty())
            return link;
        link.mode = KPersonalMaterialLink::PayPanel;
        link.csource = panel.value("csource").toString();
        link.payconfig = panel.value("payconfig").toString();
        link.position = panel.value("position").toString();
        link.component = panel.value("component").toString();
        link.skuKey = panel.value("sku_key").toString();
    } else if (kind == QLatin1String("link")) {
        link.mode = KPersonalMaterialLink::WebLink;
        link.link = object.value("link").toString();
    }
    return link;
}

void runMaterialLink(const KPersonalMaterialLink& link)
{
    if (link.mode == KPersonalMaterialLink::WebLink) {
        openMaterialUrl(link.link);
        return;
    }
    if (link.mode != KPersonalMaterialLink::PayPanel) {
        logPersonalPanel("clickaction error, do nothing");
        return;
    }
    NarvBoxCloudSvr* service = narvbox::cloudSvr();
    if (!service)
        return;
    // The text opens with the bare csource value, and named parameters follow:
    // "src&position=pos&component=comp&payconfig=cfg". The key parameters below are added only
    // when they are set.
    QString text = QStringLiteral("%1&position=%2&component=%3&payconfig=%4")
                       .arg(link.csource, link.position, link.component, link.payconfig);
    if (!link.mkKey.isEmpty()) {
        const QString content = JsonHelper::convertQJsonToString(QJsonObject{{"mk_key", link.mkKey}});
        // Base64 keeps the JSON's quotes and braces out of the parameter text, and its alphabet
        // has no "&" that could split it.
        text += "&biz_content=" + QString::fromLatin1(content.toUtf8().toBase64());
    }
    if (!link.skuKey.isEmpty())
        text += "&sku_key=" + link.skuKey;
    service->requestUpgradeVip(text, {});
}

bool openMaterialUrl(const QString& url)
{
    // The address is encoded so that its own "?" and "&" are not read as parts of the plugin
    // address.
    return narvbox::NarvBoxHelper::openShellPage("plugin://pageBrowser?" + QString::fromLatin1(url.toUtf8().toBase64()),
                                                 narvbox::NarvBoxHelper::ShowToFront::Yes);
}

void reportMirrowAction(int kind, const QString& mkKey, const QString& element)
{
    const QMap<QString, QString> fields{{"mk_key", mkKey}};
    if (kind == int(MirrowAction::Show))
        KPrivilegeResource::collectMirrowShow(kPersonalChannel, fields, 1, {});
    else if (kind == int(MirrowAction::Click))
        KPrivilegeResource::collectMirrowClicked(kPersonalChannel, element, fields, {});
    else
        logPersonalPanel("action error!");
}

QString subMaterialValue(const QJsonObject& parent, const QString& key, const QString& subKey)
{
    const QJsonObject object = parent.value(key).toObject();
    if (object.isEmpty()) {
        logPersonalPanel(QStringLiteral("mirrow failed to %1").arg(key));
        return {};
    }
    // The single member's name does not matter: with key "a" and subKey "b", {"a":{"b":{"x":"1"}}}
    // gives "1". A value that is not an object becomes an empty map and ends in the log line
    // below.
    const QVariantMap members = object.value(subKey).toVariant().toMap();
    if (members.size() == 1)
        return members.first().toString();
    logPersonalPanel(QStringLiteral("mirrow failed to %1").arg(subKey));
    return {};
}

QIcon stateIconFromFiles(const QStringList& files)
{
    if (files.size() != 3)
        return {};
    QIcon icon;
    // The order of the files is fixed: selected, active, normal. A picture that cannot be read is
    // null, and QIcon ignores it, so that state falls back on the others.
    icon.addPixmap(scaledPixmapFromFile(files[0]), QIcon::Selected, QIcon::Off);
    icon.addPixmap(scaledPixmapFromFile(files[1]), QIcon::Active, QIcon::Off);
    icon.addPixmap(scaledPixmapFromFile(files[2]), QIcon::Normal, QIcon::Off);
    return icon;
}

QPixmap scaledPixmapFromFile(const QString& file)
{
    // The reader is asked for the size alone; a missing or unreadable file gives an invalid size
    // and so a null pixmap.
    const QSize size = QImageReader(file).size();
    if (!size.isValid())
        return {};
    return QIcon(file).pixmap(KLiteStyle::dpiScaledSize(size), QIcon::Normal, QIcon::Off);
}

void logPersonalPanel(const QString& text)
{
    KxLoggerLite::writeInfo("narvbox", QStringLiteral("persional_info_menu: %1").arg(text));
}

} // namespace userpanel
