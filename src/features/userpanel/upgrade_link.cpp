/*
 * Turns an item of remote material into a link that either opens a web page or starts a purchase.
 * fromMaterial() fills the fields, linkText() builds the address or the purchase text from them,
 * and open() acts on that text according to jumpType. Other jump types give an empty text and open
 * nothing.
 */
#include "features/userpanel/upgrade_link.h"

#include "core/cloud_svr.h"
#include "core/core_base.h"
#include "core/helpers/shell_pages.h"
#include "platform/os/desktop.h"
#include "platform/runtime/json_helper.h"
#include "platform/runtime/process.h"
#include "platform/ui/privilege_resource.h"

#include <QJsonObject>
#include <QUrl>

namespace {

// Presence decides, not content: a hover entry that is there but empty still wins over a filled
// plain one.
QVariant preferHover(const QVariantMap& item, const QString& key)
{
    return item.contains("hover_" + key) ? item.value("hover_" + key) : item.value(key);
}

} // namespace

NarvBoxUpgradeLink NarvBoxUpgradeLink::fromMaterial(const QVariantMap& item, const QString& mkKey)
{
    NarvBoxUpgradeLink link;
    link.jumpType = item.value("jump_type").toInt();
    if (item.contains("hover_velarbrowser") || item.contains("velarbrowser"))
        link.openInHostBrowser = preferHover(item, "velarbrowser").toBool();
    link.link = preferHover(item, "link").toString();
    // The map is taken whole and never mixed: if "hover_url_params" holds only "component", the
    // other three fields stay empty even when "url_params" has them.
    const QVariantMap purchase = preferHover(item, "url_params").toMap();
    link.component = purchase.value("component").toString();
    link.csource = purchase.value("csource").toString();
    link.payconfig = purchase.value("payconfig").toString();
    link.position = purchase.value("position").toString();
    link.mkKey = mkKey;
    return link;
}

QString NarvBoxUpgradeLink::linkText() const
{
    if (jumpType == WebLink)
        return link;
    if (jumpType != Purchase)
        return {};
    // The source stands first without a key. With csource "a", payconfig "b", position "c" and
    // component "d" the text is "a&payconfig=b&position=c&component=d".
    QString text = csource + "&payconfig=" + payconfig + "&position=" + position + "&component=" + component;
    if (!mkKey.isEmpty()) {
        const QString content = JsonHelper::convertQJsonToString(QJsonObject{{"mk_key", mkKey}});
        text += "&biz_content=" + QString::fromLatin1(content.toUtf8().toBase64());
    }
    return text;
}

void NarvBoxUpgradeLink::open() const
{
    if (jumpType == WebLink) {
        if (openInHostBrowser)
            narvbox::NarvBoxHelper::openUrlInHostBrowserWithToolbar(linkText(), false);
        else if (qzr::ksafe::KProcess::checkUrl(linkText()))
            os::openUrl(QUrl(linkText()));
        return;
    }
    if (jumpType != Purchase)
        return;
    if (NarvBoxCloudSvr* service = narvbox::cloudSvr())
        service->requestUpgradeVip(linkText(), {});
}

void reportMirrowClick(const QString& channelCode, const QString& position)
{
    KPrivilegeResource::collectMirrowClicked(channelCode, position,
                                             {{"appname", "narv_sync_assistant"}, {"source", "panel"}}, {});
}
