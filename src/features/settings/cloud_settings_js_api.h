#pragma once

#include "platform/web/js_object.h"

/// "clientAPI" of the cloud-settings pages: the product, account and membership facts that the pages show, the pages
/// that they open, the account's news as events, and the module that a request asks the page to scroll to. Its three
/// handlers serve the sections of the pages.
class KNarvBoxCloudSettingsDlgJsApi : public KxWebViewAsynJSObject
{
    Q_OBJECT

public:
    KNarvBoxCloudSettingsDlgJsApi(QObject* parent, KxWebViewJsApiRunner* runner);

    void initHandlers() override;

    /// Whether the page has asked for the state of cloud sync, which the tab of the cloud manager waits for.
    bool isPageReady() const { return m_pageReady; }
    void setPageReady(bool ready);
    /// The settings dialog is showing again: its page refreshes what share and send says.
    void notifyShareAndSendChanged() { emit sigNotifyShareAndSendChanged(); }

public slots:
    void webLoadFinish(KxWebViewJSContext& context);
    void close(KxWebViewJSContext& context);
    void upgradeVip(KxWebViewJSContext& context);
    void openUserCenter(KxWebViewJSContext& context);
    void openVelariumBrowser(KxWebViewJSContext& context);
    void getProductVersion(KxWebViewJSContext& context);
    void getSupportCloudDisk(KxWebViewJSContext& context);
    void logout(KxWebViewJSContext& context);
    void getAutoSaveRemindVisible(KxWebViewJSContext& context);
    void setAutoSaveRemindState(KxWebViewJSContext& context);
    void getAutoSaveRemindState(KxWebViewJSContext& context);
    void getIntranetVersion(KxWebViewJSContext& context);
    void getVipTypeCompanyVip(KxWebViewJSContext& context);
    void getOemSupport(KxWebViewJSContext& context);
    void isMsgCenterV2Enable(KxWebViewJSContext& context);

    void onScrollToModule(const QString& page, const QString& module);
    void onDialogAboutToShow();

signals:
    /// The page has asked for the state of cloud sync.
    void pageReady();
    void sigCloseSettingsDlg();
    void sigShowCloudDiskSettingsHint();
    void sigNotifyShareAndSendChanged();

private:
    void onEventNotify(const QString& event);
    void slot_msgCenterV2SwitchChanged(bool enable);

    bool m_webLoadFinished = false;
    bool m_scrollPending = false;
    bool m_pageReady = false;
    QString m_pendingPage;
    QString m_pendingModule;
};
