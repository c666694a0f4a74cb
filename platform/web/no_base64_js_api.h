#pragma once

#include "platform/web/common_js_api.h"

namespace zoreroz {

/// The object of a page that a window shows for any address it is given: it takes its calls as plain data and offers
/// nothing of its own, so a page from anywhere can do no more there than it could in a browser.
class KCommonNoBase64CallJsApi : public KxCommonJsApi
{
    Q_OBJECT

public:
    using KxCommonJsApi::KxCommonJsApi;
};

} // namespace zoreroz
