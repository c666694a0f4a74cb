#include "features/messages/message_channel_js_api.h"

#include "features/messages/message_channel_widget.h"

#include "cloudclient/drel_util.h"
#include "core/cloud_svr.h"
#include "core/core_base.h"
#include "core/main_window_base.h"
#include "core/settings/messages.h"
#include "platform/cloud/events.h"
#include "platform/runtime/logger.h"
#include "platform/web/container.h"
#include "routers/message_router.h"
#include "web/schemes/resource_handler.h"

#include <QJsonDocument>
#include <QTimer>

using PyraLiteUi::KDrelUtil;

namespace {

const QString kLogTag = QStringLiteral("KNarvBox");

/// The category of account messages, which do not count while the login is only temporary.
const QString kAccountSafe = QStringLiteral("account_safe");
/// A category that the page never shows.
constexpr int kHiddenCategory = 1010;

void writeInfoLog(const QString& message, const QString& tag)
{
    KxLoggerLite::writeInfo(kLogTag, tag + ' ' + message);
}

} // namespace

KMessageChannelWebviewJsApi::KMessageChannelWebviewJsApi(KxWebViewContainer* container)
    : KxWebViewAsynJSObject(container, container)
{
    KDrelUtil* util = KDrelUtil::instance();
    connect(util, &KDrelUtil::userLoginStatusChange, this, &KMessageChannelWebviewJsApi::onLoginStatusChanged);
    connect(util, &KDrelUtil::newMsgListArrived, this, &KMessageChannelWebviewJsApi::onNewMsgListArrived);
    connect(util, &KDrelUtil::getMsgSwitchListFinished, this, &KMessageChannelWebviewJsApi::onGeMsgSwitchListFinished);
    connect(util, &KDrelUtil::readMsgListArrived, this, &KMessageChannelWebviewJsApi::onReadMsgListArrived);
    connect(util, &KDrelUtil::sigAuthHttpRequestPlusCompelete, this,
            &KMessageChannelWebviewJsApi::onAuthHttpRequestPlusCompelete);
    connect(NarvBoxMessageRouter::instance(), &NarvBoxMessageRouter::sigSelectMsgChannelItem, this,
            &KMessageChannelWebviewJsApi::onSelectMsgChannelItem);
    if (NarvBoxCloudSvr* service = narvbox::cloudSvr()) {
        connect(service, &KCloudSvrProxy::userInfoChanged, this, &KMessageChannelWebviewJsApi::onUserInfoChanged);
        if (KDrelEventObject* events = service->drelEventObject()) {
            connect(events, &KDrelEventObject::signal_notifyMsgStatusChanged, this,
                    &KMessageChannelWebviewJsApi::onMsgStatusChanged);
        }
    }
    if (NarvBoxMainWindowBase* window = narvbox::mainWindow())
        connect(window, &NarvBoxMainWindowBase::windowClose, this, &KMessageChannelWebviewJsApi::onMainWindowClose);

    // The object hears of a sign-in only when it changes: one that came before it counts as well.
    QTimer::singleShot(0, this, [this] {
        if (KDrelUtil::instance()->isLogined())
            onLoginStatusChanged(true);
    });
}

void KMessageChannelWebviewJsApi::setChannelWidget(KMessageChannelWidget* widget)
{
    m_channelWidget = widget;
}

// ---- The page's callbacks

const QMap<QString, QString>& KMessageChannelWebviewJsApi::listenerEventTable()
{
    static const QMap<QString, QString> table = {
        {"registerMsgUpdateListener", "KNarvbox.Event.MsgUpdate"},
        {"registerTabChangedListener", "KNarvbox.Event.TabChanged"},
        {"registerMsgArrivedListener", "KNarvbox.Event.NewMsgArrived"},
        {"registerUpdateMsgConfigListener", "KNarvbox.Event.UpdateMsgConfig"},
        {"registerMsgStatusChangedListener", "KNarvbox.Event.MsgStatusChanged"},
        {"registerLoginStatusChangedListener", "KNarvbox.Event.LoginStatusChanged"},
        {"registerSelectMsgChannelItemListener", "KNarvbox.Event.SelectMsgChannelItem"},
        {"registerMsgChannelDoubleClickListener", "KNarvbox.Event.MsgChannelDoubleClick"},
        {"registerTempLoginStatusChangedListener", "KNarvbox.Event.TempLoginStatusChanged"},
        {"registerMsgSwitchStatusChangedListener", "KNarvbox.Event.MsgSwitchStatusChangde"},
        {"registerClearCurrentTabUnreadMsgListener", "KNarvbox.Event.ClearCurrentTabUnreadMsg"},
    };
    return table;
}

