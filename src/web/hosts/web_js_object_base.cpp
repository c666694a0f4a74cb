#include "web/hosts/web_js_object_base.h"

NarvBoxWebJsObjectBase::NarvBoxWebJsObjectBase(QObject* parent, KxWebViewJsApiRunner* runner)
    : KxWebViewAsynJSObject(parent, runner)
    , m_owner(parent)
{
}

void NarvBoxWebJsObjectBase::notifyRefreshOnShow()
{
    const QString name = refreshOnShowEventName();
    if (!name.trimmed().isEmpty())
        raiseEvent(name);
}
