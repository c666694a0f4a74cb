#pragma once

#include "features/transfer/selector/operation_data.h"
#include "schema/results_types.h"
#include "web/js/web_view_js_obj_base.h"

class PageCall;

/// The selector page's handler "folderselector": the operation, the page's switches, the private folder, shared
/// folders, and the choice itself, which it either returns to a modal caller or has the cloud service carry out.
class NarvboxFolderSelectorHandler : public NarvBoxWebViewJsHandler
{
    Q_OBJECT

public:
    using NarvBoxWebViewJsHandler::NarvBoxWebViewJsHandler;

    void onSetOperationDataInfo(const OperationDataInfo& request) { m_request = request; }

    // Read once in the life of the process.
    static bool isCreateFolderEnabled();
    static bool isRenameEnabled();
    static bool isSearchFileEnabled();

public slots:
    /// Raises the operation event again, with the caller's "custom" text: the page asks for it when it starts.
    void switchTitle(KxWebViewJSContext& context);
    /// The person chose a folder.
    virtual void selectFolder(KxWebViewJSContext& context);
    /// The person chose a file, for a modal caller that asked for one.
    virtual void selectFile(KxWebViewJSContext& context);
    void cancel(KxWebViewJSContext& context);

    void checkSupportSearchFileEntry(KxWebViewJSContext& context);
    void checkSupportCreateFolderEntry(KxWebViewJSContext& context);
    void checkSupportRenameEntry(KxWebViewJSContext& context);
    void checkPrivateFolderPrivilege(KxWebViewJSContext& context);
    void showSentToShareFolderDlg(KxWebViewJSContext& context);
    void getShareFolderMemberCountLimit(KxWebViewJSContext& context);
    /// A new shared folder at the top.
    void createLinkFolder(KxWebViewJSContext& context);
    /// A new folder "name" in the folder "parentId" of the group "groupId".
    void createFolder(KxWebViewJSContext& context);

signals:
    /// The dialog takes \a result as its own, and closes.
    void sigOK(const QString& result);
    void sigCancel();

private:
    void requestOperationFile(KxWebViewJSContext& context);
    void onOperationFileFinished(const PageCall& call, bool ok, const DrelIpcResult& result);
    void onCreateLinkFolderFinished(const PageCall& call, bool ok, const DrelIpcResult& result);
    void onCreateFolderFinished(const PageCall& call, bool ok, const CreateFolderResult& result);

    QJsonObject choiceOf(const PageCall& call) const;
    /// The entries of "operationFile" that say what is to be done, and to which folder.
    QVariantMap operationEntries(const PageCall& call) const;
    void appendSourceFields(QVariantMap& entries) const;
    void markChoiceInPrivateFolder();

    OperationDataInfo m_request;
};
