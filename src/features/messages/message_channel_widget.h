#pragma once

#include "features/messages/message_channel_js_api.h"
#include "uikit/widgets/tab_page.h"

#include <QPointer>

class KMessageChannelWebviewJsApi;
class PageHost;

/// The message page in a widget, with its loading and network-error faces, for the main window's messages tab or any
/// other host that embeds it. Its object counts the unread messages from the start; the page loads when it is first
/// shown.
class KMessageChannelWidget : public NarvBoxTabPage
{
    Q_OBJECT

public:
    /// How often in its life the widget loads a crashed page again.
    static constexpr int kCrashReloads = 3;

    explicit KMessageChannelWidget(QWidget* parent = nullptr);

    /// Loads the page the first time; later calls do nothing.
    void ensureLoaded();
    /// The page's address.
    static QString pageUrl();

    PageHost* pageHost() const { return m_host; }
    KMessageChannelWebviewJsApi* jsApi() const { return m_jsApi; }

    void onTabClicked(bool wasInSight) override;
    void onTabDoubleClicked() override;
    void onCurrentTabChanged(Tab current, Tab previous) override;

signals:
    /// The unread count of the categories that notify, then the total.
    void sigMsgUnreadCountChanged(quint64 notifying, quint64 total);
    void sigTabDoubleClicked();
    void sigSelectTab(Tab current, Tab previous);

private:
    PageHost* m_host;
    QPointer<KMessageChannelWebviewJsApi> m_jsApi;
    bool m_loaded = false;
};
