// Opening the links of message cards.

#include "features/messages/message_channel_js_api.h"

#include "cloudclient/drel_util.h"
#include "core/cloud_svr.h"
#include "core/core_base.h"
#include "core/protocol_links.h"
#include "core/request.h"
#include "core/usage_event.h"
#include "platform/runtime/process.h"
#include "platform/runtime/runtime.h"

#include <QFileInfo>
#include <QUrl>

void KMessageChannelWebviewJsApi::openUrl(KxWebViewJSContext& context)
{
    const QVariantMap args = parseContextArgs(context);
    const QString category = args.value("categoryId").toString();
    QString link = args.value("link").toString().trimmed();
    if (link.isEmpty())
        return invalidParam(context, "KMessageChannelWebviewJsApi::openUrl");

    const QString bussType = args.value("buss_type").toString();
    const QString groupId = bussType == QLatin1String("file_member_inform") ? args.value("groupId").toString() : "";
    if (bussType == QLatin1String("file_member_inform"))
        link += "&buss_type=" + bussType;
    if (!groupId.isEmpty()) {
        narv::drel::GetGroupInfoArg arg;
        arg.userId = PyraLiteUi::KDrelUtil::instance()->getUserId().toStdString();
        arg.groupId = groupId.toStdString();
        arg.nRecentMemCount = -1;
        // Each request keeps its own link, so that two quick clicks open each link once, with its own group.
        const QString callId = typedRequest<GetGroupInfoResult>("getGroupInfo", std::move(arg))
                                   .send(this, &KMessageChannelWebviewJsApi::onGetGroupInfo);
        if (!callId.isEmpty())
            m_pendingLinks.insert(callId, {link, category});
    } else {
        onOpenUrl(link, category);
    }
    narvbox::postUsageEvent("cloud_assigndevice_openfile", {{"source", "noticelist"}});
}

void KMessageChannelWebviewJsApi::onGetGroupInfo(bool ok, const QString& callId, const GetGroupInfoResult& result)
{
    if (!m_pendingLinks.contains(callId))
        return;
    auto [link, category] = m_pendingLinks.take(callId);
    if (!ok || result.state != ResultState::Ok)
        return;
    const QString suffix = QString::fromStdString(result.linkSuffix);
    if (!suffix.isEmpty())
        link += ';' + suffix + "&groupid=" + QString::fromStdString(result.groupId);
    onOpenUrl(link, category);
}

namespace {

/// A category of the newer kind, by name rather than number, whose web links open signed in.
bool isNamedCategory(const QString& category)
{
    bool isNumber = false;
    const qlonglong number = category.toLongLong(&isNumber);
    return category != QLatin1String("0") && !(isNumber && number != 0);
}

} // namespace

void KMessageChannelWebviewJsApi::onOpenUrl(const QString& text, const QString& categoryId)
{
    const QString link = text.trimmed();
    const auto startsWith = [&](const char* scheme) { return link.startsWith(scheme, Qt::CaseInsensitive); };
    if (startsWith("http://") || startsWith("https://")) {
        const QUrl url(link);
        if (!url.isValid() || url.host().isEmpty())
            return;
        NarvBoxCloudSvr* service = narvbox::cloudSvr();
        if (service && isNamedCategory(categoryId)) {
            service->openAutoLoginUrl(link);
            return;
        }
        // The shell's page browser, with the bare address.
        zoreroz::startProcess(qzr::dirs::launchExePath(),
                              {"/velarium", "plugin://pageBrowser?" + qzr::links::toBase64(link)});
        return;
    }
    if (startsWith("zykdrel://") || startsWith("clouddoc://") || startsWith("velarium://")) {
        const QString launcher = qzr::dirs::launchExePath();
        if (!QFileInfo::exists(launcher))
            return;
        // The link is the message's, which came from outside: a signature would vouch that this program made it, and
        // the launcher would then run what it refuses of anybody else. It is tagged with who hands it over, and stays
        // one argument, whatever blanks or quotes it holds.
        zoreroz::startProcess(launcher, {"/tessary", ProtocolLinkHlp::appendBusinessFrom(
                                                         link, "narvbox::KMessageChannelWebviewJsApi::onOpenUrl")});
        return;
    }
    if (startsWith("narvpay://")) {
        // The pay window takes the link's text without the scheme, wherever the link repeats it.
        if (NarvBoxCloudSvr* service = narvbox::cloudSvr())
            service->requestUpgradeVip(QString(link).remove("narvpay://", Qt::CaseInsensitive), {});
    }
}
