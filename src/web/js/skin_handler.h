#pragma once

#include "platform/web/js_object.h"

/// Answers a page's questions about the current skin, and tells it when the person switches the skin: the handler
/// "common.narvbox.resource" of the pages of the web-view base.
class NarvBoxWebViewSkinHandler : public KxWebViewJSApiHandler
{
    Q_OBJECT

public:
    static inline const QString skinChangeEvent = QStringLiteral("event.skin.change");

    /// With a container, that container's pages are served the "searchimg" pictures.
    NarvBoxWebViewSkinHandler(QObject* parent, KxWebViewContainer* container, KxWebViewAsynJSObject* jsObject);

public slots:
    /// Takes "component", a theme class, and "tags": {kind: [property, ...]}, the kinds being "color", "font",
    /// "linearGradient", "radialGradient", "conicalGradient", "image" and "hint". Answers
    /// {"data": {"component", "tags": {kind: [{property: value}, ...]}}}; a value the skin lacks is {}.
    void getCurSkin(KxWebViewJSContext& context);
    /// Takes "icons": [{"name", "width", "height"}], and answers {"data": {name: {"path"} or {}}}.
    void getSkinIcon(KxWebViewJSContext& context);

    void onSkinChanged();
};
