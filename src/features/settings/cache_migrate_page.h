#pragma once

#include "features/settings/cache_locator_page.h"
#include "web/js/web_view_js_obj_base.h"

#include <QJsonObject>

class NarvboxCacheMigrateHandler;

/// How a move of the cache stands, as the service pushes it.
struct CacheMoveProgress
{
    /// As "cloudCacheMigrateState" tells it; None before the service has said anything.
    enum class State { None = -1, Moving = 0, Done = 1, Failed = 2 };

    State state = State::None;
    qint64 copiedBytes = 0;
    qint64 totalBytes = 0;
    /// Why a move failed, in the person's words.
    QString failure;

    bool operator==(const CacheMoveProgress&) const = default;
};

/// The page of the move of the cache.
class NarvboxCacheMigrateWebView : public NarvboxCachePageView
{
    Q_OBJECT

public:
    explicit NarvboxCacheMigrateWebView(QWidget* parent);
};

/// The cache migration page's "clientAPI": it serves the handler "cachemigrate", keeps what the command line and the
/// service said of the move, and tells the page each change of it.
class NarvboxCacheMigrateJsObj : public NarvBoxWebViewJsObjBase
{
    Q_OBJECT

public:
    static inline const QString kStateEvent = QStringLiteral("event.cachemigrate.statechanged");

    explicit NarvboxCacheMigrateJsObj(KxWebViewContainer* container);

    void initHandlers() override;

    bool migrateFinished() const { return m_migrateFinished; }
    void setMigrateFinished(bool finished);
    QString source() const { return m_source; }
    void setSource(const QString& source) { m_source = source; }
    QString reason() const { return m_reason; }
    void setReason(const QString& reason) { m_reason = reason; }
    CacheMoveProgress progress() const { return m_progress; }
    void setProgress(const CacheMoveProgress& progress);

    /// What the page is told: "migrateFinished", and the course of a move that is under way or has failed.
    QJsonObject stateObject() const;

public slots:
    /// The page asks to close its window.
    void close(KxWebViewJSContext& context);
    void onHandlerCancel();
    void onCallBackToJsRaw(const QString& callback, const QString& json);
    void onBroadcastEventToCurrentWebview(const QString& name, const QJsonObject& data = {});

signals:
    void sigPageReady();

private:
    void tellPage();

    NarvboxCacheMigrateHandler* m_handler = nullptr;
    bool m_migrateFinished = false;
    QString m_source;
    QString m_reason;
    CacheMoveProgress m_progress;
};
