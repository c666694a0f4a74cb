#pragma once

#include "platform/web/js_object.h"

/// What the notes page calls, as "narvbox_notefile.<slot>" on the object of the same name.
class KNarvBoxNoteFileWebViewApiHandler : public KxWebViewJSApiHandler
{
    Q_OBJECT

public:
    using KxWebViewJSApiHandler::KxWebViewJSApiHandler;

    /// The page function that refreshes the page's data; empty until the page names one.
    QString callbackName() const { return m_callbackName; }

public slots:
    /// Takes the page's "callbackName".
    void setReloadDataCallback(KxWebViewJSContext& context);
    /// The page reloads its data by itself: {"result": {"autoReload": true}, "callstatus": "ok"}.
    void getNARVClientConfig(KxWebViewJSContext& context);

private:
    QString m_callbackName;
};

/// The notes page's object, registered as "narvbox_notefile", with the one handler of that name.
class KNarvBoxNoteFileWebViewBridge : public KxWebViewAsynJSObject
{
    Q_OBJECT

public:
    KNarvBoxNoteFileWebViewBridge(QObject* parent, KxWebViewJsApiRunner* runner);

    void initHandlers() override;
    /// Asks the page to refresh its data, when it has named a function for that.
    void refreshPageData();

private:
    QPointer<KNarvBoxNoteFileWebViewApiHandler> m_handler;
};
