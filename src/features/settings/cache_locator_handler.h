#pragma once

#include "web/js/web_view_js_obj_base.h"

#include <QJsonObject>

/// The cache locator page's handler "cachelocator": where the cloud drive lies, and the ways out of the guide, which
/// are switching the cache's place, syncing a local folder, opening the cloud drive, or later.
class NarvboxCacheLocatorHandler : public NarvBoxWebViewJsHandler
{
    Q_OBJECT

public:
    using NarvBoxWebViewJsHandler::NarvBoxWebViewJsHandler;

    /// The command that adds a sync folder when the page names none.
    static const QStringList kDefaultAddSyncFolderCommand;
    /// The launcher's arguments for the page's "args": only the command that adds a sync folder, with at most the
    /// caller's name after it. Empty for anything else.
    static QStringList addSyncFolderArguments(const QString& args);

public slots:
    void pageReady(KxWebViewJSContext& context);
    void getCurrentSyncPath(KxWebViewJSContext& context);
    /// Opens the launcher's link that lets the person choose a new place for the cache.
    void switchCachePath(KxWebViewJSContext& context);
    void addLocalSyncFolder(KxWebViewJSContext& context);
    void browseNarvDisk(KxWebViewJSContext& context);
    void cancel(KxWebViewJSContext& context);
    void setLater(KxWebViewJSContext& context);

signals:
    void sigPageReady();
    void sigCancel();
    void sigCallBackToJsRaw(const QString& callback, const QString& json);
    void sigBroadcastEventToCurrentWebview(const QString& name, const QJsonObject& data);
};
