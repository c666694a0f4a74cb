#pragma once

#include "features/settings/settings_api_handler.h"

#include <QTimer>

/// "cloudsettings.othersettings": how Narvbox starts, the transfer notices, the file manager's menu items, the radar's
/// sources, the message reminders, share and send, and the cache of cloud files with its size, clearing and place.
class KOtherSettingsPageHandler : public KCloudSettingsApiHandler
{
    Q_OBJECT

public:
    /// How often a size query that met a cache not ready yet is asked again, and how long after each failure.
    static constexpr int kSizeRetries = 3;
    static constexpr int kSizeRetryMs = 2000;

    KOtherSettingsPageHandler(QObject* parent, KxWebViewAsynJSObject* jsObject);

public slots:
    void getTransBubbleFrequncySettingsEnable(KxWebViewJSContext& context);
    void getTransBubbleFrequncy(KxWebViewJSContext& context);
    void setTransBubbleFrequncy(KxWebViewJSContext& context);
    void getRightMenuItemVisible(KxWebViewJSContext& context);
    void setRightMenuItemVisible(KxWebViewJSContext& context);
    void getOfficeAssistantAutoRunStatus(KxWebViewJSContext& context);
    void setOfficeAssistantAutoRunStatus(KxWebViewJSContext& context);
    void getOfficeAssistantMiniAutoRunEntryVisible(KxWebViewJSContext& context);
    void getOfficeAssistantMiniAutoRunStatus(KxWebViewJSContext& context);
    void setOfficeAssistantMiniAutoRunStatus(KxWebViewJSContext& context);
    void getOfficeAssistantStartWithNarvStatus(KxWebViewJSContext& context);
    void setOfficeAssistantStartWithNarvStatus(KxWebViewJSContext& context);
    void getOfficeAssistantShortcutExist(KxWebViewJSContext& context);
    void addOfficeAssistantShortcut(KxWebViewJSContext& context);
    void getFileRadarSettingsEnable(KxWebViewJSContext& context);
    void getFileRadarItemEnable(KxWebViewJSContext& context);
    void setFileRadarItemEnable(KxWebViewJSContext& context);
    void getCloudFileCachePath(KxWebViewJSContext& context);
    void getCloudFileCacheSize(KxWebViewJSContext& context);
    void clearCloudFileCache(KxWebViewJSContext& context);
    void changeCacheFolderPath(KxWebViewJSContext& context);
    void getMessageFlickStatus(KxWebViewJSContext& context);
    void setMessageFlickStatus(KxWebViewJSContext& context);
    void getShareAndSendInfo(KxWebViewJSContext& context);
    void setShareAndSendInfo(KxWebViewJSContext& context);
    void getUncleanedFileCacheSize(KxWebViewJSContext& context);

private:
    void onReadMsgListArrived(const QMap<QString, QString>& message);
    void onRadarSettingChange(int type, bool on);
    void onRetryGetCloudFileCacheSize();
    /// A remote switch of a menu item changed: the page hears of it while its menu items stand as they were last read.
    void onKicSwitchChange();
    void onNotifyShareAndSendChanged();
    void onGetCloudFileCacheSizeFinished(const PageCall& call, bool ok, const DrelIpcResult& result);
    void onGetRightMenuItemVisibleFinished(const PageCall& call, bool ok, const DrelIpcResult& result);

    /// A getter whose answer is one entry of the reply, as a flag or as it stands.
    void askEntry(KxWebViewJSContext& context, const QString& method, const QString& entry, bool asFlag,
                  const QVariantMap& entries = {});
    /// A switch set by a byte flag that answers nothing.
    void setByteFlag(KxWebViewJSContext& context, const QString& method, const QString& entry);
    void answerRadarItems(KxWebViewJSContext& context, bool settingOffered);
    QJsonObject shareAndSendInfo(bool on) const;
    void sendCacheSize(const PageCall& call);

    QString m_userId;
    QMap<QString, bool> m_shellExtSwitches;
    QTimer m_retryTimer;
    int m_retryCount = 0;
    std::optional<PageCall> m_waitingContext;
};
