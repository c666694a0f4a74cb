// What pages call: any slot of every page object, with any call text. Each call must be answered, however wrong or
// missing its arguments are, and nothing may crash. The service is a scripted one that fails whatever it is asked,
// and the desktop and the launcher are stand-ins, so that no input opens or starts anything.
//
// The input's first byte picks the object, the second the slot, and the rest is the text of the call.

#include "cloudclient/cloud_file_proxy.h"
#include "cloudclient/drel_util.h"
#include "features/folders/share/share_content_js_api.h"
#include "features/folders/sync_folder_detail_js_api.h"
#include "features/folders/sync_folder_js_api.h"
#include "features/home/mine_widget_js_api.h"
#include "features/home/notes/note_file_bridge.h"
#include "features/messages/message_channel_js_api.h"
#include "features/radar/file_radar_js_obj.h"
#include "features/transfer/file_transfer_widget.h"
#include "features/transfer/selector/js_object.h"
#include "features/transfer/transfer_js_api.h"
#include "fuzz/fuzz.h"
#include "platform/web/browser.h"
#include "platform/web/common_js_api.h"
#include "platform/web/container.h"
#include "platform/web/page_channel.h"
#include "platform/web/platform_calls.h"
#include "support/core/test_core.h"
#include "support/desktop/fake_desktop.h"
#include "support/scripted/scripted_service.h"
#include "uikit/skin/narvbox_skin.h"
#include "web/js/web_view_js_obj_base.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QMetaMethod>
#include <QWidget>

namespace {

/// How long the answer of a call may take: the service fails at once, so this only allows for a busy machine.
constexpr int kAnswerPatienceMs = 10000;

/// The handlers that objects give their pages, by the names that the pages call them by.
const QStringList kHandlerNames = {"common.narvbox", "common.narvbox.resource", "narvbox.resource", "folderselector",
                                   "narvbox_notefile"};

struct Page
{
    KxWebViewContainer* container;
    QStringList methods;
};

/// The slots that a page reaches on \a handler, as "<prefix><name>".
void addSlots(QStringList& methods, const KxWebViewJSApiHandler* handler, const QString& prefix)
{
    const QMetaObject* meta = handler->metaObject();
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() == QMetaMethod::Slot && method.parameterCount() == 1
            && method.parameterTypes().first() == "KxWebViewJSContext&")
            methods << prefix + QString::fromLatin1(method.name());
    }
}

class Pages
{
public:
    Pages()
    {
        NarvBoxSkin::instance()->initSkin();
        PyraLiteUi::KDrelUtil::instance()->init();
        KCloudFileProxy::instance()->init();
        fuzz::check(m_core.waitUntilConnected(), "the core connects to the scripted service");

        add("share", [this](KxWebViewContainer* c) { return new KShareContentJsApi(&m_window, c); });
        add("syncfolder", [](KxWebViewContainer* c) { return new SyncFolderJsApi(c, nullptr); });
        add("syncfolderdetail", [](KxWebViewContainer* c) { return new SyncFolderDetailJsApi(nullptr, c); });
        add("home", [](KxWebViewContainer* c) { return new KNewMineWidgetJsApi(c); });
        add("notes", [](KxWebViewContainer* c) { return new KNarvBoxNoteFileWebViewBridge(c, c); });
        add("transfer", [this](KxWebViewContainer* c) {
            auto* api = new KFileTransferWebviewJsApi(c);
            api->setWidget(new FileTransferWidget(&m_window));
            return api;
        });
        add("selector", [](KxWebViewContainer* c) { return new NarvboxFolderSelectorJsObj(c); });
        add("messages", [](KxWebViewContainer* c) { return new KMessageChannelWebviewJsApi(c); });
        add("radar", [](KxWebViewContainer* c) { return new FileradarJsObj20(c); });
        add("common", [](KxWebViewContainer* c) { return new zoreroz::KxCommonJsApi(c); });
        add("platform", [](KxWebViewContainer* c) { return new zoreroz::PlatformCalls(c); });
        add("base", [](KxWebViewContainer* c) { return new NarvBoxWebViewJsObjBase(c); });

        // A slot may show a modal window, which nobody here would close.
        auto* closer = new QTimer(&m_window);
        QObject::connect(closer, &QTimer::timeout, [] {
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
        closer->start(20);
    }

    void call(std::uint8_t page, std::uint8_t method, const QString& text)
    {
        const Page& target = m_pages[page % m_pages.size()];
        if (target.methods.isEmpty())
            return;
        const QString name = target.methods[method % target.methods.size()];
        zoreroz::PageChannel* channel = target.container->channel();
        const int id = ++m_lastId;
        bool answered = false;
        const auto connection = QObject::connect(channel, &zoreroz::PageChannel::resultReady,
                                                 [&](int callId, auto) { answered = answered || callId == id; });
        // With the key of the shipped pages, which the objects ask of every call before they read it.
        channel->call(id, "clientAPI", name, text, zoreroz::localPageKey());
        const QDeadlineTimer deadline(kAnswerPatienceMs);
        while (!answered && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QObject::disconnect(connection);
        fuzz::check(answered, "every page call is answered", name + ' ' + text);
    }

private:
    template <typename Make>
    void add(const QString& name, Make make)
    {
        auto* container = new KxWebViewContainer(&m_window, 0, name);
        KxWebViewAsynJSObject* object = make(container);
        container->setJavaScriptObject("clientAPI", object);
        container->channel()->connectPage();
        object->prepareForPage();
        Page page{container, {}};
        addSlots(page.methods, object, {});
        for (const QString& handlerName : kHandlerNames) {
            if (const KxWebViewJSApiHandler* handler = object->findHandler(handlerName))
                addSlots(page.methods, handler, handlerName + '.');
        }
        m_pages << page;
    }

    test::FakeDesktop m_desktop;
    test::FakeLauncher m_launcher;
    test::ScriptedService m_service;
    test::TestCore m_core;
    QWidget m_window;
    QList<Page> m_pages;
    int m_lastId = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::setUp(fuzz::Application::Widgets);
    static Pages* pages = new Pages;
    if (size < 2)
        return 0;
    pages->call(data[0], data[1], fuzz::text(data + 2, size - 2));
    return 0;
}
