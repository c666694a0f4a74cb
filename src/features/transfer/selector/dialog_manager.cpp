#include "features/transfer/selector/dialog_manager.h"

#include "features/transfer/selector/dialog.h"
#include "sharedwindows/modal/protocol.h"
#include "sharedwindows/modal/window_modal.h"

namespace {

/// How long the dialog's end of the modal link tries to reach the requesting window's end.
constexpr int kModalLinkTimeoutMs = 3000;

} // namespace

NarvboxFolderSelectorDlgMgr::NarvboxFolderSelectorDlgMgr()
{
    qRegisterMetaType<OperationDataInfo>("OperationDataInfo");
}

NarvboxFolderSelectorDlgMgr* NarvboxFolderSelectorDlgMgr::instance()
{
    static NarvboxFolderSelectorDlgMgr manager;
    return &manager;
}

bool NarvboxFolderSelectorDlgMgr::showDialog(const QString& requestText)
{
    OperationDataParser parser;
    if (!parser.parse(requestText))
        return false;
    const OperationDataInfo& request = parser.record();

    if (!request.modalConnectName.isEmpty()) {
        // The name comes from another program, and the link would lead nowhere else.
        if (!modal::isSocketName(request.modalConnectName))
            return false;
        showModalDialog(requestText, request.modalConnectName);
        return true;
    }

    if (request.close) {
        if (m_nonModalDialog)
            m_nonModalDialog->closeGranted();
        return true;
    }
    if (!m_nonModalDialog)
        m_nonModalDialog = new NarvboxFolderSelectorDialog(nullptr, true);
    m_nonModalDialog->applyOperationData(requestText);
    m_nonModalDialog->showWithSavedGeometry();
    KNarvBoxDialogBase::bringToFront(m_nonModalDialog);
    return true;
}

void NarvboxFolderSelectorDlgMgr::showModalDialog(const QString& requestText, const QString& modalConnectName)
{
    delete m_modalDialogs.take(modalConnectName).data();

    auto* dialog = new NarvboxFolderSelectorDialog(nullptr, false);
    dialog->applyOperationData(requestText);
    m_modalDialogs.insert(modalConnectName, dialog);
    connect(dialog, &QObject::destroyed, this,
            [this, modalConnectName](QObject* gone) { forgetModalDialog(modalConnectName, gone); });
    KNarvBoxDialogBase::showAndActivate(dialog);
    KNarvBoxDialogBase::bringToFront(dialog);
    dialog->applyOperationData(requestText);

    // A dialog that is replaced, or closed otherwise, has chosen nothing; one that has chosen may be deleted by the
    // time that its result is asked for.
    const auto result = [text = dialog->sharedResultText()] { return *text; };
    KWindowModal::instance()->startClient(dialog, modalConnectName, result, kModalLinkTimeoutMs, true);
}

void NarvboxFolderSelectorDlgMgr::forgetModalDialog(const QString& modalConnectName, const QObject* dialog)
{
    // The guarded pointer of a dialog that is being destroyed may be null already.
    const auto entry = m_modalDialogs.find(modalConnectName);
    if (entry != m_modalDialogs.end() && (entry->isNull() || entry->data() == dialog))
        m_modalDialogs.erase(entry);
}

NarvboxFolderSelectorDialog* NarvboxFolderSelectorDlgMgr::modalDialog(const QString& modalConnectName) const
{
    return qobject_cast<NarvboxFolderSelectorDialog*>(m_modalDialogs.value(modalConnectName));
}
