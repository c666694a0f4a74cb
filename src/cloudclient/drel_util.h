#pragma once

#include "core/request.h"
#include "platform/cloud/codec.h"
#include "schema/results_types.h"

#include <QObject>
#include <QTimer>

namespace PyraLiteUi {

/// The one long-lived object through which features ask who is signed in, put small requests to the cloud service and
/// hear its pushed messages.
class KDrelUtil : public QObject
{
    Q_OBJECT

public:
    static KDrelUtil* instance();

    /// Starts listening to the core's cloud service. Calling it again does no harm.
    void init();

    // Each answers from memory; without a core, as if nobody were signed in.
    bool isLogined() const;
    /// The web account and the service's account are the same one, so \a webAccount makes no difference.
    QString getUserId(bool webAccount = false) const;
    QString getUserName() const;
    QString getCompanyId() const;
    QString getLocalRootPath() const;
    QStringList getLoginCacheList() const;
    bool isCompanyAccount() const;
    bool isCompanyCloudDrive() const;
    bool isCompanyOnlyAccount() const;

    /// Shows the sign-in window.
    void login(const QString& loginPage = {});
    void logout(const QString& source = {});

    // The roaming mode is what the service said last, never what was asked for.
    bool isAutoRoamingMode() const { return m_autoRoamingMode; }
    QString roamingStrategy() const { return m_roamingStrategy; }
    void getRoamingMode();
    QString changeRoamingMode(bool automatic, const QString& source = {});

    // Each returns its call id. Only the newest request of a kind is answered with a signal.
    QString getContentSearchStatus();
    QString changeContentSearchStatus(bool on);
    QString cloudDocSearch(const QString& text, int offset, int count, const QString& exts, const QString& orderBy,
                           const QString& order);
    QString cloudDocContentSearch(const QString& text, int offset, int count, const QString& exts,
                                  const QString& orderBy, const QString& order);
    QString companyGroupSearch(const QString& text, const QString& companyId, int offset, int count);

    void downloadFileFromCloud(const QString& fileId, const QString& groupId, const QString& displayName,
                               const QString& historyId, const QString& roamingId);
    QString cancelSyncTask(const QString& taskId);

    void openCloudDisk(const QString& fileId, const QString& groupId);
    void openVirtualCloudDisk(const QString& entryIdentifier, const QString& cloudPath);
    /// The same, for a caller that tells the person when no file manager could show the folder.
    Request<StatusResult> openVirtualCloudDiskRequest(const QString& entryIdentifier, const QString& cloudPath) const;
    void openCloudLocation(const QString& source, const QString& idPath, const QString& path);

    /// Has the service send a web request in the account's name. Returns the call id.
    QString sendAuthHttpRequestPlus(const QString& url, const QString& method, const QString& data,
                                    const QString& contentType, const QString& requestKey, int authType, int timeout);

    bool isPullMsgFromNoticeEnabled() const;
    void getMsgSwitchList();
    /// Only numbered categories have a switch in the service.
    void updateMsgSwitch(const QString& category, bool on);
    void reloadMessageConfig();
    void setMsgWaitForUpdate(const QString& msgId, bool wait);
    void clearAllTrayUnread(const QString& target, const QString& messageType);

signals:
    /// Held back until the core is started; the changes before that make one report.
    void userLoginStatusChange(bool loggedIn);
    void roamingModeNotify(bool automatic, const QString& strategy);

    void getContentSearchStatusFinished(int status);
    void changeContentSearchStatusFinished(bool ok, int status);
    void changeContentSearchStatusError(int state);
    void companyGroupSearchFinished(const QString& callId, const narv::drel::CompanyGroupSearchResult& result);
    void cloudDocSearchFinished(bool ok, const QString& callId, const CloudDocSearchResult& result);
    void contentSearchFinished(bool ok, const QString& callId, const CloudDocContentSearchResult& result);
    void getMsgSwitchListFinished(const QMap<QString, bool>& switches);
    void cloudFileDownloadProhibited(const QString& fileKey);
    void sigAuthHttpRequestPlusCompelete(const QString& callId, bool ok, int statusCode, const QString& contentType,
                                         const QString& contentData);

    // The service's pushes, passed on unchanged.
    void newMsgListArrived(const QStringList& messages);
    /// A map whose entry "commandline", or else "type", says what it is about.
    void readMsgListArrived(const QMap<QString, QString>& message);
    void sigNotifyActionsMapDefault(const QMap<QString, QString>& actions);
    void sigNotifyShareDiscussion(const QMap<QString, QString>& discussion);
    void notifyUserThumbnail(const NotifyUserThumbnailArg& arg);
    void recentFileStateChanged(const QVector<narv::drel::CloudItem>& items);

private:
    KDrelUtil();

    void onLoginStatusChanged();
    void onWaitNarvBoxCoreInited();
    void onEventNotify(const QString& event);

    void onGetRoamingMode(bool ok, const QString& callId, const KRpcResponse& response);
    void onChangeRoamingMode(bool ok, const QString& callId, const KRpcResponse& response);
    void onGetContentSearchStatusFinished(bool ok, const QString& callId, const GetContentSearchStatusResult& result);
    void onChangeContentSearchStatusFinished(bool ok, const QString& callId,
                                             const ChangeContentSearchStatusResult& result);
    void onCloudDocSearchFinished(bool ok, const QString& callId, const CloudDocSearchResult& result);
    void onCloudDocContentSearchFinished(bool ok, const QString& callId, const CloudDocContentSearchResult& result);
    void onGroupSearchFinish(bool ok, const QString& callId, const KRpcResponse& response);
    void onDownloadFileFromCloud(bool ok, const QString& callId, const DownloadCloudFileResult& result);
    void onAuthHttpRequestPlusCompelete(bool ok, const QString& callId, const KRpcResponse& response);
    void onGetMsgSwitchList(bool ok, const QString& callId, const KRpcResponse& response);

    bool m_autoRoamingMode = false;
    QString m_roamingStrategy;
    LatestCall m_contentSearchStatusCall;
    LatestCall m_changeContentSearchStatusCall;
    LatestCall m_groupSearchCall;
    LatestCall m_docSearchCall;
    LatestCall m_contentSearchCall;
    QTimer m_loginStateTimer;
};

} // namespace PyraLiteUi
