#pragma once

#include "platform/web/page_host.h"

#include <QPointer>
#include <QWidget>

class KxWebViewContainer;
class KxWebViewJSContext;
class NarvBoxWebViewJsObjBase;

/// Hosts one page of the add-on in a native dialog: it makes the page's address from the owner's argument, shows a
/// loading view until the page is there and an error view when it fails, gives the cloud drive the login cookie, and
/// reloads a page whose render process died, three times in the whole process.
///
/// A derived page gives its path and its JavaScript object; the owner calls open() with its argument.
class NarvBoxWebViewBase : public QWidget
{
    Q_OBJECT

public:
    /// The name that the owners give their pages' containers.
    static inline const QString containerName = QStringLiteral("narvboxwebbase");
    /// How many crashed pages the base reloads in the life of the process, whichever page they hit.
    static constexpr int kCrashReloads = 3;

    explicit NarvBoxWebViewBase(QWidget* parent = nullptr);

    /// Builds the page on the first call, then loads the page for \a argument.
    void open(const QString& argument);

    /// Makes the container and the page's object, registered as "clientAPI". Once.
    void createWebView(const QString& objectName);
    bool isInitialised() const { return m_host; }
    /// Runs once, right after createWebView().
    virtual void setupWebView() { }
    /// The name of the setting that holds the page's address, or empty.
    virtual QString pageUrlKey() const = 0;
    /// The page for \a argument: a path below the add-on's local pages, with a query if need be, or an http address.
    virtual QString pagePath(const QString& argument) const = 0;
    QString buildPageUrl(const QString& argument) const;

    /// In 96-dpi pixels. A zero changes nothing.
    virtual void setPageSize(int width, int height);
    /// A URL or a plain path.
    virtual void loadUrl(const QString& address);
    /// Loads the page again, once a render process has died; until then it only arms the next call.
    virtual void reload();
    /// Whether a crashed page waits for its owner's reload().
    bool isReloadPending() const { return m_reloadPending; }

    KxWebViewContainer* container() const;
    NarvBoxWebViewJsObjBase* jsObject() const { return m_jsObject; }
    PageHost* pageHost() const { return m_host; }
    /// The call's arguments; none once the page has no object.
    QVariantMap parseContextArgs(const KxWebViewJSContext& context) const;

signals:
    void loadFinished(bool ok);
    void sigKeyboardEvent(int action, int keyCode, int modifiers);

protected slots:
    virtual void onLoadFinished(bool ok);
    /// The page has drawn itself.
    virtual void onRenderFinshed();
    /// Runs last in createWebView().
    virtual void containerReady() { }

protected:
    /// The page's object, on \a container as parent and runner.
    virtual NarvBoxWebViewJsObjBase* createJsObject(KxWebViewContainer* container) = 0;

private:
    PageHost* m_host = nullptr;
    QPointer<NarvBoxWebViewJsObjBase> m_jsObject;
    bool m_reloadArmed = false;
    bool m_reloadPending = false;
};
