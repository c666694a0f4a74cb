#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>

class KxWebViewContainer;
class PageHost;

/// Drives one page load at a time and reports how it ends: with success when the page that was asked for has loaded,
/// possibly after a set delay, and with failure on an error, a time-out, or a render process that died a fourth time.
/// It shows no views of its own; its owner does, by its signals.
class NarvboxWebView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kDefaultTimeoutMs = 15000;
    /// How often in its life the host restarts a page whose render process died.
    static constexpr int kCrashRestarts = 3;

    /// A \a timeoutMs below 1 means the default.
    NarvboxWebView(QWidget* parent, const QString& name, int timeoutMs = 0);

    /// Loads \a address from the event loop, making the container first if need be.
    void loadUrl(const QString& address);
    /// Makes the container, once.
    void createWebView();
    KxWebViewContainer* container() const;

    /// Holds back the report of a successful load by \a ms.
    void setSwitchPageDelay(int ms);
    /// The area of the page that drags the window.
    void setBrowserRect(const QRect& rect);
    /// Reports success now, for a page that says it is ready.
    void forceLoadFinished();
    /// A text of the owner's.
    void setPageTag(const QString& tag) { m_pageTag = tag; }
    QString pageTag() const { return m_pageTag; }

signals:
    void sigLoadStart();
    void sigLoadFinished(bool ok);
    void sigWebViewCreated(KxWebViewContainer* container);
    void sigKeyboardEvent(int action, int keyCode, int modifiers);

private:
    void startLoad();
    void onLoaded();
    /// Reports the end of the current load, once.
    void finish(bool ok);

    const QString m_name;
    const int m_timeoutMs;
    PageHost* m_host = nullptr;
    QRect m_browserRect;
    QString m_url;
    bool m_loadReported = false;
    int m_switchDelay = 0;
    QTimer m_switchTimer;
    QString m_pageTag;
};
