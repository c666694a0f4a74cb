#pragma once

#include "platform/web/js_object.h"

#include <QPointer>

class NarvBoxWebViewBase;

/// The base of the JavaScript object of a page of the web-view base. It gives the page the handlers
/// "common.narvbox" and "common.narvbox.resource", the latter answering questions about the skin.
class NarvBoxWebViewJsObjBase : public KxWebViewAsynJSObject
{
    Q_OBJECT

public:
    /// The container is parent and runner.
    explicit NarvBoxWebViewJsObjBase(KxWebViewContainer* container);
    NarvBoxWebViewJsObjBase(QObject* parent, KxWebViewJsApiRunner* runner);

    void setWebView(NarvBoxWebViewBase* webView);
    /// Null until setWebView(), and once the page is gone.
    NarvBoxWebViewBase* webView() const;

    /// A derived object registers its own handlers, unless isHandlersValid(), and then calls this.
    void initHandlers() override;

signals:
    /// The page asks to close its dialog.
    void sigCloseDlg();
    /// The page has drawn itself and may be shown.
    void sigRenderFinished();

private:
    QPointer<NarvBoxWebViewBase> m_webView;
};

/// The base of a page's own named handlers, such as "folderselector".
class NarvBoxWebViewJsHandler : public KxWebViewJSApiHandler
{
    Q_OBJECT

public:
    using KxWebViewJSApiHandler::KxWebViewJSApiHandler;
};
