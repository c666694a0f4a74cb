/*
 * Answers the calls that a page makes on its script objects: a slot reads its arguments from the
 * call's context and writes its results back into it. Window and clipboard calls are done when
 * their slot returns. pick() and query() instead turn off the default publishing, keep a copy of
 * the context, and publish from a callback once the dialog or the service has answered. The
 * dimming has no field: its state is a child of the window named "pageDimmer", which dimWindow()
 * makes and undim() finds and deletes.
 */
#include "platform/web/platform_calls.h"

#include "platform/cloud/cloud_svr_proxy.h"
#include "platform/runtime/json_helper.h"
#include "platform/ui/file_dialog_look.h"
#include "platform/ui/palette.h"
#include "platform/web/container.h"
#include "schema/results_types.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QWindow>

#include <json/reader.h>

namespace zoreroz {

PlatformCalls::PlatformCalls(KxWebViewContainer* container)
    : KxWebViewAsynJSObject(container, container)
{
    // A page that loads again, or whose renderer ended, has no dialog open any more.
    connect(container, &KxWebViewContainer::loadFinished, this, &PlatformCalls::undim);
    connect(container, &KxWebViewContainer::renderProcAbnormalTerminate, this, &PlatformCalls::undim);
}

void PlatformCalls::undim()
{
    if (QWidget* view = container()->getWebView())
        delete view->window()->findChild<QWidget*>("pageDimmer", Qt::FindDirectChildrenOnly);
}

void PlatformCalls::user(KxWebViewJSContext& context)
{
    const KCloudSvrProxy* service = KCloudSvrProxy::current();
    const KDrelIpcLoginCache login = service ? service->loginInfo() : KDrelIpcLoginCache();
    context.result() = JsonHelper::variantMapToJsonValue({
        {"signedIn", login.loggedIn},
        {"userId", login.userId},
        {"userName", login.userName},
        {"isCompanyAccount", login.companyAccount},
        {"localRoot", login.localRoot},
    });
}

void PlatformCalls::pickFiles(KxWebViewJSContext& context)
{
    pick(context, context.getValue("multiple").toBool() ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
}

void PlatformCalls::pickFolder(KxWebViewJSContext& context)
{
    pick(context, QFileDialog::Directory);
}

void PlatformCalls::closeWindow(KxWebViewJSContext&)
{
    window()->close();
}

void PlatformCalls::minimizeWindow(KxWebViewJSContext&)
{
    window()->showMinimized();
}

void PlatformCalls::maximizeWindow(KxWebViewJSContext& context)
{
    // The page is told the state asked for here, not one read back after the change.
    const bool maximize = !window()->isMaximized();
    maximize ? window()->showMaximized() : window()->showNormal();
    context.result()["maximized"] = maximize;
}

void PlatformCalls::dragWindow(KxWebViewJSContext&)
{
    // Only sets a flag in the view: the move starts once the mouse has travelled far enough from
    // the press, and a new press sets the flag anew.
    container()->getWebView()->moveWindowWithMouse();
}

void PlatformCalls::copyText(KxWebViewJSContext& context)
{
    QGuiApplication::clipboard()->setText(context.getValue("text").toString(), QClipboard::Clipboard);
}

void PlatformCalls::dimWindow(KxWebViewJSContext& context)
{
    // The page's dialog dims the page by this much of the shadow colour.
    constexpr double kDimming = 0.28;
    QWidget* frame = window();
    // Goes first, also when dimming again: the old dimmer is a visible child of the window and
    // would otherwise be counted among the parts below.
    undim();
    const QWidget* page = container()->getWebView();
    // The window's own widgets beside the page and beside what holds it, such as a header; not its shadow.
    QRegion around;
    // Climbs from the page to the window and gathers the siblings at each level. With a header of
    // 1000 by 40 above a page of 1000 by 660, the region is the header's rectangle alone.
    for (const QWidget* holder = page; holder && holder != frame; holder = holder->parentWidget()) {
        const QWidget* parent = holder->parentWidget();
        for (const QWidget* part : parent->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (part != holder && part->isVisible() && !part->isWindow() && !part->inherits("KLiteShadowBorder"))
                around += QRect(part->mapTo(frame, QPoint(0, 0)), part->size());
        }
    }
    // A sibling may overlap the page, which is dimmed already and must keep its clicks.
    around -= QRect(page->mapTo(frame, QPoint(0, 0)), page->size());
    // Qt takes an empty region for no mask at all, so with nothing around the page the dimmer
    // would cover the page too.
    if (!context.getValue("dimmed").toBool() || around.isEmpty())
        return;
    auto* dimmer = new QWidget(frame);
    dimmer->setObjectName("pageDimmer");
    dimmer->setAttribute(Qt::WA_StyledBackground);
    QColor shade = zoreroz::paletteColor("shadow");
    shade.setAlphaF(kDimming);
    // HexArgb keeps the alpha in the colour's name: 0.28 of 255 is 71, so the name begins with
    // #47.
    dimmer->setStyleSheet(QStringLiteral("background: %1").arg(shade.name(QColor::HexArgb)));
    dimmer->setGeometry(frame->rect());
    dimmer->setMask(around);
    dimmer->show();
    dimmer->raise();
}

void PlatformCalls::listFolder(KxWebViewJSContext& context)
{
    query(context, "listFolder", {"groupId", "folderId", "count", "after"});
}

void PlatformCalls::listVersions(KxWebViewJSContext& context)
{
    query(context, "listVersions", {"groupId", "fileId", "offset", "count"});
}

QWidget* PlatformCalls::window() const
{
    return container()->getWebView()->window();
}

void PlatformCalls::pick(KxWebViewJSContext& context, QFileDialog::FileMode mode)
{
    auto* dialog = new QFileDialog(window());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(mode);
    dialog->setOption(QFileDialog::ShowDirsOnly, mode == QFileDialog::Directory);
    zoreroz::prepareFileDialog(*dialog, context.getValue("title").toString(), context.getValue("confirm").toString(),
                               context.getValue("folder").toString());

    context.setDefaultPublishResult(false);
    // The dialog's deletion on close is deferred to the event loop, so its files can still be read
    // here. A cancelled dialog answers with an empty list, not an error.
    connect(dialog, &QDialog::finished, this, [this, dialog, context](int outcome) mutable {
        const bool chosen = outcome == QDialog::Accepted;
        if (chosen)
            zoreroz::rememberFileDialogFolder(*dialog);
        context.result()["paths"] = JsonHelper::variantToJsonValue(chosen ? dialog->selectedFiles() : QStringList());
        publishResult(context);
    });
    dialog->open();
}

void PlatformCalls::query(KxWebViewJSContext& context, const char* method, const QStringList& keys)
{
    KCloudSvrProxy* service = KCloudSvrProxy::current();
    if (!service) {
        context.setError("ipc call error");
        return;
    }
    cloud::TextMap entries;
    for (const QString& key : keys)
        entries.insert(key, context.getValue(key).toString());
    narv::drel::DrelIpcArg argument;
    argument.method = method;
    argument.argMap = cloud::toStd(entries);

    context.setDefaultPublishResult(false);
    const auto answer = [this, call = context](bool ok, const QString&, const DrelIpcResult& reply) {
        KxWebViewJSContext context = call;
        const std::string data = cloud::entry(reply.resultMap, "data").toStdString();
        // The reply's data is JSON text, parsed straight into the result. The parse comes last, so
        // it runs only for a good reply, and text that does not parse is answered as a failed
        // call.
        if (!ok || reply.state != ResultState::Ok || !Json::Reader().parse(data, context.result()["data"])) {
            context.setError("ipc call error");
            context.result()["ipcerrorcode"] = reply.state;
            context.result()["message"] = reply.message;
        }
        publishResult(context);
    };
    service->asynCallEx("drelIpcCall", argument, {this, answer});
}

PageKeys::PageKeys(KxWebViewContainer* container)
    : KxWebViewAsynJSObject(container, container)
{
}

void PageKeys::passEscape(KxWebViewJSContext&)
{
    // To the view, which takes no key itself: the key goes on to its parents, up to the window.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // sendEvent() delivers before it returns, so the event may live on the stack. The view filters
    // the events of the engine's view, not its own, so this press raises no keyBoardEvent().
    QCoreApplication::sendEvent(container()->getWebView(), &press);
}

} // namespace zoreroz
