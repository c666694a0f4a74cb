#pragma once

#include "platform/web/js_context.h"

#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QPointer>

class KxWebViewAsynJSObject;
class KxWebViewContainer;

/// What a JavaScript object runs in.
class KxWebViewJsApiRunner
{
public:
    virtual KxWebViewContainer* webViewContainer() = 0;

protected:
    ~KxWebViewJsApiRunner() = default;
};

/// Delivers named events to a page.
class KxJSApiEventHandler
{
public:
    /// Held until the page listens. An event without a name is dropped.
    virtual void notifyEvent(const QString& name, const QString& json) = 0;

protected:
    ~KxJSApiEventHandler() = default;
};

/// An object that a page can call: exactly its slots of the form `void name(KxWebViewJSContext&)`.
class KxWebViewJSApiHandler : public QObject
{
    Q_OBJECT

public:
    KxWebViewJSApiHandler(QObject* parent, KxWebViewAsynJSObject* jsObject);

    /// Runs once, when a page exists and before its first call. An override registers its handlers, then calls this.
    virtual void initHandlers();
    /// True once initHandlers() of this class has run.
    bool isHandlersValid() const { return m_handlersValid; }

    /// The page reaches the handler's slots as "<name>.<slot>". The handler stays its parent's.
    void setHandler(const QString& name, KxWebViewJSApiHandler* handler);
    KxWebViewJSApiHandler* findHandler(const QString& name) const;

    KxWebViewAsynJSObject* jsObject() const;
    KxWebViewContainer* container() const;

    /// Raises a page event through the JavaScript object's event handler, if there is one.
    void raiseEvent(const QString& name, const QString& json = {}) const;
    /// The same with the event's data as an object, which the page receives as its JSON text.
    void raiseEvent(const QString& name, const QJsonObject& data) const;

    static QVariantMap parseContextArgs(const KxWebViewJSContext& context) { return context.arguments(); }

private:
    friend class KxWebViewAsynJSObject;

    void prepareHandlers();
    bool invokeSlot(const QString& name, KxWebViewJSContext& context);

    QPointer<KxWebViewAsynJSObject> m_jsObject;
    QHash<QString, QPointer<KxWebViewJSApiHandler>> m_handlers;
    bool m_handlersPrepared = false;
    bool m_handlersValid = false;
};

/// The object that is registered with a container under a name: it serves the page's calls, itself or through its
/// named handlers, and sends the page late answers and events.
class KxWebViewAsynJSObject : public KxWebViewJSApiHandler
{
    Q_OBJECT

public:
    KxWebViewAsynJSObject(QObject* parent, KxWebViewJsApiRunner* runner);

    KxWebViewContainer* webViewContainer() const;
    /// Null without a container.
    KxJSApiEventHandler* eventHandler() const;

    /// Gives \a text to the page function \a name: a call's "callback" name, or one that the page listens for.
    void callbackToJS(const QString& name, const QString& text);
    /// The same; texts travel as data, so none needs encoding.
    void callbackToJSRaw(const QString& name, const QString& text) { callbackToJS(name, text); }

    /// Sends the context's result as the answer of its call, unless that has been answered.
    void publishResult(const KxWebViewJSContext& context);

    /// Runs initHandlers() unless that has happened.
    void prepareForPage() { prepareHandlers(); }
    /// Runs the slot that \a method names; false when there is none. The slot may delete this object. An object that
    /// serves a family of names of its own, by a prefix, overrides it and passes the others on.
    virtual bool handleMethod(const QString& method, KxWebViewJSContext& context);

private:
    QPointer<KxWebViewContainer> m_container;
};
