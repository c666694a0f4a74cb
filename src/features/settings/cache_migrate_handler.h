#pragma once

#include "web/js/web_view_js_obj_base.h"

#include <QJsonObject>

class NarvboxCacheMigrateJsObj;
class PageCall;

/// The cache migration page's handler "cachemigrate": the person's decision about a move of the cache goes to the
/// service as a dialog event, and the completion view opens the cache's folder or an explanation.
class NarvboxCacheMigrateHandler : public NarvBoxWebViewJsHandler
{
    Q_OBJECT

public:
    /// The dialog events, as the service reads them.
    enum class DlgEvent { Closed = 0, Later = 1, Skip = 2, Start = 3 };

    NarvboxCacheMigrateHandler(QObject* parent, NarvboxCacheMigrateJsObj* object);

    /// Where the explanations lie; empty when no such site is configured.
    static QString explanationUrl(const QString& path);

public slots:
    void pageReady(KxWebViewJSContext& context);
    void getMigrateState(KxWebViewJSContext& context);
    /// Starts the move; the dialog stays, to show its course.
    void startUpdate(KxWebViewJSContext& context);
    void processLater(KxWebViewJSContext& context);
    void skip(KxWebViewJSContext& context);
    void close(KxWebViewJSContext& context);
    void finish(KxWebViewJSContext& context);
    /// Closes and tells the service nothing: the person will decide later.
    void cancelUpdate(KxWebViewJSContext& context);
    void checkDetails(KxWebViewJSContext& context);
    void checkSolution(KxWebViewJSContext& context);
    void navigateToDownloadedPath(KxWebViewJSContext& context);

signals:
    void sigPageReady();
    void sigCancel();
    void sigCallBackToJsRaw(const QString& callback, const QString& json);
    void sigBroadcastEventToCurrentWebview(const QString& name, const QJsonObject& data);

private:
    /// Sends \a event, answers "ok", counts the click and, unless the move starts, closes.
    void decide(KxWebViewJSContext& context, DlgEvent event, const QString& position, const QString& source = {});
    void openExplanation(const QString& path, const QString& source);

    NarvboxCacheMigrateJsObj* const m_object;
};

/// Counts a press on the dialog; nothing without a position.
void postCacheMigrateClick(const QString& position, const QString& source);
