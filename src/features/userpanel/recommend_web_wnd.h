#pragma once

#include "platform/web/js_object.h"

#include <QDialog>

class PageHost;

/// The recommendation's page, shown in a window of its own with the person's login; the page reports its own usage
/// events through the object "clientAPI". Closing it asks for a fresh recommendation.
class NarvBoxRecommendWebWnd : public QDialog
{
    Q_OBJECT

public:
    explicit NarvBoxRecommendWebWnd(const QString& pageUrl, QWidget* parent = nullptr);

    QString pageUrl() const { return m_pageUrl; }
    PageHost* host() const { return m_host; }
    /// Loads the address that the window was made for; one that is no web address is not loaded.
    void loadPage();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    PageHost* m_host;
    const QString m_pageUrl;
};

/// What the recommendation's page may call.
class NarvBoxRecommendJsApi : public KxWebViewAsynJSObject
{
    Q_OBJECT

public:
    explicit NarvBoxRecommendJsApi(KxWebViewContainer* container);

public slots:
    /// Posts the page's usage event "eventName", with the jump mode when "hasJumpMod" is true.
    void report(KxWebViewJSContext& context);
};
