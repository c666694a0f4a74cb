// The history page's operations on a version: recover, save as, upload a new version, and the opening of one.
#include "core/cloud_svr.h"
#include "core/core_base.h"
#include "core/helpers/file_dialogs.h"
#include "core/helpers/open_cloud.h"
#include "core/helpers/switches.h"
#include "features/history/history_js_obj.h"
#include "platform/os/local_file.h"
#include "sharedwindows/modal/window_modal.h"
#include "web/calls/answers.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QPointer>
#include <QUrl>

using answers::errorResult;

namespace {

const QString kInvalidVersion = QStringLiteral("invalid fileId, groupId, fileName or historyId");
const QStringList kRecoveryKeys{"fileId", "groupId", "fileName", "historyId"};
const QStringList kSaveAsKeys{"fileId", "groupId", "fileName", "historyId", "saveAsPath"};
// The parentId may go out empty: uploadNewVersion requires the other texts but not this one.
const QStringList kUploadKeys{"fileId", "groupId", "parentId", "fileName", "newFilePath"};
/// How long the folder selector has to connect to the history dialog.
constexpr int kSelectorConnectMs = 3000;

// Doubles as the list of kinds with a result event. A kind that is not in it gets an empty event
// name from value().
const QMap<int, QString> kResultEvents{{HistoryCall_SaveAs, "History.Event.SaveAsResult"},
                                       {HistoryCall_Recovery, "History.Event.RecoveryResult"},
                                       {HistoryCall_UploadNewVersion, "History.Event.UploadNewVersionResult"}};

// Compact form has no line breaks or padding, so the text can serve as event data or be nested as
// a string in another JSON object, for example {"resultCode":-1,"resultDetails":""}.
QString jsonText(const QJsonObject& object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// For recover, save as and upload this says only that the call was accepted. How the operation
// went reaches the page later through the events in kResultEvents.
QJsonObject okAnswer()
{
    return {{"callstatus", "ok"}};
}

QMap<QString, QString> textsOf(const PageCall& call, const QStringList& keys)
{
    QMap<QString, QString> texts;
    for (const QString& key : keys)
        texts.insert(key, call.text(key));
    return texts;
}

// A key that the map lacks counts as empty too, because value() then returns an empty text.
bool anyEmpty(const QMap<QString, QString>& texts, const QStringList& keys)
{
    return std::any_of(keys.begin(), keys.end(), [&](const QString& key) { return texts.value(key).isEmpty(); });
}

// Picks just the named keys, so extra params kept in a pending call do not reach the service. A
// key without a value is still sent, with an empty text.
QVariantMap entriesOf(const QMap<QString, QString>& params, const QStringList& keys)
{
    QVariantMap entries;
    for (const QString& key : keys)
        entries.insert(key, params.value(key));
    return entries;
}

/// Where the page's handle of a save into the cloud came from, as the selector and the service read it.
QJsonObject handleSource()
{
    return {{"collectInfo", QJsonObject{{"type", "save"}, {"source", "history_dialog_saveas"}}},
            {"from", "history_dialog"},
            {"isShouldShowPrivateFolderEntry", false}};
}

// Must stay equal to the prefix that onlineFileSaveAs puts before its parameter. If the two
// differ, the handler in serveFolderSelector refuses the page's own request.
const QString kSelectorCommand = QStringLiteral("/options=folderselector /param=");

} // namespace

namespace history {

/// The folder selector that the page asks the service for is this add-on's own, so the add-on shows it. Only the
/// selector's command line is taken: the request can start nothing else.
void serveFolderSelector()
{
    // Remembers which service already has the handler, so repeated calls register it once. The
    // pointer turns null when that service is destroyed, and the next service then gets its own
    // handler. With no service yet nothing is stored, and a later call can try again.
    static QPointer<NarvBoxCloudSvr> served;
    NarvBoxCloudSvr* service = narvbox::cloudSvr();
    if (!service || served == service)
        return;
    served = service;
    service->serveLocally("showCloudFolderSelectDialog", [](const cloud::Call& call) {
        const QString commandLine = call.entries().value("cmdLine");
        // The cut is made before the prefix is checked, so the parameter means something only once
        // the test below has passed.
        const QString parameter = commandLine.mid(kSelectorCommand.size());
        NarvBoxCoreBase* core = NarvBoxCoreBase::instance();
        // The parameter is Base64, which has no spaces, so a space would mean that further
        // arguments follow. A request without "cmdLine" gives an empty text and fails on the
        // prefix.
        if (!commandLine.startsWith(kSelectorCommand) || parameter.contains(' ') || !core)
            return call.fail("The folder selector cannot be shown for this.", ResultState::Failed);
        // The reply confirms that the command line was handed over, not that a folder was chosen.
        // The choice comes back over the modal connection, to onModalSelectSaveasPathFinished.
        core->handleCommandLine(commandLine, false);
        call.reply();
    });
}

} // namespace history

// Runs in two steps unless forced: the service is asked whether the file is dirty, and
// onCheckFileDirtyStateFinished then sends the recovery. The params wait in m_pendingCalls in
// between, since the reply does not bring them back.
void KHistoryDialogJsObj::recovery(KxWebViewJSContext& context)
{
    const PageCall call(this, context);
    const auto texts = textsOf(call, kRecoveryKeys);
    if (anyEmpty(texts, kRecoveryKeys))
        return call.answer(errorResult(kInvalidVersion));
    if (!narvbox::processCloudSvr())
        return call.answer(errorResult("ipc error"));

    // Refers to the entry inside the map, which notifyOperationResult removes. The reference must
    // not be used after that call.
    HistoryPendingCall& pending = m_pendingCalls[HistoryCall_Recovery];
    pending.params.insert(texts);
    // A forced call skips the dirty check. It is answered before the start, because starting can
    // fail at once and the page should have its "ok" before the result event.
    if (call.flag("force")) {
        call.answer(okAnswer());
        m_currentKind = HistoryCall_Recovery;
        return startCurrentOperation();
    }
    const QString callId = callObjRequest("checkFileDirtyState", entriesOf(texts, {"fileId", "groupId", "fileName"}))
                               .send(this, &KHistoryDialogJsObj::onCheckFileDirtyStateFinished);
    // An empty id means the request was not sent and no reply will come. The page then gets both
    // the error answer and a result event, and the pending call is cleared.
    if (callId.isEmpty()) {
        call.answer({{"callstatus", "error"}});
        return notifyOperationResult(HistoryCall_Recovery, -1, {});
    }
    // The reply handler finds the operation by this id, so without it the reply would be dropped
    // and the recovery would never go out.
    pending.callId = callId;
    call.answer(okAnswer());
    m_currentKind = HistoryCall_Recovery;
}

void KHistoryDialogJsObj::saveAs(KxWebViewJSContext& context)
{
    const PageCall call(this, context);
    const auto texts = textsOf(call, kRecoveryKeys);
    // Checks the same four keys as a recovery. The fifth key of a save, saveAsPath, is known only
    // after the dialog.
    if (anyEmpty(texts, kRecoveryKeys))
        return call.answer(errorResult(kInvalidVersion));

    // Signing out deletes the dialog, and this object with it, while the file dialog is open.
    const QPointer<KHistoryDialogJsObj> self(this);
    const QString path = narvbox::NarvBoxHelper::showCloudSaveFileDialog(
        parentWidget(), tr("Save file"), {}, texts.value("fileName"), "FD_NarvBox_HistorySaveAs");
    // Returns without an answer, since answering would go through the deleted object.
    if (!self)
        return;
    if (path.isEmpty())
        return call.answer(errorResult("No path selected"));

    // The order matters: the answer goes first, and the kind and the params must be in place
    // before startCurrentOperation, which takes no arguments. Unlike recovery and upload, a save
    // has no dirty check.
    call.answer(okAnswer());
    m_currentKind = HistoryCall_SaveAs;
    HistoryPendingCall& pending = m_pendingCalls[HistoryCall_SaveAs];
    pending.params.insert(texts);
    pending.params.insert("saveAsPath", path);
    startCurrentOperation();
}

// The chosen path outlives the call in m_newVersionFilePath, so that a forced call can upload the
// file picked earlier without showing the dialog again. Both ways pass the same checks on the file
// before anything is sent.
void KHistoryDialogJsObj::uploadNewVersion(KxWebViewJSContext& context)
{
    const PageCall call(this, context);
    auto texts = textsOf(call, {"fileId", "groupId", "parentId", "fileName"});
    if (anyEmpty(texts, {"fileId", "groupId", "fileName"}))
        return call.answer(errorResult("invalid fileId, groupId or fileName"));

    const bool force = call.flag("force");
    // An unforced call overwrites the remembered path, also when the dialog is cancelled: value(0)
    // of an empty list is an empty text. A forced call after that ends with "no files selected".
    if (!force) {
        const QPointer<KHistoryDialogJsObj> self(this);
        const QStringList chosen = narvbox::NarvBoxHelper::showCloudOpenFileDialog(
            parentWidget(), tr("Upload file"), tr("Upload"), QFileInfo(texts.value("fileName")).suffix(), false, false,
            "FD_NarvBox_UploadNewVersion");
        if (!self)
            return;
        m_newVersionFilePath = chosen.value(0);
    }
    if (m_newVersionFilePath.isEmpty())
        return call.answer(errorResult("no files selected"));
    // Tested for a forced call as well, as the file may have been moved or deleted since it was
    // chosen. A folder does not pass either.
    if (!QFileInfo(m_newVersionFilePath).isFile())
        return call.answer(errorResult("files not exist"));
    // Compares the last suffix without regard to case: "new.DOCX" may replace "plan.docx", while
    // "new.pdf" may not. The dialog's filter alone does not cover a forced call, whose fileName
    // can differ from the one the path was chosen for.
    if (QFileInfo(m_newVersionFilePath)
            .suffix()
            .compare(QFileInfo(texts.value("fileName")).suffix(), Qt::CaseInsensitive)
        != 0) {
        return call.answer(errorResult("different file formats"));
    }

    texts.insert("newFilePath", m_newVersionFilePath);
    HistoryPendingCall& pending = m_pendingCalls[HistoryCall_UploadNewVersion];
    pending.params.insert(texts);
    if (force) {
        call.answer(okAnswer());
        m_currentKind = HistoryCall_UploadNewVersion;
        return startCurrentOperation();
    }
    // Sends newFilePath too, unlike the check before a recovery, which has no local file to name.
    const QString callId = callObjRequest("checkFileDirtyState", entriesOf(texts, kUploadKeys))
                               .send(this, &KHistoryDialogJsObj::onCheckFileDirtyStateFinished);
    if (callId.isEmpty()) {
        call.answer({{"callstatus", "error"}});
        return notifyOperationResult(HistoryCall_UploadNewVersion, -1, {});
    }
    pending.callId = callId;
    m_currentKind = HistoryCall_UploadNewVersion;
    call.answer(okAnswer());
}

/// Matched by the call id alone, so that another operation accepted meanwhile does not drop it.
void KHistoryDialogJsObj::onCheckFileDirtyStateFinished(bool ok, const QString& callId, const DrelIpcResult& result)
{
    int kind = HistoryCall_None;
    for (const int candidate : {HistoryCall_Recovery, HistoryCall_UploadNewVersion}) {
        // A kind with no pending call yields an empty id, so an empty callId would match it; the
        // first test prevents that.
        if (!callId.isEmpty() && m_pendingCalls.value(candidate).callId == callId)
            kind = candidate;
    }
    // The call was ended or given a newer request while the check ran, so this late reply must not
    // start anything.
    if (kind == HistoryCall_None)
        return;
    if (!succeeded(ok, result))
        return notifyOperationResult(kind, -1, {});
    // Looked at before "dirty", so when both are set the page hears "selectSameFile". As text, an
    // empty value, "0" and "false" count as false.
    if (QVariant(replyEntry(result, "sameFile")).toBool())
        return notifyOperationResult(kind, -1, "selectSameFile");
    if (QVariant(replyEntry(result, "dirty")).toBool())
        return notifyOperationResult(kind, -1, "fileIsDirty");
    // Goes by the kind found above, not by m_currentKind, which another accepted call may have
    // changed in the meantime.
    kind == HistoryCall_Recovery ? sendHistoryVersionRecover() : sendHistoryVersionUploadNewFile();
}

void KHistoryDialogJsObj::sendHistoryVersionSaveAs()
{
    const auto params = m_pendingCalls[HistoryCall_SaveAs].params;
    // If one of these is missing, the task that is running is not replaced, and sendOperation ends
    // this save as failed.
    const bool ready = !params.value("saveAsPath").isEmpty() && !params.value("fileId").isEmpty()
                       && !params.value("historyId").isEmpty();
    // Comes before the monitor starts: m_taskKind has to name this operation by the time the
    // monitor reports an end, or onFileMonitorEnd would credit it to the previous one.
    if (ready)
        taskStarted(HistoryCall_SaveAs);
    const bool started = ready && m_monitor.startSaveAsTask(params.value("fileId"), params.value("historyId"));
    sendOperation(HistoryCall_SaveAs, started, "historyVersionSaveAs", kSaveAsKeys,
                  &KHistoryDialogJsObj::onHistoryVersionSaveAsFinished);
}

void KHistoryDialogJsObj::sendHistoryVersionRecover()
{
    const auto params = m_pendingCalls[HistoryCall_Recovery].params;
    const bool ready = !params.value("fileId").isEmpty() && !params.value("historyId").isEmpty();
    if (ready)
        taskStarted(HistoryCall_Recovery);
    const bool started = ready && m_monitor.startRecoverTask(params.value("fileId"), params.value("historyId"));
    sendOperation(HistoryCall_Recovery, started, "historyVersionRecover", kRecoveryKeys,
                  &KHistoryDialogJsObj::onHistoryVersionRecoverFinished);
}

void KHistoryDialogJsObj::sendHistoryVersionUploadNewFile()
{
    const auto params = m_pendingCalls[HistoryCall_UploadNewVersion].params;
    // An upload creates a new version, so there is no history id to require; the monitor follows
    // it by the file alone.
    const bool ready = !params.value("fileId").isEmpty();
    if (ready)
        taskStarted(HistoryCall_UploadNewVersion);
    const bool started = ready && m_monitor.startUploadNewFileTask(params.value("fileId"));
    sendOperation(HistoryCall_UploadNewVersion, started, "historyVersionUploadNewFile", kUploadKeys,
                  &KHistoryDialogJsObj::onHistoryVersionUploadNewFileFinished);
}

void KHistoryDialogJsObj::taskStarted(int kind)
{
    // For example, a save (1) starts while a recovery (2) is followed: replaced is 2, m_taskKind
    // becomes 1, the pending recovery is removed and the page hears RecoveryResult with -1.
    const int replaced = std::exchange(m_taskKind, kind);
    if (replaced == HistoryCall_None)
        return;
    // The replaced operation is followed no more: it ends as failed, and a cancel that waits for it with it.
    answerPendingCancel(false);
    // When a kind replaces itself, the entry already holds the new operation's params, which
    // sendOperation is about to read, so it has to stay.
    if (replaced != kind)
        m_pendingCalls.remove(replaced);
    notifyToWeb(kResultEvents.value(replaced), jsonText({{"resultCode", -1}, {"resultDetails", ""}}));
}

void KHistoryDialogJsObj::sendOperation(int kind, bool started, const QString& method, const QStringList& keys,
                                        void (KHistoryDialogJsObj::*reply)(bool, const QString&, const DrelIpcResult&))
{
    if (!started)
        return notifyOperationResult(kind, -1, {});
    // Without the service the id stays empty, so both a missing service and a failed send end the
    // operation below, along with the task already started for it.
    const QString callId = narvbox::processCloudSvr()
                               ? callObjRequest(method, entriesOf(m_pendingCalls[kind].params, keys)).send(this, reply)
                               : QString();
    if (callId.isEmpty())
        return notifyOperationResult(kind, -1, {});
    // Overwrites the id of the dirty check, so from here on only the reply to the operation itself
    // matches.
    m_pendingCalls[kind].callId = callId;
}

void KHistoryDialogJsObj::onHistoryVersionRecoverFinished(bool ok, const QString& callId, const DrelIpcResult& result)
{
    // Only a failure is acted on. After a success the operation stays pending until the monitor
    // reports its end through onFileMonitorEnd.
    if (!callId.isEmpty() && callId == m_pendingCalls.value(HistoryCall_Recovery).callId && !succeeded(ok, result))
        notifyOperationResult(HistoryCall_Recovery, -1, {});
}

void KHistoryDialogJsObj::onHistoryVersionUploadNewFileFinished(bool ok, const QString& callId,
                                                                const DrelIpcResult& result)
{
    if (!callId.isEmpty() && callId == m_pendingCalls.value(HistoryCall_UploadNewVersion).callId
        && !succeeded(ok, result)) {
        notifyOperationResult(HistoryCall_UploadNewVersion, -1, {});
    }
}

void KHistoryDialogJsObj::onHistoryVersionSaveAsFinished(bool ok, const QString& callId, const DrelIpcResult& result)
{
    // A reply to an earlier save, or to one that has already ended, is ignored.
    if (callId.isEmpty() || callId != m_pendingCalls.value(HistoryCall_SaveAs).callId)
        return;
    if (!succeeded(ok, result))
        return notifyOperationResult(HistoryCall_SaveAs, -1, {});
    // The task is checked as well, because another operation may have taken over the monitor, and
    // the switch to the cloud would then hit the wrong task.
    if (replyEntry(result, "saveAsType").toLower() == QLatin1String("cloud") && m_taskKind == HistoryCall_SaveAs)
        m_monitor.setSaveAsToCloud();
}

void KHistoryDialogJsObj::onFileStateChanged(const QString& state)
{
    notifyToWeb("History.Event.notifyFileStateChanged", state);
}

/// The end belongs to the operation whose task it was, whichever was accepted last.
void KHistoryDialogJsObj::onFileMonitorEnd(int code)
{
    notifyOperationResult(m_taskKind, code, {});
}

void KHistoryDialogJsObj::onFileTaskCancelFinsiehd(bool ok)
{
    // With the kind cleared, the next taskStarted sees nothing to replace and sends no failure for
    // the cancelled operation. If the cancel failed, the task is still followed and keeps its
    // kind.
    if (ok)
        m_taskKind = HistoryCall_None;
    answerPendingCancel(ok);
}

void KHistoryDialogJsObj::preview(KxWebViewJSContext& context)
{
    const PageCall call(this, context);
    const QString fileId = call.text("fileId");
    const QString fileVersion = call.text("fileVersion");
    if (fileId.isEmpty() || fileVersion.isEmpty())
        return call.answer(errorResult("invalid fileId or fileVersion"));
    // The version is opened as a read-only copy of its own by the desktop's program for its kind.
    const QString fileName = call.text("fileName");
    const QString groupId = call.text("groupId");
    emit sigClose();
    const bool opened =
        narvbox::NarvBoxHelper::openCloudFile(fileName, fileId, groupId, fileVersion, {}, false, "historyVersion");
    call.answer(opened ? okAnswer() : QJsonObject{{"callstatus", "error"}});
}

void KHistoryDialogJsObj::openFile(KxWebViewJSContext& context)
{
    const PageCall call(this, context);
    const auto texts = textsOf(call, {"fileName", "fileId", "groupId", "historyId", "fileVersion"});
    // Online opening needs both the program's own switch and the page's "true", in any case.
    const bool online = narvbox::NarvBoxHelper::openHistoryFileOnline()
                        && call.text("openOnline").compare("true", Qt::CaseInsensitive) == 0;
    // The page's "0" is treated like an absent history id. An empty one is accepted, whereas
    // fileId and fileVersion are required.
    const QString historyId = texts.value("historyId") == QLatin1String("0") ? QString() : texts.value("historyId");
    if (texts.value("fileId").isEmpty() || texts.value("fileVersion").isEmpty())
        return call.answer(errorResult("invalid fileId or fileVersion"));
    emit sigClose();
    const bool opened =
        narvbox::NarvBoxHelper::openCloudFile(texts.value("fileName"), texts.value("fileId"), texts.value("groupId"),
                                              historyId, texts.value("fileVersion"), online, "historyVersion");
    call.answer(opened ? okAnswer() : QJsonObject{{"callstatus", "error"}});
}

void KHistoryDialogJsObj::onlineFileSaveAs(KxWebViewJSContext& context)
{
    // Read straight from the context and kept as text, because the outcome comes long after this
    // call has returned and is delivered by that name.
    const QString callback = context.getValue("callback").toString();
    if (callback.isEmpty())
        return PageCall(this, context).answer(errorResult("callback is empty"));
    const PageCall call(this, context);
    const auto texts = textsOf(call, {"fileId", "fileName", "groupId", "fileVersion"});
    if (anyEmpty(texts, {"fileId", "fileName", "groupId", "fileVersion"}))
        return call.answer(errorResult("fileinfo leak"));

    QString socketName;
    KWindowModal* modal = KWindowModal::instance();
    // Must run before the command line is built, as it fills socketName, which tells the selector
    // where to connect. The slot is given by name, so renaming onModalSelectSaveasPathFinished
    // means changing this text too.
    if (!modal
        || !modal->startServer(parentWidget(), socketName, this, "onModalSelectSaveasPathFinished", kSelectorConnectMs,
                               true, true)) {
        return call.answer(errorResult("open saveas dialog failed"));
    }
    HistoryPendingCall& pending = m_pendingCalls[HistoryCall_OnlineFileSaveAs];
    pending.params.insert(texts);
    pending.params.insert("callBack", callback);

    // "custom" and "handleSource" are JSON objects passed as text, so the reader has to parse them
    // a second time.
    const QJsonObject parameters{
        {"saveToItemType", 3},
        {"operation", 5},
        {"fileId", texts.value("fileId")},
        {"groupId", texts.value("groupId")},
        {"modalConnectName", socketName},
        {"bShouldShowPrivateFolderEntry", false},
        {"bAutoOpenPrivateFolder", false},
        {"callFrom", "historydialog"},
        {"custom", jsonText({{"title", tr("Save as")}})},
        {"handleSource", jsonText(handleSource())},
    };
    // Base64 keeps the quotes and spaces of the JSON, such as those in a translated title, out of
    // the command line. The handler in serveFolderSelector refuses a parameter with a space.
    const QString commandLine =
        "/options=folderselector /param=" + QString::fromLatin1(jsonText(parameters).toUtf8().toBase64());
    if (!narvbox::processCloudSvr())
        return call.answer(errorResult("ipc request failed"));
    callObjRequest("showCloudFolderSelectDialog", {{"cmdLine", commandLine}}).send();
    // The outcome reaches the page through its callback.
    call.answer({});
}

/// Called once for each selector, also with an empty text when it never connected or the link was lost.
void KHistoryDialogJsObj::onModalSelectSaveasPathFinished(const QString& result)
{
    if (!m_pendingCalls.contains(HistoryCall_OnlineFileSaveAs))
        return;
    // Taking the call out of the map makes a second outcome for the same selector return at the
    // test above.
    const HistoryPendingCall pending = takePendingCall(HistoryCall_OnlineFileSaveAs);
    QJsonObject answer;
    // Text that is not a JSON object gives an empty object, so "result" falls back to 0 and the
    // text is not treated as a refusal.
    const QJsonObject chosen = QJsonDocument::fromJson(result.toUtf8()).object();
    if (result.isEmpty()) {
        answer = errorResult("savepath not found");
    } else if (chosen.value("result").toInt(0) != 0) {
        // The selector's own choice carries no "result": only a refusal names one.
        answer = errorResult("choose savepath error");
    } else if (!narvbox::processCloudSvr()) {
        answer = errorResult("ipc request failed");
    } else {
        // The selector's name takes the version's suffix; without one the copy keeps the version's own name.
        const QString targetName = chosen.value("targetFileName").toString();
        const QString suffix = QFileInfo(pending.params.value("fileName")).suffix();
        callObjRequest("operationFile", {{"sourceFileId", pending.params.value("fileId")},
                                         {"sourceGroupId", pending.params.value("groupId")},
                                         {"targetGroupId", chosen.value("targetGroupId").toString()},
                                         {"targetParentId", chosen.value("targetParentId").toString()},
                                         {"duplicated_name_model", chosen.value("duplicatedNameModel").toString()},
                                         {"openItemAfterSave", "0"},
                                         {"fileName", targetName.isEmpty() ? QString() : targetName + suffix},
                                         {"fileVersion", pending.params.value("fileVersion")},
                                         {"handleSource", jsonText(handleSource())}})
            .send(this, &KHistoryDialogJsObj::onOnlineFileSaveAsFinished);
    }
    // An empty object tells the page that the copy was requested, not that it is finished. If the
    // service fails later, onOnlineFileSaveAsFinished sends the save's result event.
    callbackToJS(pending.params.value("callBack"), jsonText(answer));
}

/// The copy into the cloud has no task of its own: its failure ends no other operation's.
void KHistoryDialogJsObj::onOnlineFileSaveAsFinished(bool ok, const QString&, const DrelIpcResult& result)
{
    if (!succeeded(ok, result))
        notifyToWeb(kResultEvents.value(HistoryCall_SaveAs), jsonText({{"resultCode", -1}, {"resultDetails", ""}}));
}
