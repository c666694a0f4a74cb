#include "features/transfer/transfer_js_api.h"

#include "cloudclient/drel_util.h"
#include "core/cloud_svr.h"
#include "core/core_base.h"
#include "core/helpers/tabs.h"
#include "core/main_window_base.h"
#include "core/settings/transfer.h"
#include "core/usage_event.h"
#include "features/transfer/file_transfer_widget.h"
#include "features/transfer/transfer_requests.h"
#include "platform/cloud/login_cache.h"
#include "platform/runtime/json_helper.h"
#include "platform/runtime/logger.h"
#include "platform/web/container.h"
#include "routers/file_transfer_router.h"

#include <QJsonDocument>

namespace {

constexpr Tab kTransferTab = Tab::FileTransfer;

/// The page's events about tasks, which the service pushes under the same names.
const QStringList kTaskNotices{"notifyTransTaskCreation", "notifyTransFileStateChanged", "notifyTransFileNeedFresh",
                               "notifyTransFileActioned", "notifyFileRenameResult"};

} // namespace

KFileTransferWebviewJsApi::KFileTransferWebviewJsApi(KxWebViewContainer* container)
    : KxWebViewAsynJSObject(container, container)
    , m_currentTab(kTransferTab)
{
    auto* util = PyraLiteUi::KDrelUtil::instance();
    connect(util, &PyraLiteUi::KDrelUtil::readMsgListArrived, this, &KFileTransferWebviewJsApi::onNoticeArrived);
    connect(util, &PyraLiteUi::KDrelUtil::sigNotifyActionsMapDefault, this,
            &KFileTransferWebviewJsApi::onNotifyActionsMapDefault);
    if (NarvBoxCloudSvr* service = narvbox::cloudSvr()) {
        connect(service, &NarvBoxCloudSvr::signal_vipInfoChanged, this,
                &KFileTransferWebviewJsApi::onUserVipInfoChanged);
        // A service that was lost and has come back knows nothing of the page's subscription.
        connect(service, &KCloudSvrProxy::drelInited, this, &KFileTransferWebviewJsApi::onServiceBack);
        connect(service, &KCloudSvrProxy::userInfoChanged, this, [this, service] {
            noticeToWeb("event.narvbox.serviceState", QJsonObject{{"lost", service->isServiceLost()}});
        });
    }
    connect(&m_storageTimer, &QTimer::timeout, this, &KFileTransferWebviewJsApi::requestStorageInfo);
    if (NarvBoxMainWindowBase* window = narvbox::mainWindow()) {
        connect(window, &NarvBoxMainWindowBase::windowClose, this, &KFileTransferWebviewJsApi::onMainWindowHidden);
        connect(window, &NarvBoxMainWindowBase::windowMinimize, this, &KFileTransferWebviewJsApi::onMainWindowHidden);
        connect(window, &NarvBoxMainWindowBase::windowShowToFront, this,
                &KFileTransferWebviewJsApi::onMainWindowShowToFront);
    }
    auto* router = NarvBoxFileTransferRouter::instance();
    connect(router, &NarvBoxFileTransferRouter::sigShowTransferError, this,
            &KFileTransferWebviewJsApi::onShowTransferError);
    connect(router, &NarvBoxFileTransferRouter::sigSourceFrom, this, &KFileTransferWebviewJsApi::onSourceFrom);
}

KFileTransferWebviewJsApi::~KFileTransferWebviewJsApi()
{
    m_storageTimer.stop();
    unsubscribeTransNotify();
}

void KFileTransferWebviewJsApi::setWidget(FileTransferWidget* widget)
{
    m_widget = widget;
}

QString KFileTransferWebviewJsApi::getUserId()
{
    return narvbox::loginInfo().userId;
}

QJsonObject KFileTransferWebviewJsApi::errorActions()
{
    return {{QString::number(kConflictError),
             QJsonObject{{"text", tr("View details")}, {"action", "showFileVersionConflictDlg"}}}};
}

std::optional<PageCall> KFileTransferWebviewJsApi::acceptRequest(KxWebViewJSContext& context, const char* slot,
                                                                 bool signedIn)
{
    if (!m_widget)
        transfer::writeInfoLog("invalid webview", QStringLiteral("KFileTransferWebviewJsApi::%1").arg(slot));
    transfer::log(QStringLiteral("%1 callBack:%2").arg(slot, context.getValue("callback").toString()));
    const QObject* host = m_widget.data();
    return PageCall::accept(this, context, {.host = host, .callback = true, .signedIn = signedIn});
}

