/*
 * Connects the selector page with its dialog. A request is stored here and copied to the handler,
 * so it may arrive before or after the handlers are created. The page hears of the operation
 * through an event, and its wish to close leaves as a signal, with a result when something was
 * chosen and without one otherwise.
 */
#include "features/transfer/selector/js_object.h"

#include "core/cloud_svr.h"
#include "core/core_base.h"
#include "core/helpers/shell_pages.h"
#include "features/transfer/selector/handler.h"
#include "features/transfer/selector/operation_event.h"
#include "platform/runtime/json_helper.h"
#include "platform/runtime/logger.h"
#include "web/calls/page_call.h"

NarvboxFolderSelectorJsObj::NarvboxFolderSelectorJsObj(KxWebViewContainer* container)
    : NarvBoxWebViewJsObjBase(container)
{
}

void NarvboxFolderSelectorJsObj::initHandlers()
{
    // A repeated call must not create a second handler or connect the signals twice.
    if (isHandlersValid())
        return;
    m_handler = new NarvboxFolderSelectorHandler(this, this);
    connect(m_handler, &NarvboxFolderSelectorHandler::sigCancel, this, &NarvBoxWebViewJsObjBase::sigCloseDlg);
    connect(m_handler, &NarvboxFolderSelectorHandler::sigOK, this, &NarvboxFolderSelectorJsObj::sigCloseDlgWithResult);
    // Hands over a request that came before the handler existed; later ones reach it through
    // onSetOperationDataInfo().
    m_handler->onSetOperationDataInfo(m_request);
    setHandler("folderselector", m_handler);
    NarvBoxWebViewJsObjBase::initHandlers();
}

void NarvboxFolderSelectorJsObj::onOperationChanged()
{
    if (!m_request.isValid())
        return;
    // The event describes the stored request, so a new one has to be set before this is called.
    KxLoggerLite::writeInfo("narvbox", QString("onOperationChanged: %1").arg(m_request.corpId));
    raiseEvent(folderselector::kOperationEvent, folderselector::operationEventData(m_request));
}

void NarvboxFolderSelectorJsObj::onSetOperationDataInfo(const OperationDataInfo& request)
{
    m_request = request;
    if (m_handler)
        m_handler->onSetOperationDataInfo(request);
}

void NarvboxFolderSelectorJsObj::close(KxWebViewJSContext&)
{
    emit sigCloseDlg();
}

void NarvboxFolderSelectorJsObj::showWhenUserOpenPrivateFolder(KxWebViewJSContext& context)
{
    const PageCall call(this, context);
    // The file's details come from the stored request; the page contributes only whether the
    // private folder exists.
    emit sigShowWhenUserOpenPrivateFolderInFolderSelector(m_request.fileName, m_request.fileId, m_request.groupId,
                                                          m_request.handleSource, call.flag("privateFolderExist"));
}

void NarvboxFolderSelectorJsObj::openPage(KxWebViewJSContext& context)
{
    const PageCall call(this, context);
    const bool opened = narvbox::NarvBoxHelper::openUrlInHostBrowser(call.text("url"));
    call.answer({{"callstatus", opened ? "success" : "error"}});
}

void NarvboxFolderSelectorJsObj::isCompanyAccount(KxWebViewJSContext& context)
{
    PageCall(this, context).answer({{"isCompanyAccount", narvbox::loginInfo().companyAccount}});
}