void KMessageChannelWebviewJsApi::invalidParam(KxWebViewJSContext& context, const char* tag)
{
    writeInfoLog("invalid param", QString::fromLatin1(tag));
    context.setError("invalid param");
}

bool KMessageChannelWebviewJsApi::addCallback(const QString& event, KxWebViewJSContext& context, const char* tag)
{
    const QString callback = parseContextArgs(context).value("callback").toString();
    if (callback.isEmpty()) {
        invalidParam(context, tag);
        return false;
    }
    m_callbacks.insert(event, callback);
    return true;
}

void KMessageChannelWebviewJsApi::registerCallback(const QString& listener, KxWebViewJSContext& context)
{
    if (!addCallback(listenerEventTable().value(listener), context, "KMessageChannelWebviewJsApi::_addCallback"))
        return;
    if (listener == QLatin1String("registerUpdateMsgConfigListener")) {
        pushResultToWeb("KNarvbox.Event.UpdateMsgConfig", false, msgConfig().object,
                        "KMessageChannelWebviewJsApi::_registerCallback");
    }
}

void KMessageChannelWebviewJsApi::pushResultToWeb(const QString& event, bool take, const QString& json,
                                                  const QString& tag)
{
    const QString callback = take ? m_callbacks.take(event) : m_callbacks.value(event);
    if (callback.isEmpty()) {
        writeInfoLog(tag + ": invalid callback", "KMessageChannelWebviewJsApi::_pushResultToWeb");
        return;
    }
    writeInfoLog(tag + ": " + json, "KMessageChannelWebviewJsApi::_pushResultToWeb");
    callbackToJS(callback, json);
}

void KMessageChannelWebviewJsApi::pushResultToWeb(const QString& event, bool take, const QJsonObject& data,
                                                  const QString& tag)
{
    pushResultToWeb(event, take, QString::fromUtf8(QJsonDocument(data).toJson(QJsonDocument::Compact)), tag);
}

bool KMessageChannelWebviewJsApi::handleMethod(const QString& method, KxWebViewJSContext& context)
{
    QString name = method;
    if (method.startsWith(QLatin1String(kListenerPrefix))) {
        name = method.mid(int(strlen(kListenerPrefix)) + 1);
        if (listenerEventTable().contains(name)) {
            prepareForPage();
            registerCallback(name, context);
            return true;
        }
    }
    return KxWebViewAsynJSObject::handleMethod(name, context);
}

void KMessageChannelWebviewJsApi::initHandlers()
{
    if (isHandlersValid())
        return;
    setHandler("narvbox.resource", new NarvboxWebResourceHandler(this, webViewContainer(), this));
    KxWebViewAsynJSObject::initHandlers();
    m_handlersInited = true;
}

// ---- Categories and unread counting

const MessageConfig& KMessageChannelWebviewJsApi::msgConfig(bool force)
{
    if (force || m_msgConfig.isEmpty())
        m_msgConfig = MessageConfig::read();
    return m_msgConfig;
}

bool KMessageChannelWebviewJsApi::isCategoryEnabled(const QString& category, bool newStyle)
{
    const MessageConfig& config = msgConfig();
    return (newStyle ? config.newCategories : config.oldCategories).contains(category);
}

bool KMessageChannelWebviewJsApi::isTempLogin() const
{
    if (!KDrelUtil::instance()->isLogined())
        return true;
    return narvbox::settings::messages::tempLogin.value();
}

QJsonArray KMessageChannelWebviewJsApi::filterNewMsgs(const QStringList& messages)
{
    QJsonArray accepted;
    bool counted = false;
    for (const QString& text : messages) {
        const QJsonObject message = QJsonDocument::fromJson(text.toUtf8()).object();
        const QString id = message.value("mesg_id").toString();
        if (id.isEmpty())
            continue;
        const QString category = msgCategory(message, decodeMsgContent(message));
        if (category.toInt() == kHiddenCategory)
            continue;
        const MessageConfig& config = msgConfig();
        if (config.isEmpty() || !config.isConfigured(category))
            continue;
        accepted.append(message);
        m_msgRecords.record(message);
        if (!m_handlersInited && !(category.compare(kAccountSafe, Qt::CaseInsensitive) == 0 && isTempLogin())) {
            m_unreadIds[category].insert(id);
            counted = true;
        }
    }
    // Counted once for the whole push, which may bring a thousand messages.
    if (counted)
        updateUnreadCount({});
    return accepted;
}