void KFileTransferWebviewJsApi::noticeToWeb(const QString& event, const QString& json) const
{
    transfer::log(QStringLiteral("_noticeToWeb, callbackName:%1 data:%2").arg(event, json.left(200)));
    if (!event.isEmpty())
        raiseEvent(event, json);
}

void KFileTransferWebviewJsApi::noticeToWeb(const QString& event, const QJsonObject& data) const
{
    transfer::log(QStringLiteral("_noticeToWeb, callbackName:%1").arg(event));
    if (!event.isEmpty())
        raiseEvent(event, data);
}

void KFileTransferWebviewJsApi::notifyShowErrorList(bool show)
{
    noticeToWeb("event.narvbox.showErrorList", QJsonObject{{"show", show}});
}

// The tab and the main window.

void KFileTransferWebviewJsApi::onSelectTab(Tab current, Tab previous)
{
    m_currentTab = current;
    if (current == kTransferTab) {
        requestStorageInfo();
        startStorageTimer();
        noticeToWeb("event.narvbox.notifyShowFresh", QStringLiteral("{}"));
    } else if (previous == kTransferTab) {
        leaveTransfers();
    }
}

void KFileTransferWebviewJsApi::leaveTransfers()
{
    m_storageTimer.stop();
    unsubscribeTransNotify();
    sendTransferUiCommand(false);
    notifyShowErrorList(false);
}

void KFileTransferWebviewJsApi::onMainWindowHidden()
{
    NarvBoxFileTransferRouter::instance()->setSourceFrom({});
    if (m_currentTab == kTransferTab)
        leaveTransfers();
}

void KFileTransferWebviewJsApi::onMainWindowShowToFront()
{
    if (!m_unsubscribed || m_currentTab != kTransferTab)
        return;
    auto* router = NarvBoxFileTransferRouter::instance();
    if (router->sourceFrom().isEmpty())
        router->setSourceFrom("normal");
    transfer::log("onMainWindowShowToFront");
    startStorageTimer();
    noticeToWeb("event.narvbox.notifyShowFresh", QStringLiteral("{}"));
    sendTransferUiCommand(true);
    m_unsubscribed = false;
    narvbox::postUsageEvent("narvbox_mainbox_transmission_show",
                            {{"from", router->sourceFrom()}, {"usertype", NarvBoxCloudSvr::userType()}});
}

void KFileTransferWebviewJsApi::onServiceBack()
{
    if (m_pageReady)
        noticeToWeb("event.narvbox.notifyShowFresh", QStringLiteral("{}"));
}

void KFileTransferWebviewJsApi::onShowTransferError()
{
    if (m_pageReady)
        notifyShowErrorList(true);
    else
        m_showErrorPending = true;
}

void KFileTransferWebviewJsApi::onPageShown()
{
    m_pageReady = true;
    if (std::exchange(m_showErrorPending, false))
        notifyShowErrorList(true);
    onSourceFrom(NarvBoxFileTransferRouter::instance()->sourceFrom());
}

void KFileTransferWebviewJsApi::onSourceFrom(const QString& source)
{
    noticeToWeb("event.narvbox.showSource", QJsonObject{{"from", source}});
}

void KFileTransferWebviewJsApi::startStorageTimer()
{
    if (m_currentTab != kTransferTab || !narvbox::loginInfo().loggedIn || m_storageTimer.isActive())
        return;
    m_storageTimer.start(narvbox::settings::storageInterval.value());
}

void KFileTransferWebviewJsApi::sendTransferUiCommand(bool show)
{
    (void)commandLineRequest(QStringLiteral("/fileTransfer=%1").arg(show ? "showTransferUI" : "hideTransferUI")).send();
}

// Pushes.

void KFileTransferWebviewJsApi::onNoticeArrived(const QMap<QString, QString>& notice)
{
    const QString type = notice.value("type");
    if (!kTaskNotices.contains(type))
        return;
    noticeToWeb("event.narvbox." + type, QString::fromUtf8(QByteArray::fromBase64(notice.value("data").toLatin1())));
}

void KFileTransferWebviewJsApi::onNotifyActionsMapDefault(const QMap<QString, QString>& actions)
{
    if (actions.value("type") != "CloudSpaceStorageInfoUpdated")
        return;
    noticeToWeb("event.narvbox.cloudSpaceSize", QJsonObject{{"totleSize", actions.value("totalSize").toLongLong()},
                                                            {"usedSize", actions.value("usedSize").toLongLong()},
                                                            {"onDisk", actions.value("onDisk") == "1"}});
}

// The transfer list.

