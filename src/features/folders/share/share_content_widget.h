#pragma once

#include "platform/ui/widgets/delay_init.h"

class KShareContentJsApi;
class KShareLoadingFrameWidget;
class KxWebViewContainer;
class NarvboxWebView;
class QStackedLayout;

/// The body of the share dialog: the share page, an outline of it while it loads, and a page to try again from when
/// it could not be loaded. The page is loaded when the dialog first shows and after each sign-in; a later showing
/// only asks the page to bring itself up to date.
class KShareContentWidget : public KLiteUiDelayInit<QWidget>
{
    Q_OBJECT

public:
    explicit KShareContentWidget(QWidget* parent);
    ~KShareContentWidget() override;

    /// The address of the share page, on the site of the domain key "razoridov"; empty without that site.
    static QString pageAddress();

    NarvboxWebView* webView() const { return m_webView; }
    KShareContentJsApi* pageObject() const { return m_pageObject; }
    /// What shows now: the web view, the loading outline or the error page.
    QWidget* currentView() const;
    /// Null until a load has failed.
    QWidget* errorPage() const { return m_errorPage; }

public slots:
    void reload();
    void onUserLoginStatusChange(bool loggedIn);
    void onLoadStart();
    void onLoadFinished(bool ok);
    void onWebViewCreated(KxWebViewContainer* container);

protected:
    void showEvent(QShowEvent* event) override;
    void delayInit() override;

private:
    QWidget* createErrorPage();

    NarvboxWebView* m_webView = nullptr;
    KShareLoadingFrameWidget* m_loadingFrame = nullptr;
    QWidget* m_errorPage = nullptr;
    QStackedLayout* m_stack = nullptr;
    QString m_pageAddress;
    /// A load has begun since the last sign-in.
    bool m_pageRequested = false;
    KShareContentJsApi* m_pageObject = nullptr;
};
