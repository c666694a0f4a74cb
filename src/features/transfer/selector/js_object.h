#pragma once

#include "features/transfer/selector/operation_data.h"
#include "web/js/web_view_js_obj_base.h"

class NarvboxFolderSelectorHandler;

/// The selector page's "clientAPI": it hands the request to the handler "folderselector", tells the page the
/// operation, and turns the handler's outcome into the dialog's close.
class NarvboxFolderSelectorJsObj : public NarvBoxWebViewJsObjBase
{
    Q_OBJECT

public:
    explicit NarvboxFolderSelectorJsObj(KxWebViewContainer* container);

    void initHandlers() override;

    /// Raises the operation event, for a usable request.
    void onOperationChanged();
    void onSetOperationDataInfo(const OperationDataInfo& request);

public slots:
    /// The page asks to close, or to cancel.
    void close(KxWebViewJSContext& context);
    /// The person opened the private folder; the cloud service may then say more about it.
    void showWhenUserOpenPrivateFolder(KxWebViewJSContext& context);
    /// Opens "url" in the suite's browser.
    void openPage(KxWebViewJSContext& context);
    void isCompanyAccount(KxWebViewJSContext& context);

signals:
    /// The page has chosen; \a result goes to a modal caller.
    void sigCloseDlgWithResult(const QString& result);
    void sigShowWhenUserOpenPrivateFolderInFolderSelector(const QString& fileName, const QString& fileId,
                                                          const QString& groupId, const QString& handleSource,
                                                          bool exists);

private:
    NarvboxFolderSelectorHandler* m_handler = nullptr;
    OperationDataInfo m_request;
};
