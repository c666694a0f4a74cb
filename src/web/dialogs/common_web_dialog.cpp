#include "web/dialogs/common_web_dialog.h"

#include "platform/web/container.h"

NarvBoxCommonWebDialog::NarvBoxCommonWebDialog(QWidget* parent, int width, int height, bool modal, bool resizable)
    : KxCommonWebDialog(parent, width, height, modal, resizable, kFrameWidth)
{
}

zoreroz::KxCommonJsApi* NarvBoxCommonWebDialog::createJsApi()
{
    auto* api = new narvboxCommonwebJsApi(container());
    connect(api, &narvboxCommonwebJsApi::webPageInitialed, this, &NarvBoxCommonWebDialog::showWebWidget);
    return api;
}

void narvboxCommonwebJsApi::notifyWebPageInitialed(KxWebViewJSContext&)
{
    emit webPageInitialed();
}
