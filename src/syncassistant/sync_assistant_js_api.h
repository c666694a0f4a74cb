#pragma once

#include "platform/web/js_object.h"

#include <QPointer>

class KxWebViewContainer;

namespace narvbox {

class KSyncAssistantMainWinHandler;

/// Carries the page's notice that it has drawn itself, "syncAssist.framework".
class KSyncAssistantFrameworkHandler : public KxWebViewJSApiHandler
{
    Q_OBJECT

public:
    using KxWebViewJSApiHandler::KxWebViewJSApiHandler;

signals:
    void sigRenderFinished();

public slots:
    void notifyRenderFinshed(KxWebViewJSContext& context);
};

/// The compact window's "clientAPI": no page work of its own, only the named handlers that do it, and the signals
/// that pass between them and the window.
class KSyncAssistantJsApi : public KxWebViewAsynJSObject
{
    Q_OBJECT

public:
    /// \a container is the object's parent and what it runs in; \a owner is the compact window.
    KSyncAssistantJsApi(KxWebViewContainer* container, QObject* owner);

    void initHandlers() override;

    /// The window has been shown again.
    void notifyHostShown();
    /// The page has loaded.
    void notifyPageLoaded();

    /// Null until the page's first call or event.
    KSyncAssistantMainWinHandler* mainWinHandler() const { return m_mainWinHandler; }

signals:
    void sigRenderFinished();
    void sigNotifyShowSubDlg(int dialog);
    void sigMsgUnreadCountChanged(quint64 unread, quint64 total);
    void sigMainWinInfoCollect();

private:
    QPointer<QObject> m_owner;
    KSyncAssistantFrameworkHandler* m_frameworkHandler = nullptr;
    KSyncAssistantMainWinHandler* m_mainWinHandler = nullptr;
};

} // namespace narvbox
