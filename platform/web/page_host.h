#pragma once

#include <QTimer>

#include <chrono>
#include <functional>

class KxWebViewAsynJSObject;
class KxWebViewContainer;
class QStackedLayout;
class QWidget;

/// How one host treats its page.
struct PagePolicy
{
    enum class Reveal {
        WhenLoaded,
        /// The page reports that it is ready, and the owner then calls PageHost::showPage().
        WhenPageIsReady,
    };

    Reveal reveal = Reveal::WhenLoaded;
    /// From the start of a load until the page is revealed.
    std::chrono::milliseconds timeout{30000};
    /// A remote load that ends outside the address asked for, as on a sign-in page, does not count as loaded.
    bool ownAddressOnly = false;

    /// How often in its life the host loads the page again by itself after a crash.
    int crashReloads = 4;
    /// The reloads spent, where several hosts draw on one allowance.
    int* sharedCrashCount = nullptr;

    /// The domain keys whose sites get the login cookie, ahead of the first request and at each change of login.
    QStringList cookieDomains;

    // Each is called once, when its view is first needed. Left empty, it gives the platform's view; returning null,
    // none. A view's "retry" button is connected to PageHost::reload().
    std::function<QWidget*()> loadingView;
    std::function<QWidget*()> errorView;
    /// Gives the platform's error view a close button, for a window whose title bar is part of the page.
    bool errorViewClosesWindow = false;

    /// Replaces loading the same address again, after a crash, for a retry or once a released page is wanted again
    /// (PageHost::isReleased() tells that last one apart while it runs).
    std::function<void()> reload;
};

/// Shows a page in a widget: a loading view until the page is there, an error view when it fails or takes too long,
/// and the page again after a crash.
class PageHost : public QObject
{
    Q_OBJECT

public:
    enum class State { Idle, Loading, Shown, Failed };

    /// Becomes a child of \a owner and gives it its layout. No browser starts before load().
    PageHost(QWidget* owner, const QString& name, PagePolicy policy = {});

    KxWebViewContainer* container() const { return m_container; }
    /// Registers the page's object as "clientAPI".
    void setClientApi(KxWebViewAsynJSObject* object);

    State state() const { return m_state; }
    /// Whether the page is neither there nor on its way.
    bool needsLoad() const { return m_state == State::Idle || m_state == State::Failed; }
    QWidget* currentView() const;

    /// A URL or a plain path.
    void load(const QString& address);
    void reload();

    /// Starts a load whose address is not known yet: the loading view shows and the time-out runs.
    void showLoading();
    void showPage();
    void showError();
    /// Shows a view of the owner's, such as an invitation to sign in. The host is idle until it is told otherwise.
    void showView(QWidget* view);
    /// Lets the page go, for an owner that is out of sight, and gives its memory back; a page still on its way is not
    /// made, nor one whose address the owner gives while it stays out of sight. The next time the owner shows, the page
    /// loads again, unless the owner loads it itself as it shows. Nothing happens while the host is idle.
    void release();
    /// Whether the page has been let go and not loaded since.
    bool isReleased() const { return m_released; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void loadStarted();
    /// The document has loaded, whether or not it is revealed by that.
    void loaded();
    // Each when the state becomes so.
    void shown();
    void failed();
    /// The page crashed once more than the policy allows. The error view follows.
    void gaveUp();

private:
    struct LazyView
    {
        std::function<QWidget*()> create;
        QWidget* widget = nullptr;
    };

    /// Lets the page go and shows what the owner's first frame shows when it comes back.
    void letGo();
    bool ownerIsVisible() const;
    void onLoadFinishedWithCode(const QUrl& url, int code);
    void onWebViewAbnormalTerminate();
    void updateLoginCookie();
    void show(LazyView& view);
    void raise(QWidget* view);
    /// Gives the page, out of sight beneath \a view, the place that it would take.
    void placePageBeneath(const QWidget* view);

    const PagePolicy m_policy;
    KxWebViewContainer* const m_container;
    QStackedLayout* const m_stack;
    LazyView m_loadingView;
    LazyView m_errorView;
    QTimer m_timeout;
    State m_state = State::Idle;
    int m_crashCount = 0;
    bool m_released = false;
    /// Released while the owner was still asking for the page's address.
    bool m_releaseOnLoad = false;
};
