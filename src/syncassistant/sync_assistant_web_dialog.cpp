#include "syncassistant/sync_assistant_web_dialog.h"

#include "platform/ui/lite_style.h"
#include "platform/web/container.h"
#include "platform/web/no_base64_js_api.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

namespace narvbox {

namespace {

constexpr int kFrameWidth = 10;
constexpr int kDragStripHeight = 60;

} // namespace

KSyncassistantWebDlg::KSyncassistantWebDlg(QWidget* parent, int width, int height, bool modal, bool closeButton)
    : KxCommonWebDialog(parent, width, height, modal, closeButton, kFrameWidth)
{
    setObjectName("KSyncassistantWebDlg");
}

zoreroz::KxCommonJsApi* KSyncassistantWebDlg::createJsApi()
{
    return new zoreroz::KCommonNoBase64CallJsApi(container());
}

void KSyncassistantWebDlg::onLoadedFinished(bool ok)
{
    // A page from elsewhere says nothing when it is ready: its load is the sign. One that failed leaves the error view,
    // with its way to try again, in sight.
    if (ok)
        showWebWidget();
}

void KSyncassistantWebDlg::resizeEvent(QResizeEvent* event)
{
    KxCommonWebDialog::resizeEvent(event);
    if (!container())
        return;
    if (const QScreen* screen = QGuiApplication::screenAt(QCursor::pos())) {
        const QRect area = screen->geometry();
        move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
    }
    container()->clearDragArea();
    container()->addDragArea(QRect(0, 0, width(), int(KLiteStyle::dpiScaled(kDragStripHeight))));
}

void KSyncassistantWebDlg::closeEvent(QCloseEvent* event)
{
    // What the page plays or shows stops before the window goes.
    if (KxWebViewContainer* web = container())
        web->executeJavaScript("document.body.innerHTML=''");
    KxCommonWebDialog::closeEvent(event);
}

} // namespace narvbox
