#pragma once

#include "uikit/widgets/tab_page.h"

#include <QPointer>

class KFileTransferWebviewJsApi;
class PageHost;

/// The main window's page of transfers: the transfer list in its web page, with a loading view while it loads, an
/// error view when it cannot, and a new page after a crash. It loads when its tab is first clicked.
class FileTransferWidget : public NarvBoxTabPage
{
    Q_OBJECT

public:
    /// How often in its life the widget loads a crashed page again.
    static constexpr int kCrashReloads = 3;

    explicit FileTransferWidget(QWidget* parent = nullptr);

    /// Loads the page the first time; tells the service and the page each time that the person looks at it.
    void showPage();

    /// The page's address.
    static QString pagePath();
    /// Both are null until the first showPage().
    PageHost* pageHost() const { return m_host; }
    KFileTransferWebviewJsApi* jsApi() const;

    void onTabClicked(bool wasInSight) override;
    void onCurrentTabChanged(Tab current, Tab previous) override;

signals:
    /// The main window's current and previous tabs.
    void sigSelectTab(Tab current, Tab previous);

private:
    void initUi();
    QWidget* createErrorView();
    void onFeedback();

    PageHost* m_host = nullptr;
    QPointer<KFileTransferWebviewJsApi> m_jsApi;
    bool m_pageRequested = false;
};
