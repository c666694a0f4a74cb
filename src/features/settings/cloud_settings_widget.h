#pragma once

#include "features/settings/cloud_settings_js_api.h"
#include "uikit/widgets/tab_page.h"

#include <QPointer>

class KNarvBoxCloudMgrErrorDlg;
class PageHost;

/// A cloud-settings page as a tab of the main window: "cloudsettings" for the cloud manager, "narvboxsettings" for
/// Narvbox's own settings. The page loads when its tab is first chosen, and a request to scroll to one of its modules
/// waits until then.
class KNarvBoxCloudSettingsWidget : public NarvBoxTabPage
{
    Q_OBJECT

public:
    static constexpr int kCrashReloads = 3;

    KNarvBoxCloudSettingsWidget(const QString& pageName, QWidget* parent = nullptr);
    ~KNarvBoxCloudSettingsWidget() override;

    const QString& pageName() const { return m_pageName; }
    /// The page's file, which the main window's tab shows.
    QString pageUrl() const;

    /// The tab was chosen: loads the page the first time, and hands on a request that waited.
    void activate();
    /// \a param is the Base64 of a JSON object with "page" and "module"; without a "page" it is dropped.
    void scrollToModule(const QString& param);

    void onTabClicked(bool) override { activate(); }
    void onTabRequest(const QString& request) override { scrollToModule(request); }
    void onCurrentTabChanged(Tab current, Tab previous) override;

    PageHost* pageHost() const { return m_host; }
    KNarvBoxCloudSettingsDlgJsApi* jsApi() const { return m_jsApi; }
    KNarvBoxCloudMgrErrorDlg* errorDialog() const { return m_errorDlg; }

signals:
    void sigScrollToModule(const QString& page, const QString& module);
    void sigSelectTab(Tab current, Tab previous);

private:
    /// The cloud manager shows its page once the page knows whether cloud sync is on, so that its switch does not
    /// flip in sight.
    bool waitsForPage() const;
    void onLoaded();
    void onShowErrorHint();

    const QString m_pageName;
    QString m_scrollParam;
    bool m_loadStarted = false;
    bool m_loadedWaiting = false;
    PageHost* m_host = nullptr;
    QPointer<KNarvBoxCloudSettingsDlgJsApi> m_jsApi;
    KNarvBoxCloudMgrErrorDlg* m_errorDlg = nullptr;
};

namespace narvbox::settings_page {

/// The page and module that a scroll request names; an empty page for one that is no Base64 of such an object.
std::pair<QString, QString> decodeScrollRequest(const QString& param);

} // namespace narvbox::settings_page