void KMessageChannelWebviewJsApi::updateUnreadCount(const QJsonArray& messages)
{
    static const int supportedVersion = std::max(10, narvbox::settings::messages::msgCenterMsgVersion.value());
    const MessageConfig& config = msgConfig();
    for (const QJsonValue& value : messages) {
        const QJsonObject message = value.toObject();
        const QString id = message.value("mesg_id").toString();
        if (id.isEmpty() || config.isEmpty())
            continue;
        const QString category = message.value("category").toVariant().toString();
        if (config.oldCategories.contains(category)) {
            m_unreadIds[category].insert(id);
        } else if (config.newCategories.contains(category)) {
            const QJsonObject content = decodeMsgContent(message);
            if (content.value("version").toInt() > supportedVersion)
                continue;
            if (content.value("template").toObject().value("narvbox_msg_channel").toObject().value("status").toBool())
                m_unreadIds[category].insert(id);
        }
    }
    if (!m_switchListReceived)
        return;
    quint64 total = 0;
    quint64 notifying = 0;
    const bool tempLogin = isTempLogin();
    for (auto entry = m_unreadIds.cbegin(); entry != m_unreadIds.cend(); ++entry) {
        if (tempLogin && entry.key().compare(kAccountSafe, Qt::CaseInsensitive) == 0)
            continue;
        total += entry->size();
        if (!NarvBoxMessageRouter::instance()->isMsgCategoryIgnored(entry.key())
            && m_msgSwitches.value(entry.key(), true))
            notifying += entry->size();
    }
    if (notifying == 0)
        emit sigMsgUnreadCountChanged(0, 0);
    else
        emit sigMsgUnreadCountChanged(notifying, total);
}

// ---- Selection, tabs and page life

void KMessageChannelWebviewJsApi::onSelectMsgChannelItem(const QString& categoryId, const QString& msgId,
                                                         const QString& from)
{
    const QJsonObject params{{"categoryId", categoryId}, {"msgId", msgId}, {"from", from}};
    if (m_pageLoaded)
        pushResultToWeb("KNarvbox.Event.SelectMsgChannelItem", false, params,
                        "KMessageChannelWebviewJsApi::onSelectMsgChannelItem");
    else
        m_selectParams = params;
}

void KMessageChannelWebviewJsApi::getSelectChannelItemParams(KxWebViewJSContext& context)
{
    context.setResult({{"callstatus", "ok"}, {"selectItemParams", m_selectParams}});
}

void KMessageChannelWebviewJsApi::webLoadFinish(KxWebViewJSContext&)
{
    m_pageLoaded = true;
}

void KMessageChannelWebviewJsApi::onSelectTab(Tab current, Tab previous)
{
    if (current != Tab::MsgChannel && previous != Tab::MsgChannel)
        return;
    m_inCurrentTab = current == Tab::MsgChannel;
    const QString tag = QStringLiteral("KMessageChannelWebviewJsApi::onSelectTab");
    pushResultToWeb("KNarvbox.Event.TabChanged", false,
                    QStringLiteral("{\"inCurrentTab\":%1}").arg(m_inCurrentTab ? "true" : "false"), tag);
    if (!m_inCurrentTab)
        pushResultToWeb("KNarvbox.Event.ClearCurrentTabUnreadMsg", false, QString(), tag);
}

void KMessageChannelWebviewJsApi::onTabDoubleClicked()
{
    pushResultToWeb("KNarvbox.Event.MsgChannelDoubleClick", false, QString(),
                    "KMessageChannelWebviewJsApi::onTabDoubleClicked");
}

void KMessageChannelWebviewJsApi::onMainWindowClose()
{
    if (m_inCurrentTab)
        pushResultToWeb("KNarvbox.Event.ClearCurrentTabUnreadMsg", false, QString(),
                        "KMessageChannelWebviewJsApi::onMainWindowClose");
}

void KMessageChannelWebviewJsApi::onRefreshPage()
{
    m_pageLoaded = false;
    m_callbacks.clear();
    m_msgRecords.clear();
    m_pageEnded.clear();
    m_pullMode.clear();
    m_nextPos.clear();
    m_listRequests.clear();
    m_httpCallbacks.clear();
    m_pendingDeletes.clear();
    m_pendingMarkReads.clear();
    m_remoteDeviceIds.clear();
    m_pendingLinks.clear();
}
