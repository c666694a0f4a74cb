#pragma once

#include <QObject>

class KxWebViewContainer;

/// What a widget that shows its page in a NarvboxWebView is told of the page. The web-widget template implements it.
class NarvBoxWebWidgetBaseInvokeHandler
{
public:
    virtual void reload() = 0;
    virtual void onLoginStatusChanged() = 0;
    virtual void onLoadStart() = 0;
    virtual void onLoadFinished(bool ok) = 0;
    /// The page's object says that the page is ready.
    virtual void onLoadFinishedByJsApi() = 0;
    /// The page's object asks to close the window.
    virtual void onCloseByJsApi() = 0;
    virtual void onWebViewCreated(KxWebViewContainer* container) = 0;
    virtual void onKeyboardEvent(int action, int keyCode, int modifiers) = 0;

protected:
    ~NarvBoxWebWidgetBaseInvokeHandler() = default;
};

/// Passes the host's and the page object's signals on to a handler, for a template class that cannot have slots.
class NarvBoxWebWidgetBaseInvokeObj : public QObject
{
    Q_OBJECT

public:
    /// Without \a handler every slot does nothing.
    NarvBoxWebWidgetBaseInvokeObj(QObject* parent, NarvBoxWebWidgetBaseInvokeHandler* handler);

public slots:
    void reload();
    void onLoginStatusChanged();
    void onKeyboardEvent(int action, int keyCode, int modifiers);
    void onLoadStart();
    void onLoadFinished(bool ok);
    void onLoadFinishedByJsApi();
    void onCloseByJsApi();
    void onWebViewCreated(KxWebViewContainer* container);

private:
    NarvBoxWebWidgetBaseInvokeHandler* const m_handler;
};
