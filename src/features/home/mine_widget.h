#pragma once

#include <QWidget>

class KNewMineWidgetJsApi;
class PageHost;

/// The home tab: hosts the home page, whose object "clientAPI" serves it, behind a loading page until the page has
/// drawn itself and an error page when it cannot be shown. Put it into a tab as it is: it loads its page when it is
/// first shown, and brings the page up to date each time it is shown again.
class KNewMineWidget : public QWidget
{
    Q_OBJECT

public:
    explicit KNewMineWidget(QWidget* parent = nullptr);

    /// Loads the page unless it is there or on its way; then only the device list is brought up to date. Showing the
    /// widget does this too.
    void loadOnShow();

    PageHost* pageHost() const { return m_host; }
    KNewMineWidgetJsApi* jsApi() const { return m_jsApi; }

signals:
    /// The main window came back from the task icon.
    void sigNotifyUpdateUserInfo();
    /// The main window is about to show, or the home tab was selected again.
    void sigNotifyUpdateDeviceList();

public slots:
    void onRefreshBtnClicked();
    void onRenderFinshed();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void followMainWindow();

    PageHost* const m_host;
    KNewMineWidgetJsApi* const m_jsApi;
};
