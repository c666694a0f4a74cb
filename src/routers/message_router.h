#pragma once

#include "core/helpers/tabs.h"
#include "platform/cloud/codec.h"
#include "routers/message_ignore_switches.h"

#include <QObject>
#include <QVariantMap>
#include <qwindowdefs.h>

class DrelIpcResult;
class GetCompanySpaceListResult;

/// The hub through which windows that do not know each other share storage and membership figures, message switches
/// and navigation requests.
class NarvBoxMessageRouter : public QObject
{
    Q_OBJECT

public:
    static NarvBoxMessageRouter* instance();

    // Each is answered to all listeners, by the signal of the like name.
    void requestStorageInfo();
    void requestCompanyVipInfo();
    void requestVipExpireInfo();
    void requestRecommendData();
    void notifyRecommendClose();

    bool isMsgCategoryIgnored(const QString& category) const { return m_ignoreSwitches.isIgnored(category); }
    /// Does nothing before the first sign-in.
    void setMsgCategoryIgnored(const QString& category, bool ignored)
    {
        m_ignoreSwitches.setIgnored(category, ignored);
    }
    bool isRecentMsgIgnored() const;
    void setRecentMsgIgnored(bool ignored);

    /// The id of the tab that the first command line asked for; 0 for none.
    Tab startTab() const { return m_startTab; }
    void setStartTab(Tab tabId) { m_startTab = tabId; }
    bool scrollListViewToBottom() const { return m_scrollListViewToBottom; }
    void setScrollListViewToBottomFlag(bool toBottom);

    void openOnlineDocLink(const QString& linkId);

    void buttonDown(WId window) { emit sigButtonDown(window); }
    void clearAllUnread() { emit sigClearAllUnread(); }
    void delayShowAppDlg(Tab tabId, const QString& source, const QVariantMap& params)
    {
        emit sigDelayShowAppDlg(tabId, source, params);
    }
    void navigateRecentTab() { emit sigNavigateRecentTab(); }
    void browserGroupIdChanged(const QString& groupId) { emit sigBrowserGroupIdChanged(groupId); }
    void selectMsgChannelItem(const QString& category, const QString& msgId, const QString& from)
    {
        emit sigSelectMsgChannelItem(category, msgId, from);
    }
    void setSendEditFocus() { emit sigSetSendEditFocus(); }
    void updateRecentTabUnreadPoint() { emit sigUpdateRecentTabUnreadPoint(); }

signals:
    // A request that fails emits nothing, except where the signal has a flag for it.
    void sigGetStorageInfoFinished(quint64 used, quint64 total);
    void sigGetCompanyVipInfoFinished(const QString& name, quint64 expireTime, int level);
    void sigGetVipExpireInfoFinished(bool ok, quint32 memberId, quint32 remainingTime);
    void sigRecommendDataFinished(const QString& data);

    void sigButtonDown(WId window);
    void sigClearAllUnread();
    void sigDelayShowAppDlg(Tab tabId, const QString& source, const QVariantMap& params);
    void sigNavigateRecentTab();
    void sigBrowserGroupIdChanged(const QString& groupId);
    void sigSelectMsgChannelItem(const QString& category, const QString& msgId, const QString& from);
    void sigSetSendEditFocus();
    void sigUpdateRecentTabUnreadPoint();

    // The router never emits these: a window that has the news connects a signal of its own to them.
    void sigDlgShowToFront(int appType);
    void sigMineUnreadCount(quint64 count, quint64 point);
    void sigGroupUnreadEventsCount(quint64 count, quint64 point);
    void sigGetBackupResultFinished(const QString& backupType, int succeeded, int failed);
    void roamingUnreadMsgArrive();
    void recentTabUnread();
    void sigUpdateTeamTabUnreadPoint();
    void sigNewTeamEventArrived();
    void sigUpdateVisibleItem();
    void sigUpdateFileName();

private:
    NarvBoxMessageRouter();

    void onUserLoginStatusChange(bool loggedIn);
    void onGetCloudStorageFinished(bool ok, const QString& callId, const KRpcResponse& response);
    void onGetCompanySpaceListFinished(bool ok, const QString& callId, const GetCompanySpaceListResult& result);
    void onGetCompanySpaceWithApp(bool ok, const QString& callId, const DrelIpcResult& result);
    void onGetCompanyVipInfoFinished(bool ok, const QString& callId, const DrelIpcResult& result);
    void onGetVipExpireInfoFinished(bool ok, const QString& callId, const KRpcResponse& response);
    void onGetRecommendDataFinished(bool ok, const QString& callId, const KRpcResponse& response);

    MessageIgnoreSwitches m_ignoreSwitches;
    Tab m_startTab = Tab::None;
    bool m_scrollListViewToBottom = true;
};
