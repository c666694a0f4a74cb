/*
 * Opens the platform's web dialog on an address as soon as it is constructed, and reveals the page
 * once it has loaded.
 */
#pragma once

#include "platform/ui/lite_style.h"
#include "platform/web/common_js_api.h"
#include "platform/web/common_web_widget.h"
#include "platform/web/container.h"

/// The least that makes the platform's dialog usable.
class WebDialog : public zoreroz::KxCommonWebDialog
{
public:
    explicit WebDialog(const QString& address, const QVariantMap& parameters = {})
        : KxCommonWebDialog(nullptr, px(640), px(400), false, false, 20)
    {
        init(address, parameters, "test");
        showWindow();
    }

protected:
    zoreroz::KxCommonJsApi* createJsApi() override { return new zoreroz::KxCommonJsApi(container()); }
    void onLoadedFinished(bool ok) override
    {
        // After a failed load, nothing here shows the web widget.
        if (ok)
            showWebWidget();
    }
};
