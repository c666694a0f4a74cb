#include "features/transfer/selector/dialog.h"

#include "cloudclient/drel_util.h"
#include "core/core_base.h"
#include "features/transfer/selector/dialog_title.h"
#include "features/transfer/selector/js_object.h"
#include "features/transfer/selector/private_folder_prompt.h"
#include "features/transfer/selector/shown_event.h"
#include "features/transfer/selector/web_view.h"
#include "platform/runtime/json_helper.h"
#include "platform/ui/lite_style.h"
#include "platform/ui/skin/skin.h"
#include "uikit/draw/draw_helper.h"

#include <QCloseEvent>
#include <QVBoxLayout>

namespace {

constexpr QSize kSize(800, 520);
constexpr int kBorderRadius = 4;
const QColor kDefaultBackground(0xFF, 0xFF, 0xFF);

} // namespace

NarvboxFolderSelectorDialog::NarvboxFolderSelectorDialog(QWidget* parent, bool rememberGeometry)
    : KNarvBoxDialogBase(parent, rememberGeometry)
{
    setAttribute(Qt::WA_DeleteOnClose);
    connect(PyraLiteUi::KDrelUtil::instance(), &PyraLiteUi::KDrelUtil::userLoginStatusChange, this,
            &NarvboxFolderSelectorDialog::onLoginStatusChanged);
}

NarvboxFolderSelectorDialog::~NarvboxFolderSelectorDialog() = default;

bool NarvboxFolderSelectorDialog::applyOperationData(const QString& requestText)
{
    if (!m_request.parse(requestText))
        return false;
    passOperationDataToPage();
    updateTitle();
    if (!m_webView)
        return true;
    m_reloadPending = m_webView->isReloadPending();
    if (m_reloadPending)
        m_webView->reload();
    else
        m_webView->onOperationChanged();
    return true;
}

void NarvboxFolderSelectorDialog::closeGranted()
{
    m_closeAllowed = true;
    close();
}

void NarvboxFolderSelectorDialog::initContent()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setFixedSize(KLiteStyle::dpiScaledSize(kSize));
    setBorderRadius(px(kBorderRadius));

    m_webView = new NarvboxFolderSelectorWebView(this);
    layout->addWidget(m_webView);
    m_webView->open({});
    passOperationDataToPage();

    connect(m_webView, &NarvBoxWebViewBase::loadFinished, this, &NarvboxFolderSelectorDialog::onWebViewLoadFinished);
    if (NarvboxFolderSelectorJsObj* object = m_webView->jsObject()) {
        connect(object, &NarvBoxWebViewJsObjBase::sigCloseDlg, this, &NarvboxFolderSelectorDialog::closeGranted);
        connect(object, &NarvboxFolderSelectorJsObj::sigCloseDlgWithResult, this,
                &NarvboxFolderSelectorDialog::onSelectFinishedToCloseDlg);
        connect(object, &NarvboxFolderSelectorJsObj::sigShowWhenUserOpenPrivateFolderInFolderSelector, this,
                &NarvboxFolderSelectorDialog::onShowOpenPrivateFolder);
    }

    updateBorderColor();
    if (NarvBoxCoreBase* core = NarvBoxCoreBase::instance(); core && core->skin())
        connect(core->skin(), &KLiteSkin::inner_skinChanged, this, &NarvboxFolderSelectorDialog::updateBorderColor);
}

void NarvboxFolderSelectorDialog::closeEvent(QCloseEvent* event)
{
    // The window manager's close button counts as the person's wish.
    if (event->spontaneous())
        m_closeAllowed = true;
    if (!m_closeAllowed) {
        event->ignore();
        return;
    }
    KNarvBoxDialogBase::closeEvent(event);
}

void NarvboxFolderSelectorDialog::showEvent(QShowEvent* event)
{
    folderselector::reportShown(m_request.record());
    KNarvBoxDialogBase::showEvent(event);
}

void NarvboxFolderSelectorDialog::changeEvent(QEvent* event)
{
    KNarvBoxDialogBase::changeEvent(event);
    if (event->type() != QEvent::ActivationChange)
        return;
    if (isActiveWindow()) {
        m_wasActive = true;
    } else if (m_wasActive && isVisible() && isFromDrag2im()) {
        // Dropped in another program's window, the selector gives way to it; outside the activation's handling.
        QMetaObject::invokeMethod(this, &NarvboxFolderSelectorDialog::onMouseClickClose, Qt::QueuedConnection);
    }
}

void NarvboxFolderSelectorDialog::reject()
{
    // The dialog's own close event rejects it too; everything else takes the way of a granted close.
    if (m_closeAllowed)
        KNarvBoxDialogBase::reject();
    else
        closeGranted();
}

void NarvboxFolderSelectorDialog::onLoginStatusChanged(bool loggedIn)
{
    if (!loggedIn)
        closeGranted();
}

void NarvboxFolderSelectorDialog::onWebViewLoadFinished(bool ok)
{
    if (m_webView && ok && std::exchange(m_reloadPending, false))
        m_webView->onOperationChanged();
}

void NarvboxFolderSelectorDialog::onSelectFinishedToCloseDlg(const QString& result)
{
    *m_resultText = m_request.record().base64Result ? QString::fromLatin1(result.toUtf8().toBase64()) : result;
    closeGranted();
}

void NarvboxFolderSelectorDialog::onShowOpenPrivateFolder(const QString& fileName, const QString& fileId,
                                                          const QString& groupId, const QString& handleSource,
                                                          bool exists)
{
    folderselector::promptPrivateFolder(m_request.record().operation, fileName, fileId, groupId, handleSource, exists);
}

void NarvboxFolderSelectorDialog::onMouseClickClose()
{
    if (!isFromDrag2im())
        return;
    *m_resultText = JsonHelper::convertQJsonToString(QJsonObject{{"result", 0}, {"closeType", "mouseClickClose"}});
    closeGranted();
}

void NarvboxFolderSelectorDialog::passOperationDataToPage()
{
    if (NarvboxFolderSelectorJsObj* object = m_webView ? m_webView->jsObject() : nullptr)
        object->onSetOperationDataInfo(m_request.record());
}

void NarvboxFolderSelectorDialog::updateTitle()
{
    if (const std::optional<QString> title = folderselector::dialogTitle(m_request.record()))
        setWindowTitle(*title);
}

void NarvboxFolderSelectorDialog::updateBorderColor()
{
    NarvBoxCoreBase* core = NarvBoxCoreBase::instance();
    if (!core || !core->skin())
        return;
    const QColor color =
        PyraLiteUi::KDrawHelper::getColorFromTheme("KWebFolderSelector", "common-background", kDefaultBackground);
    if (color.isValid())
        setBorderColors(color, color, color, color);
}
