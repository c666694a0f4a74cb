/*
 * Answers the calls of the history page and sends events back to it. A call is answered at once,
 * or by the reply handler when the cloud service has to be asked; matters of the window go out as
 * signals for the host. Some calls build on others: getHistoryVersionConfig() stores the count
 * that showUpgradeVipWidget() passes on, and the first reply about cloud features serves later
 * questions. A cancel that was accepted waits in m_pendingCancel until the task's outcome is
 * known.
 */
#include "features/history/history_js_obj.h"

#include "core/cloud_svr.h"
#include "core/core_base.h"
#include "core/helpers/application_name.h"
#include "core/helpers/preferences.h"
#include "core/helpers/shell_pages.h"
#include "core/helpers/switches.h"
#include "features/history/history_image_scheme.h"
#include "platform/cloud/events.h"
#include "platform/runtime/online_file_config.h"
#include "platform/runtime/product.h"
#include "platform/ui/core_application.h"
#include "platform/web/container.h"
#include "uikit/skin/resource_loader.h"
#include "web/calls/answers.h"
#include "web/js/skin_handler.h"

#include <QJsonArray>
#include <QJsonDocument>

using answers::errorResult;

namespace {

constexpr int kLimitBubbleDelayMs = 1000;

const QString kProductId = QStringLiteral("1000020");
const QString kRediscoverDetail = QStringLiteral("historyversion_file_rediscover");

QString jsonText(const QJsonObject& object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

/// Which of the page's history functions a kind of file offers; false for a name that is none of them.
std::optional<QJsonObject> functionEntries(const QString& suffix, const QString& funcNames,
                                           const QStringList& cloudFeatures)
{
    // No value means that the question itself cannot be answered, and the caller turns it into an
    // error. An unknown function name is no error and just gets false.
    if (suffix.isEmpty() || funcNames.isEmpty())
        return std::nullopt;
    const KOnlineFileConfigMgr* config = KCoreApplication::onlineFileConfigMgr();
    if (!config)
        return std::nullopt;
    const bool online =
        suffix.compare("pom", Qt::CaseInsensitive) == 0 || suffix.compare("pof", Qt::CaseInsensitive) == 0;
    // A kind of online document offers what its history pages offer; any other file is a copy of its own.
    const bool offered = !config->isOnlineFileType(suffix) || config->hasHistoryPages(suffix);
    // Applies to the two suffixes above only. contains() is case-sensitive, which works because
    // the features are stored in lower case.
    const bool onlineAllowed = qzr::product::getFuncSwitchState("supportProcessonHistoryPreviewSave", true)
                               && cloudFeatures.contains("online_file_history_version_saveas");
    QJsonObject entries;
    // For a suffix that is no online type, "preview,saveAs,foo" gives true, true and false. The
    // page finds each answer under the name exactly as it wrote it; names are not trimmed, so "
    // saveAs" with a space counts as unknown.
    for (const QString& name : funcNames.split(',')) {
        const bool known =
            name.compare("preview", Qt::CaseInsensitive) == 0 || name.compare("saveAs", Qt::CaseInsensitive) == 0;
        entries.insert(name, known && offered && (!online || onlineAllowed));
    }
    return entries;
}

} // namespace

namespace history {

QStringList historyUserTypeList()
{
    return NarvBoxCloudSvr::userTypeList();
}

QString historyUserType()
{
    const QStringList types = historyUserTypeList();
    // The first type in the list stands for the person in usage events, and "0" is reported when
    // there is none.
    return types.isEmpty() ? QStringLiteral("0") : types.first();
}

int historyVipFlags()
{
    // Each known code sets one bit, and codes of the same group share it. The types "12", "20" and
    // "40" give 1 + 2 + 8 = 11; "15" together with "30" is still 2. Text that is no number and
    // codes outside these groups add nothing.
    int flags = 0;
    for (const QString& type : historyUserTypeList()) {
        bool isNumber = false;
        const int code = type.toInt(&isNumber);
        if (!isNumber)
            continue;
        if (code == 12)
            flags |= 1;
        else if (code == 14)
            flags |= 4;
        else if (code == 15 || code == 20 || code == 30)
            flags |= 2;
        else if (code == 40)
            flags |= 8;
        else if (code >= 100)
            flags |= 16;
    }
    return flags;
}

void historyShowUpgradeVip(const QString& payConfig, const QString& extra)
{
    // Without the service nothing is sent, and the caller is not told. The two values are passed
    // by position, so their order counts.
    if (narvbox::processCloudSvr())
        listRequest("showUpgradeVip", {payConfig, extra}).send();
}

} // namespace history

KHistoryDialogJsObj::KHistoryDialogJsObj(QObject* parent, KxWebViewJsApiRunner* container)
    : NarvBoxWebJsObjectBase(parent, container)
    , m_monitor(this)
{
    // The page's "historyimg" addresses need this handler. The handler is a shared static object,
    // so it outlives every container it is given to.
    if (KxWebViewContainer* web = webViewContainer())
        web->addCustomScheme(
            {KHistoryDialogImageSchemeHandler::schemeName, KHistoryDialogImageSchemeHandler::instance()});
    connect(NarvBoxResourceLoader::instance(), &NarvBoxResourceLoader::skinChanged, this,
            &KHistoryDialogJsObj::onSkinChanged);
    connect(&m_monitor, &KHistoryFileStateMonitor::sigFileStateChanged, this, &KHistoryDialogJsObj::onFileStateChanged);
    connect(&m_monitor, &KHistoryFileStateMonitor::sigFileMonitorEnd, this, &KHistoryDialogJsObj::onFileMonitorEnd);
    connect(&m_monitor, &KHistoryFileStateMonitor::sigFileTaskCancelFinsiehd, this,
            &KHistoryDialogJsObj::onFileTaskCancelFinsiehd);
    connect(&m_monitor, &KHistoryFileStateMonitor::sigCheckUploadLimitBubbleVisible, this,
            &KHistoryDialogJsObj::onCheckUploadLimitBubbleVisible);
    connect(&m_monitor, &KHistoryFileStateMonitor::sigCloseDlg, this, &KHistoryDialogJsObj::sigClose);
    // The service is looked up once, here; without it the page gets no news of membership or file
    // changes.
    if (const KCloudSvrProxy* service = narvbox::processCloudSvr()) {
        connect(service->drelEventObject(), &KDrelEventObject::signal_vipInfoChanged, this,
                &KHistoryDialogJsObj::onVipInfoChanged);
        connect(service->drelEventObject(), &KDrelEventObject::signal_notifyFilePropertyChanged, this,
                &KHistoryDialogJsObj::onFilesChanged);
    }
    history::serveFolderSelector();
    // Single-shot, so one start leads to at most one question; onCheckUploadLimitBubbleVisible()
    // starts it.
    m_limitBubbleTimer.setInterval(kLimitBubbleDelayMs);
    m_limitBubbleTimer.setSingleShot(true);
    connect(&m_limitBubbleTimer, &QTimer::timeout, this, &KHistoryDialogJsObj::onDelayCheckLimitBubbleShown);
}

KHistoryDialogJsObj::~KHistoryDialogJsObj()
{
    m_limitBubbleTimer.stop();
    // A cancel that waits is told that nothing came of it.
    answerPendingCancel(false);
}

QWidget* KHistoryDialogJsObj::parentWidget() const
{
    // Null when the owner is not a widget.
    return qobject_cast<QWidget*>(owner());
}

void KHistoryDialogJsObj::notifyToWeb(const QString& event, const QString& data)
{
    // Without a handler the event is dropped, not kept for later.
    if (eventHandler())
        eventHandler()->notifyEvent(event, data);
}

void KHistoryDialogJsObj::notifyOperationResult(int kind, int resultCode, const QString& resultDetails)
{
    // Only these three kinds have an event name, so a result should be reported for no other kind.
    static const QMap<int, QString> events{{HistoryCall_SaveAs, "History.Event.SaveAsResult"},
                                           {HistoryCall_Recovery, "History.Event.RecoveryResult"},
                                           {HistoryCall_UploadNewVersion, "History.Event.UploadNewVersionResult"}};
    // For example, when a save-as result arrives while a recovery's task runs, save-as leaves the
    // pending calls, but the recovery's task and a cancel waiting for it stay untouched.
    m_pendingCalls.remove(kind);
    // Only the operation's own task goes: a newer operation's may run meanwhile.
    if (m_taskKind == kind) {
        m_monitor.stopTask();
        m_taskKind = HistoryCall_None;
        // The operation ended before the cancel took effect, so the cancel is answered with an
        // error, ahead of the result event.
        answerPendingCancel(false);
    }
    notifyToWeb(events.value(kind), jsonText({{"resultCode", resultCode}, {"resultDetails", resultDetails}}));
}

void KHistoryDialogJsObj::startCurrentOperation()
{
    // Runs whichever operation m_currentKind names; with any other value, HistoryCall_None
    // included, nothing starts.
    switch (m_currentKind) {
    case HistoryCall_SaveAs:
        return sendHistoryVersionSaveAs();
    case HistoryCall_Recovery:
        return sendHistoryVersionRecover();
    case HistoryCall_UploadNewVersion:
        return sendHistoryVersionUploadNewFile();
    default:
        return;
    }
}

void KHistoryDialogJsObj::getCurSkin(KxWebViewJSContext& context)
{
    NarvBoxWebViewSkinHandler(this, nullptr, this).getCurSkin(context);
}

void KHistoryDialogJsObj::getSkinIcon(KxWebViewJSContext& context)
{
    const PageCall call(this, context);
    // The flag is what sets this call apart from getFileIcon(): false reads the names as skin
    // icons, true as file suffixes. A missing "icons" argument gives an empty list.
    call.answer(
        {{"data", KHistoryDialogImageSchemeHandler::iconAddresses(call.arguments().value("icons").toList(), false)}});
}

void KHistoryDialogJsObj::getFileIcon(KxWebViewJSContext& context)
{
    const PageCall call(this, context);
    call.answer(
        {{"data", KHistoryDialogImageSchemeHandler::iconAddresses(call.arguments().value("icons").toList(), true)}});
}

void KHistoryDialogJsObj::setDlgOperable(KxWebViewJSContext& context)
{
    const PageCall call(this, context);
    // Goes out before the answer, so the buttons have been switched by the time the page hears ok.
    emit sigSetDlgOperable(call.flag("operable"));
    call.answer(answers::okResult());
}

void KHistoryDialogJsObj::loadFinished(KxWebViewJSContext& context)
{
    const PageCall call(this, context);
    call.answer({});
    emit sigLoadFinished();
}

void KHistoryDialogJsObj::close(KxWebViewJSContext& context)
{
    // The answer comes first, because closing the dialog takes the page and its callback away.
    PageCall(this, context).answer(answers::okResult());
    emit sigClose();
}

void KHistoryDialogJsObj::feedback(KxWebViewJSContext& context)
{
    const PageCall call(this, context);
    // Answered before sigClose for the same reason as in close(). After that signal the method
    // uses only local values and constants, and should keep to that, since the dialog is on its
    // way out.
    call.answer({});
    const QString openDetail = call.text("openDetail");
    emit sigClose();
    const QString appName = CloudModuleHlp::currentAppName();
    const QString productName = tr("NARV History Version");
    // The detailed page needs both the page's wish and the switch; otherwise the general one
    // opens.
    if (openDetail.compare("true", Qt::CaseInsensitive) == 0
        && narvbox::NarvBoxHelper::isHistoryVersionFileRediscoverEnabledCached()) {
        narvbox::NarvBoxHelper::openFeedbackPageWithDetail(appName, kProductId, productName, kRediscoverDetail);
    } else {
        narvbox::NarvBoxHelper::openFeedbackPage(appName, kProductId, productName, {}, true, true);
    }
}

void KHistoryDialogJsObj::cancel(KxWebViewJSContext& context)
{
    const PageCall call(this, context);
    // False means that nothing could be cancelled, and the page hears so at once.
    if (!m_monitor.cancelTask())
        return call.answer({{"callstatus", "error"}});
    // Only one cancel waits at a time. An earlier one is answered with an error before the new one
    // takes its place, so no callback is left hanging.
    answerPendingCancel(false);
    m_pendingCancel = call;
}

void KHistoryDialogJsObj::answerPendingCancel(bool ok)
{
    // The member is emptied before the answer goes out, so a call is never answered twice, and a
    // call to this method with nothing waiting does nothing.
    if (const auto pending = std::exchange(m_pendingCancel, std::nullopt))
        pending->answer({{"callstatus", ok ? "ok" : "error"}});
}

void KHistoryDialogJsObj::getHistoryVersionConfig(KxWebViewJSContext& context)
{
    // Without a callback name there is nowhere to send a later reply, so the error takes the
    // ordinary way back.
    if (context.getValue("callback").toString().isEmpty())
        return PageCall(this, context).answer(errorResult("callback is empty"));
    const auto call = PageCall::withCallback(this, context);
    if (!narvbox::processCloudSvr() || !narvbox::NarvBoxHelper::vipPrivilegeInHistoryVersion())
        return call->answer(errorResult("internal error"));
    call->send(callObjRequest("getHistoryVersionLimitFreeConfig", {{"userId", narvbox::signedInUserId()}}),
               [this](const PageCall& call, bool ok, const DrelIpcResult& result) {
                   if (!succeeded(ok, result))
                       return call.answer(errorResult("ipc state error"));
                   // A reply that succeeded but lacks the entry is reported apart from a failed
                   // request.
                   if (!result.resultMap.count("result"))
                       return call.answer(errorResult("ipc data error"));
                   const QString value = replyEntry(result, "result");
                   // With "30" the page gets {"y": "30"} as text, while the number 30 is kept for
                   // the upgrade guide's title. Text that is no number is kept as 0. A value of -1
                   // also brings up the tag in the dialog's title bar.
                   m_limitFreeCount = value.toInt();
                   call.answer({{"callstatus", "ok"}, {"result", QJsonObject{{"y", value}}}});
                   if (m_limitFreeCount == -1)
                       emit sigShowLimitFreeFlag();
               });
}

void KHistoryDialogJsObj::getServerTimeNow(KxWebViewJSContext& context)
{
    if (context.getValue("callback").toString().isEmpty())
        return PageCall(this, context).answer(errorResult("callback is empty"));
    const auto call = PageCall::withCallback(this, context);
    if (!narvbox::processCloudSvr() || !narvbox::NarvBoxHelper::vipPrivilegeInHistoryVersion())
        return call->answer(errorResult("internal error"));
    // Passes the same checks as getHistoryVersionConfig() but keeps nothing from the reply, so the
    // lambda captures nothing.
    call->send(callObjRequest("getServerTimeNow"), [](const PageCall& call, bool ok, const DrelIpcResult& result) {
        if (!succeeded(ok, result))
            return call.answer(errorResult("ipc state error"));
        if (!result.resultMap.count("result"))
            return call.answer(errorResult("ipc data error"));
        call.answer({{"callstatus", "ok"}, {"result", replyEntry(result, "result")}});
    });
}

void KHistoryDialogJsObj::getUserVipType(KxWebViewJSContext& context)
{
    // The result is a sum of bits, so the page has to test single bits rather than compare the
    // whole number.
    PageCall(this, context).answer({{"callstatus", "ok"}, {"result", history::historyVipFlags()}});
}

void KHistoryDialogJsObj::enableHistoryVerisonLimitFree(KxWebViewJSContext& context)
{
    // This is the switch that getHistoryVersionConfig() and getServerTimeNow() insist on, so the
    // page can learn beforehand whether they will answer.
    PageCall(this, context)
        .answer({{"callstatus", "ok"}, {"result", narvbox::NarvBoxHelper::vipPrivilegeInHistoryVersion()}});
}

void KHistoryDialogJsObj::showUpgradeVipWidget(KxWebViewJSContext& context)
{
    const PageCall call(this, context);
    call.answer({});
    // The count is the one from the last good reply to getHistoryVersionConfig(), so the page
    // should have made that call before. The source "saveas" leads to the wording for saving.
    emit sigShowUpgradeVipWidget(call.text("source"), m_limitFreeCount);
}

/// Each call is answered by the reply to its own request, also when several wait at once.
void KHistoryDialogJsObj::getOnlineFileFuncEntryVisible(KxWebViewJSContext& context)
{
    if (context.getValue("callback").toString().isEmpty())
        return PageCall(this, context).answer(errorResult("callback is empty"));
    const auto call = PageCall::withCallback(this, context);
    const QString suffix = call->text("suffix");
    const QString funcNames = call->text("funcNames");
    if (suffix.isEmpty() || funcNames.isEmpty())
        return call->answer(errorResult("suffix is empty or funcNames are empty"));
    // Shared by the stored features and the reply. It holds copies of both texts because the reply
    // comes after this method has returned.
    const auto answer = [suffix, funcNames](const PageCall& call, const QStringList& features) {
        const auto entries = functionEntries(suffix, funcNames, features);
        call.answer(entries ? QJsonObject{{"callstatus", "ok"}, {"data", *entries}}
                            : errorResult("fileinfo or funcnames error"));
    };
    // An empty list counts as not asked yet, so the service is asked again as long as it names no
    // feature. With a filled list the answer needs no service at all.
    if (!m_cloudFeatures.isEmpty())
        return answer(*call, m_cloudFeatures);
    if (!narvbox::processCloudSvr())
        return call->answer(errorResult("ipc request failed"));
    call->send(genericRequest("getDrelFeatureSupports"),
               [this, answer](const PageCall& call, bool ok, const DrelIpcResult& result) {
                   if (!succeeded(ok, result))
                       return call.answer(errorResult("ipc state error"));
                   for (const std::string& feature : result.resultList) {
                       // Lower case is what functionEntries() looks for. Several calls may be
                       // waiting, and each reply runs through here, so the check for names already
                       // stored keeps the list free of repeats.
                       const QString name = QString::fromStdString(feature).toLower();
                       if (!name.isEmpty() && !m_cloudFeatures.contains(name))
                           m_cloudFeatures << name;
                   }
                   answer(call, m_cloudFeatures);
               });
}

void KHistoryDialogJsObj::onCheckUploadLimitBubbleVisible(const QString& filePath)
{
    // Each report starts the wait anew with its own path, so of several within a second only the
    // last is asked about. An empty path calls the check off.
    m_limitBubbleTimer.stop();
    m_limitBubbleFilePath = filePath;
    if (!filePath.isEmpty())
        m_limitBubbleTimer.start();
}

void KHistoryDialogJsObj::onDelayCheckLimitBubbleShown()
{
    // Checked again because the service may have gone during the wait.
    if (!narvbox::processCloudSvr() || m_limitBubbleFilePath.isEmpty())
        return;
    callObjRequest("getUploadLimitBubbleShown",
                   {{"filePath", m_limitBubbleFilePath}, {"limitTypes", "cloudfull_disk,filesizelimit_disk"}})
        .send(this, &KHistoryDialogJsObj::onGetUploadLimitBubbleShownFinished);
}

void KHistoryDialogJsObj::onGetUploadLimitBubbleShownFinished(bool ok, const QString&, const DrelIpcResult& result)
{
    // As QVariant reads it, an empty text, "0" or "false" means not shown. In that case, and after
    // a failed request, the page hears nothing.
    if (succeeded(ok, result) && QVariant(replyEntry(result, "limitBubbleShown")).toBool())
        notifyToWeb("History.Event.notifyLimitBubbleShown", "{}");
}

void KHistoryDialogJsObj::onVipInfoChanged()
{
    // Says only that something changed; the page has to ask again, for example with
    // getUserVipType(), to learn what.
    raiseEvent("vipInfoChangedListener", QJsonObject{{"result", true}});
}

/// A version stored by anyone, a restore in another window included, reaches the page of that file, which lists its
/// versions again.
void KHistoryDialogJsObj::onFilesChanged(const NotifyFilePropertyArg& changes)
{
    // The ids of all changed items are sent, without a look at which file is open, so the page has
    // to pick out its own. A change without items raises no event.
    QJsonArray fileIds;
    for (const narv::drel::CloudItem& item : changes.items)
        fileIds.append(QString::fromStdString(item.fileId));
    if (!fileIds.isEmpty())
        raiseEvent("History.Event.FilesChanged", QJsonObject{{"fileIds", fileIds}});
}

void KHistoryDialogJsObj::onSkinChanged()
{
    // The event does not carry the new skin; the page can fetch it with getCurSkin().
    raiseEvent(NarvBoxWebViewSkinHandler::skinChangeEvent, answers::okResult());
}
