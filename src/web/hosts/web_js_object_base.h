#pragma once

#include "platform/web/js_object.h"

/// The base of the JavaScript object of a page that a web-widget host loads.
class NarvBoxWebJsObjectBase : public KxWebViewAsynJSObject
{
    Q_OBJECT

public:
    /// \a parent is the page's widget.
    NarvBoxWebJsObjectBase(QObject* parent, KxWebViewJsApiRunner* runner);

    QObject* owner() const { return m_owner; }

    /// Asks the page to refresh itself, as its window is shown again.
    void notifyRefreshOnShow();

signals:
    /// The page asks to close its window.
    void sigClose();
    /// The page says that it is ready, whatever the load reported.
    void sigLoadFinished();

protected:
    /// The page's event for notifyRefreshOnShow(); none when blank.
    virtual QString refreshOnShowEventName() const = 0;

private:
    QObject* const m_owner;
};
