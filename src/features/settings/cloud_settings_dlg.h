#pragma once

#include "features/settings/cloud_settings_js_api.h"
#include "platform/os/named_lock.h"
#include "uikit/dialogs/dialog_base.h"

#include <QPointer>

#include <memory>

class KNarvBoxCloudMgrErrorDlg;
class PageHost;

/// The cloud settings as a window of their own, which the core keeps: the whole settings page, or in the sync
/// assistant's mode the page of the drive's automatically updated folders. While it shows, other processes can tell.
class KNarvBoxCloudSettingsDlg : public KNarvBoxDialogBase
{
    Q_OBJECT

public:
    /// Held while a settings window shows.
    static constexpr char kStatusLockName[] = "__#_NARVBOX_SETTINGS_STATUS_KEY_#__";

    enum class Instance { Settings, AutoUpdate };

    explicit KNarvBoxCloudSettingsDlg(QWidget* parent = nullptr);
    ~KNarvBoxCloudSettingsDlg() override;

    /// Makes the core's instance of that kind when it has none, shows it in front with the request \a params, and
    /// gives it back. The automatic-update instance of the sync assistant's mode goes once it is hidden.
    static void showFor(QPointer<KNarvBoxCloudSettingsDlg>& dialog, Instance instance, const QString& params);

    /// The one page of both instances: a process is in the sync assistant's mode or not for its whole life.
    static QString pageUrl();

    /// \a param as for the settings tab's; it waits for the page's load to start.
    void scrollToModule(const QString& param);

    PageHost* pageHost() const { return m_host; }
    KNarvBoxCloudSettingsDlgJsApi* jsApi() const { return m_jsApi; }
    bool holdsStatusLock() const { return m_statusLock.isAcquired(); }

signals:
    void sigScrollToModule(const QString& page, const QString& module);
    /// Hidden in the sync assistant's mode, where the core lets the automatic-update instance go.
    void sigCloseDlg();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void initContent() override;

private:
    void onDlgAboutToShow();
    void reloadPage();
    void updateDragArea();

    QString m_scrollParam;
    bool m_loadStarted = false;
    os::NamedLock m_statusLock{kStatusLockName};
    PageHost* m_host = nullptr;
    QPointer<KNarvBoxCloudSettingsDlgJsApi> m_jsApi;
    std::unique_ptr<KNarvBoxCloudMgrErrorDlg> m_errorDlg;
};
