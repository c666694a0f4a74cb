#pragma once

#include "core/helpers/tabs.h"
#include "features/messages/message_config.h"
#include "features/messages/message_records.h"
#include "platform/cloud/codec.h"
#include "platform/web/js_object.h"
#include "schema/results_types.h"

#include <QJsonArray>
#include <QMap>
#include <QPointer>
#include <QSet>

class KMessageChannelWidget;
class KxWebViewContainer;

/// What the message page asks for one listing of a category.
struct GetMsgRequestArg
{
    int page = 1;
    int size = 0;
    QString categoryId;
    QString traceId;
};

/// The object "clientAPI" behind the message page: it lists, marks and deletes the person's messages through the
/// cloud service, opens their links and files, and hands the page the service's pushes through the callbacks that the
/// page registers, one for each event. While no page has made its first call it counts the unread messages itself,
/// so that the messages tab shows its count before its page has ever loaded.
class KMessageChannelWebviewJsApi : public KxWebViewAsynJSObject
{
    Q_OBJECT

public:
    /// The prefix of the page's listener registrations, followed by a dot and the listener's name.
    static constexpr char kListenerPrefix[] = "narvbox.msgchannel";

    /// The container, which may be null, is parent and runner.
    explicit KMessageChannelWebviewJsApi(KxWebViewContainer* container);

    void setChannelWidget(KMessageChannelWidget* widget);

    bool handleMethod(const QString& method, KxWebViewJSContext& context) override;
    void initHandlers() override;

    /// The listener name -> event name table of the page's registrations.
    static const QMap<QString, QString>& listenerEventTable();
    /// The unread ids that the object counts by itself, by category.
    const QMap<QString, QSet<QString>>& unreadIds() const { return m_unreadIds; }
    bool handlersInited() const { return m_handlersInited; }

public slots:
    // Lists and summaries.
    void getMsgList(KxWebViewJSContext& context);
    void getUnreadMsgList(KxWebViewJSContext& context);
    void getNewMsgSummaryData(KxWebViewJSContext& context);
    void getOldMsgSummaryData(KxWebViewJSContext& context);

    // State and settings.
    void markMsgRead(KxWebViewJSContext& context);
    void deleteMsg(KxWebViewJSContext& context);
    void deleteDefaultMsg(KxWebViewJSContext& context);
    void setMsgNotify(KxWebViewJSContext& context);
    void getMsgNotify(KxWebViewJSContext& context);
    void updateUnreadMsgNum(KxWebViewJSContext& context);
    void getMsgVersion(KxWebViewJSContext& context);
    void getMsgConfig(KxWebViewJSContext& context);
    void reloadMsgConfig(KxWebViewJSContext& context);
    void setMsgWaitForUpdate(KxWebViewJSContext& context);
    void isReportMsgEvent(KxWebViewJSContext& context);

    // Files.
    void sendFile(KxWebViewJSContext& context);
    void saveAs(KxWebViewJSContext& context);
    void openFilePosition(KxWebViewJSContext& context);

    // The account.
    void login(KxWebViewJSContext& context);
    void logout(KxWebViewJSContext& context);
    void isLogin(KxWebViewJSContext& context);
    void getTempLoginStatus(KxWebViewJSContext& context);
    void getCurrentDeviceId(KxWebViewJSContext& context);
    void logoutRemoteDevice(KxWebViewJSContext& context);

    void authHttpRequestPlus(KxWebViewJSContext& context);

    // Links, selection and page life.
    void openUrl(KxWebViewJSContext& context);
    void getSelectChannelItemParams(KxWebViewJSContext& context);
    void webLoadFinish(KxWebViewJSContext& context);

public:
    // Called by the widget, the router and the service's pushes.
    void onMarkMsgRead(const QString& categoryId, const QStringList& msgIds);
    void onDeleteMsg(const QString& categoryId, const QStringList& msgIds);
    void onGetMsgList(const GetMsgRequestArg& request);
    void onGetUnreadMsgList(int size);
    void onNewMsgListArrived(const QStringList& messages);
    void onReadMsgListArrived(const QMap<QString, QString>& message);
    void onMsgStatusChanged(const NotifyMsgStatusChangedArg& arg);
    void onGeMsgSwitchListFinished(const QMap<QString, bool>& switches);
    void onLoginStatusChanged(bool loggedIn);
    void onUserInfoChanged();
    void onAuthHttpRequestPlusCompelete(const QString& requestId, bool ok, int httpCode, const QString& responseType,
                                        const QString& responseData);
    void onSelectMsgChannelItem(const QString& categoryId, const QString& msgId, const QString& from);
    void onSelectTab(Tab current, Tab previous);
    void onTabDoubleClicked();
    void onMainWindowClose();
    /// A new page load starts: what belonged to the old page goes.
    void onRefreshPage();
    void onOpenUrl(const QString& link, const QString& categoryId);

signals:
    /// The unread count of the categories that notify, then the total; both 0 when the first is.
    void sigMsgUnreadCountChanged(quint64 notifying, quint64 total);

private:
    using Batch = QPair<QString, QStringList>;

