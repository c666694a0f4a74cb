#pragma once

#include "web/hosts/web_view_base.h"
#include "web/js/web_view_js_obj_base.h"

#include <functional>

class NarvboxCacheLocatorHandler;

/// The page of a cache dialog: a local page whose top strip moves the frameless window, with its object.
class NarvboxCachePageView : public NarvBoxWebViewBase
{
    Q_OBJECT

public:
    using ObjectMaker = std::function<NarvBoxWebViewJsObjBase*(KxWebViewContainer*)>;

    /// \a path lies below the add-on's local pages; \a urlKey names the setting of a remote address.
    NarvboxCachePageView(QWidget* parent, QString path, QString urlKey, ObjectMaker makeObject);

    QString pageUrlKey() const override { return m_urlKey; }
    QString pagePath(const QString&) const override { return m_path; }

protected:
    NarvBoxWebViewJsObjBase* createJsObject(KxWebViewContainer* container) override { return m_makeObject(container); }
    void containerReady() override;

private:
    const QString m_path;
    const QString m_urlKey;
    const ObjectMaker m_makeObject;
};

/// The cache locator's page.
class NarvboxCacheLocatorWebView : public NarvboxCachePageView
{
    Q_OBJECT

public:
    explicit NarvboxCacheLocatorWebView(QWidget* parent);
};

/// The cache locator page's "clientAPI": it serves the handler "cachelocator" and turns the page's wishes into the
/// dialog's.
class NarvboxCacheLocatorJsObj : public NarvBoxWebViewJsObjBase
{
    Q_OBJECT

public:
    explicit NarvboxCacheLocatorJsObj(KxWebViewContainer* container);

    void initHandlers() override;
    NarvboxCacheLocatorHandler* handler() const { return m_handler; }

public slots:
    /// The page asks to close its window.
    void close(KxWebViewJSContext& context);
    void onHandlerCancel();
    void onCallBackToJsRaw(const QString& callback, const QString& json);
    void onBroadcastEventToCurrentWebview(const QString& name, const QJsonObject& data = {});

signals:
    void sigPageReady();

private:
    NarvboxCacheLocatorHandler* m_handler = nullptr;
};
