#pragma once

#include "platform/web/js_object.h"

namespace zoreroz {

/// The base of the JavaScript object of a common web widget, whose page knows it as "clientAPI".
class KxCommonJsApi : public KxWebViewAsynJSObject
{
    Q_OBJECT

public:
    /// Becomes a child of the runner's container.
    explicit KxCommonJsApi(KxWebViewJsApiRunner* runner);

    /// The compact JSON text of a value, for an event.
    static QString formatResult(const QVariant& value);
};

} // namespace zoreroz