    // Registry of the page's callbacks.
    bool addCallback(const QString& event, KxWebViewJSContext& context, const char* tag);
    void registerCallback(const QString& listener, KxWebViewJSContext& context);
    void pushResultToWeb(const QString& event, bool take, const QString& json, const QString& tag);
    void pushResultToWeb(const QString& event, bool take, const QJsonObject& data, const QString& tag);
    static void invalidParam(KxWebViewJSContext& context, const char* tag);

    // Categories, records and unread counting.
    const MessageConfig& msgConfig(bool force = false);
    bool isCategoryEnabled(const QString& category, bool newStyle);
    bool isTempLogin() const;
    QJsonArray filterNewMsgs(const QStringList& messages);
    void updateUnreadCount(const QJsonArray& messages);

    // Requests and their answers.
    /// At most 30 ids a request, each request kept by its call id.
    void sendBatches(bool markRead, int urlType, const QString& category, const QStringList& ids);
    void markOrDelete(bool markRead, const QString& category, const QStringList& ids);
    void splitMsgIdsByPullSource(const QStringList& ids, const QString& category, QStringList* oldStyle,
                                 QStringList* newStyle) const;
    void callNotifyMsgStatusChanged(const QString& category, const QStringList& ids, int status);
    QJsonObject parseMsgStatusResult(bool success, const QString& category, const QStringList& ids,
                                     const QJsonObject& reply, int status);
    QJsonObject parseMsgSummaryResult(bool success, const QJsonObject& reply, bool newStyle);
    void parseGetMsgListResult(bool success, const QString& callId, const QJsonObject& reply, bool pullMore);
    void parseGetUnreadMsgListResult(bool success, const QJsonObject& reply);
    void getTransferRecordInfo(const QString& recordId, const QString& action);

    void onGetMsgListRequestFinish(bool ok, const QString& callId, const DrelIpcResult& result);
    void onGetUnreadMsgListRequestFinish(bool ok, const QString& callId, const DrelIpcResult& result);
    void onGetNewMsgSummaryDataRequestFinish(bool ok, const QString& callId, const DrelIpcResult& result);
    void onGetOldMsgSummaryDataRequestFinish(bool ok, const QString& callId, const DrelIpcResult& result);
    void onMarkMsgReadRequestFinish(bool ok, const QString& callId, const DrelIpcResult& result);
    void onDeleteMsgRequestFinish(bool ok, const QString& callId, const DrelIpcResult& result);
    void onSaveAs(bool ok, const QString& callId, const DrelIpcResult& result);
    void onOpenFilePosition(bool ok, const QString& callId, const DrelIpcResult& result);
    void onLogoutRemoteDeviceRequestFinish(bool ok, const QString& callId, const KRpcResponse& response);
    void onGetGroupInfo(bool ok, const QString& callId, const GetGroupInfoResult& result);

    QMap<QString, QString> m_callbacks;
    QMap<QString, QString> m_httpCallbacks;
    QPointer<KMessageChannelWidget> m_channelWidget;
    MessageRecords m_msgRecords;
    QMap<QString, bool> m_pageEnded;
    QMap<QString, bool> m_pullMode;
    QMap<QString, QString> m_nextPos;
    QMap<QString, QString> m_listRequests;
    QMap<QString, Batch> m_pendingDeletes;
    QMap<QString, Batch> m_pendingMarkReads;
    QStringList m_remoteDeviceIds;
    /// Call id of a group-information request -> the link and the category that wait for it.
    QMap<QString, QPair<QString, QString>> m_pendingLinks;
    bool m_pageLoaded = false;
    bool m_switchListReceived = false;
    QMap<QString, bool> m_msgSwitches;
    bool m_handlersInited = false;
    QMap<QString, QSet<QString>> m_unreadIds;
    MessageConfig m_msgConfig;
    bool m_inCurrentTab = false;
    QJsonObject m_selectParams;
};
