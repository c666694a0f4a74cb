#pragma once

#include "platform/web/common_js_api.h"
#include "platform/web/common_web_widget.h"

/// A free-standing window for a remote page, such as a recommendation. It waits with its loading view until the page
/// says that it is ready, and shows the error view, which cannot fail itself, when the page does not load.
class NarvBoxCommonWebDialog : public zoreroz::KxCommonWebDialog
{
    Q_OBJECT

public:
    /// The shadow's width, in 96-dpi pixels.
    static constexpr int kFrameWidth = 20;

    /// The size is in pixels of the screen.
    NarvBoxCommonWebDialog(QWidget* parent, int width, int height, bool modal, bool resizable);

protected:
    zoreroz::KxCommonJsApi* createJsApi() override;
};

/// The object of the page of a common web dialog, which says when the page is ready.
class narvboxCommonwebJsApi : public zoreroz::KxCommonJsApi
{
    Q_OBJECT

public:
    using KxCommonJsApi::KxCommonJsApi;

signals:
    void webPageInitialed();

public slots:
    void notifyWebPageInitialed(KxWebViewJSContext& context);
};
