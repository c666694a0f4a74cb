#pragma once

#include "platform/web/js_object.h"

#include <deque>

namespace zoreroz {

/// The native end of the bridge, and the one object that the web channel publishes. Its public slots and its signals
/// are all that a page can reach; pages/common/bridge.js is the other end.
class PageChannel : public QObject, public KxJSApiEventHandler
{
    Q_OBJECT

public:
    using QObject::QObject;

    void setObject(const QString& name, KxWebViewAsynJSObject* object);
    /// An object that serves only the calls whose page key \a admits accepts.
    void setGuardedObject(const QString& name, KxWebViewAsynJSObject* object,
                          std::function<bool(const QString& pageKey)> admits);
    /// Lets every object set up its handlers.
    void prepareObjects();

    void notifyEvent(const QString& name, const QString& json) override;
    void publish(const KxWebViewJSContext& context);

    /// The page is about to be replaced: events are held for the next one.
    void suspend();
    /// The page has stayed after all.
    void resume();
    /// The page is gone, and its open calls with it.
    void disconnectPage();

public slots:
    void connectPage();
    void call(int pageCallId, const QString& object, const QString& method, const QString& callText,
              const QString& pageKey);

signals:
    void resultReady(int pageCallId, const QString& json);
    void messageReady(const QString& name, const QString& text);

private:
    struct Registration
    {
        QPointer<KxWebViewAsynJSObject> object;
        std::function<bool(const QString&)> admits;
    };

    void serve(const QString& object, const QString& method, const QString& pageKey, KxWebViewJSContext context);

    QHash<QString, Registration> m_objects;
    QHash<quint64, int> m_openCalls;
    std::deque<std::pair<QString, QString>> m_heldMessages;
    bool m_connected = false;
    bool m_suspended = false;
};

} // namespace zoreroz
