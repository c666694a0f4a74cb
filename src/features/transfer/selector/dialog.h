#pragma once

#include "features/transfer/selector/operation_data.h"
#include "uikit/dialogs/dialog_base.h"

#include <memory>

class NarvboxFolderSelectorWebView;

/// The window of the folder selector: the selector's page, the request that it serves, and the result that goes back
/// to a modal caller. It closes only when one of its rules allows it, and then deletes itself.
class NarvboxFolderSelectorDialog : public KNarvBoxDialogBase
{
    Q_OBJECT

public:
    NarvboxFolderSelectorDialog(QWidget* parent, bool rememberGeometry);
    ~NarvboxFolderSelectorDialog() override;

    /// False for a text that is no usable request; nothing changes then.
    bool applyOperationData(const QString& requestText);
    /// What a modal caller is told when the dialog has closed; empty until the page has chosen.
    QString resultText() const { return *m_resultText; }
    /// The same, readable also once the dialog has deleted itself.
    std::shared_ptr<const QString> sharedResultText() const { return m_resultText; }
    bool isFromDrag2im() const { return m_request.record().isFromDrag2im(); }
    NarvboxFolderSelectorWebView* webView() const { return m_webView; }

    /// Closes the dialog with its result as it is.
    void closeGranted();

protected:
    void initContent() override;
    QString geometrySettingsKey() const override { return QStringLiteral("Folder Selector"); }
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    /// Escape, where the page leaves it to the window, and the last step of every close.
    void reject() override;

private:
    void onLoginStatusChanged(bool loggedIn);
    void onWebViewLoadFinished(bool ok);
    void onSelectFinishedToCloseDlg(const QString& result);
    void onShowOpenPrivateFolder(const QString& fileName, const QString& fileId, const QString& groupId,
                                 const QString& handleSource, bool exists);
    void onMouseClickClose();

    void passOperationDataToPage();
    void updateTitle();
    void updateBorderColor();

    NarvboxFolderSelectorWebView* m_webView = nullptr;
    bool m_reloadPending = false;
    OperationDataParser m_request;
    const std::shared_ptr<QString> m_resultText = std::make_shared<QString>();
    bool m_closeAllowed = false;
    bool m_wasActive = false;
};
