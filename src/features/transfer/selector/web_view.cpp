#include "features/transfer/selector/web_view.h"

#include "features/transfer/selector/js_object.h"
#include "platform/ui/lite_style.h"
#include "platform/web/container.h"

namespace {

constexpr int kDragStripHeight = 20;

} // namespace

QString NarvboxFolderSelectorWebView::pagePath(const QString&) const
{
    return QStringLiteral("mui/default/html/folderselector/dist/index.html");
}

NarvboxFolderSelectorJsObj* NarvboxFolderSelectorWebView::jsObject() const
{
    return qobject_cast<NarvboxFolderSelectorJsObj*>(NarvBoxWebViewBase::jsObject());
}

void NarvboxFolderSelectorWebView::onOperationChanged()
{
    if (NarvboxFolderSelectorJsObj* object = jsObject())
        object->onOperationChanged();
}

NarvBoxWebViewJsObjBase* NarvboxFolderSelectorWebView::createJsObject(KxWebViewContainer* container)
{
    return new NarvboxFolderSelectorJsObj(container);
}

void NarvboxFolderSelectorWebView::containerReady()
{
    KxWebViewContainer* view = container();
    view->clearDragArea();
    view->addDragArea(QRect(0, 0, QWIDGETSIZE_MAX, px(kDragStripHeight)));
}