void KFileTransferWebviewJsApi::getTransFileListInfo(KxWebViewJSContext& context)
{
    const auto call = acceptRequest(context, "getTransFileListInfo");
    if (!call)
        return;
    call->send(transfer::taskRequest("getTransFileListInfo", {{"taskID", call->text("taskID", "0")},
                                                              {"offset", call->number("offset")},
                                                              {"count", call->number("count")},
                                                              {"filter", call->number("filter")},
                                                              {"pageUpFlag", call->number("pageUpFlag")}}),
               transfer::passData("onGetTransFileListInfo"));
}

void KFileTransferWebviewJsApi::getTransTaskOffset(KxWebViewJSContext& context)
{
    const auto call = acceptRequest(context, "getTransTaskOffset");
    if (!call)
        return;
    call->send(transfer::taskRequest("getTransTaskOffset",
                                     {{"taskID", call->text("taskID", "0")}, {"filter", call->number("filter")}}),
               transfer::passData("onGetTransTaskOffset"));
}

void KFileTransferWebviewJsApi::doTransFileAction(KxWebViewJSContext& context)
{
    const auto call = acceptRequest(context, "doTransFileAction");
    if (!call)
        return;
    call->send(transfer::taskRequest("doTransFileAction", {{"parentTaskID", call->text("parentTaskID", "0")},
                                                           {"taskIDs", call->texts("taskIDs").join('|')},
                                                           {"action", call->number("action")},
                                                           {"newFileName", call->text("newFileName")}}),
               transfer::passStatus("onDoTransFileAction"));
}

void KFileTransferWebviewJsApi::subscribeTransNotify(KxWebViewJSContext& context)
{
    const auto call = acceptRequest(context, "subscribeTransNotify");
    if (!call)
        return;
    const QStringList ids = call->texts("taskIDs");
    call->send(transfer::taskRequest("subscribeTransNotify", {{"taskIDs", ids.isEmpty() ? "0" : ids.join('|')},
                                                              {"subscribe", call->text("subscribe", "false")}}),
               transfer::passStatus("onSubscribeTransNotify"));
}

void KFileTransferWebviewJsApi::unsubscribeTransNotify()
{
    m_unsubscribed = true;
    (void)transfer::taskRequest("subscribeTransNotify", {{"taskIDs", "-1"}, {"subscribe", "false"}}).send();
}

void KFileTransferWebviewJsApi::showErrorList(KxWebViewJSContext& context)
{
    if (const auto call = acceptRequest(context, "showErrorList"))
        call->answer(answers::okResult());
}

void KFileTransferWebviewJsApi::getTransErrorActions(KxWebViewJSContext& context)
{
    PageCall(this, context).answer(answers::okResult({{"data", errorActions()}}));
}

void KFileTransferWebviewJsApi::handleTransErrorAction(KxWebViewJSContext& context)
{
    const QVariantMap arguments = context.arguments();
    const QString action = arguments.value("action").toString();
    const QJsonObject fileInfo = QJsonObject::fromVariantMap(arguments.value("fileInfo").toMap());
    if (action.isEmpty() || fileInfo.isEmpty()) {
        PageCall(this, context).answer({{"callstatus", "error"}});
        return;
    }
    // Only the actions that the page was offered may run, whatever else the object can do.
    bool offered = false;
    for (const QJsonValue& entry : errorActions())
        offered = offered || entry["action"].toString() == action;
    const bool ran = offered
                     && QMetaObject::invokeMethod(this, action.toUtf8().constData(), Qt::DirectConnection,
                                                  Q_ARG(KxWebViewJSContext&, context), Q_ARG(QJsonObject, fileInfo));
    if (!ran)
        PageCall(this, context).answer(answers::errorResult("the method doesn't exist or the params doesn't match"));
}

void KFileTransferWebviewJsApi::getProductVersion(KxWebViewJSContext& context)
{
    PageCall(this, context).answer(answers::okResult({{"enterprise", "yes"}}));
}

void KFileTransferWebviewJsApi::enableCloudPrivilegeV2(KxWebViewJSContext& context)
{
    const NarvBoxCloudSvr* service = narvbox::cloudSvr();
    PageCall(this, context).answer(answers::okResult({{"enable", service && service->enableCloudPrivilegeV2()}}));
}

void KFileTransferWebviewJsApi::getVltPrivilege(KxWebViewJSContext&) { }

void KFileTransferWebviewJsApi::getValueFromVltcomb(KxWebViewJSContext&) { }

void KFileTransferWebviewJsApi::onCurrentWorkspaceChanged(const QString&, const QString&) { }
