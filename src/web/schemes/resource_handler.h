#pragma once

#include "platform/web/js_object.h"

/// Gives a page the addresses of skin icons and file-type icons, as "rivavezera" pictures. Pages register it as
/// "narvbox.resource".
class NarvboxWebResourceHandler : public KxWebViewJSApiHandler
{
    Q_OBJECT

public:
    /// With a container, that container's pages are served the scheme.
    NarvboxWebResourceHandler(QObject* parent, KxWebViewContainer* container, KxWebViewAsynJSObject* jsObject);

public slots:
    // Both take "icons": [{"name", "width", "height"}], and answer {"data": {name: {"path"} or {}}}.
    void getIcon(KxWebViewJSContext& context);
    /// The names are file suffixes.
    void getFileIcon(KxWebViewJSContext& context);

private:
    void answerIcons(KxWebViewJSContext& context, bool fileIcons);
};
