/*
 * Turns a value into JSON text by storing it as the result of a temporary call context, whose
 * writer leaves out the final line feed.
 */
#include "platform/web/common_js_api.h"

#include "platform/runtime/json_helper.h"
#include "platform/web/container.h"

namespace zoreroz {

KxCommonJsApi::KxCommonJsApi(KxWebViewJsApiRunner* runner)
    : KxWebViewAsynJSObject(runner ? runner->webViewContainer() : nullptr, runner)
{
}

QString KxCommonJsApi::formatResult(const QVariant& value)
{
    KxWebViewJSContext context;
    context.result() = JsonHelper::variantToJsonValue(value);
    return context.resultText();
}

} // namespace zoreroz
