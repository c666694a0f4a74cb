#include "features/home/notes/note_file_bridge.h"

#include "web/calls/answers.h"

namespace {

const QString kHandlerName = QStringLiteral("narvbox_notefile");

} // namespace

void KNarvBoxNoteFileWebViewApiHandler::setReloadDataCallback(KxWebViewJSContext& context)
{
    const QVariant name = parseContextArgs(context).value("callbackName");
    if (name.canConvert<QString>())
        m_callbackName = name.toString();
}

void KNarvBoxNoteFileWebViewApiHandler::getNARVClientConfig(KxWebViewJSContext& context)
{
    Json::Value config(Json::objectValue);
    config["autoReload"] = true;
    context.result()["result"] = config;
    context.result()["callstatus"] = "ok";
}

KNarvBoxNoteFileWebViewBridge::KNarvBoxNoteFileWebViewBridge(QObject* parent, KxWebViewJsApiRunner* runner)
    : KxWebViewAsynJSObject(parent, runner)
    , m_handler(new KNarvBoxNoteFileWebViewApiHandler(this, this))
{
}

void KNarvBoxNoteFileWebViewBridge::initHandlers()
{
    if (!isHandlersValid() && m_handler)
        setHandler(kHandlerName, m_handler);
    KxWebViewAsynJSObject::initHandlers();
}

void KNarvBoxNoteFileWebViewBridge::refreshPageData()
{
    if (!m_handler || m_handler->callbackName().isEmpty() || !eventHandler())
        return;
    callbackToJS(m_handler->callbackName(), answers::text(answers::okResult()));
}
