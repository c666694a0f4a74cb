/*
 * Hosts a web page in a frameless dialog that appears once the page reports that it is ready.
 * Construction builds the view, starts loading and connects the signals; a load that fails before
 * the dialog is visible deletes it. setParams hands a state to the page and sets m_closable, which
 * the page's close request, Escape and reject() all obey. From show to hide the dialog also tries
 * to hold a named lock, whose success holdsGuideLock() reports.
 */
#include "features/settings/cache_locator_dialog.h"

#include "core/core_base.h"
#include "core/helpers/display_text.h"
#include "features/settings/cache_locator_page.h"
#include "platform/os/named_lock.h"
#include "platform/runtime/json_helper.h"
#include "platform/ui/lite_style.h"
#include "platform/ui/skin/skin.h"
#include "platform/web/web_view.h"
#include "uikit/draw/draw_helper.h"

#include <QTimer>
#include <QVBoxLayout>

using namespace std::chrono_literals;

namespace {

constexpr QSize kSize(600, 600);
constexpr int kBorderRadius = 4;
/// After the page is ready, the window asks once more for the keyboard, which the window manager may have refused.
constexpr auto kActivationDelay = 2000ms;
const QColor kDefaultBackground(0xFF, 0xFF, 0xFF);
/// A "currentState" of the switch that keeps the dialog open: the cache is moving.
constexpr int kMovingState = 1;

} // namespace

NarvboxCacheLocatorDialog::NarvboxCacheLocatorDialog(QWidget* parent)
    : KNarvBoxDialogBase(parent, false)
{
    // The page draws the title bar, with its close button.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_DeleteOnClose);
    buildContent();
}

NarvboxCacheLocatorDialog::~NarvboxCacheLocatorDialog() = default;

void NarvboxCacheLocatorDialog::openOnce(QPointer<NarvboxCacheLocatorDialog>& kept)
{
    // The pointer turns null when the dialog is deleted, after closing or a failed load, so the
    // next call builds a new one.
    if (!kept)
        kept = new NarvboxCacheLocatorDialog;
}

NarvboxCacheLocatorJsObj* NarvboxCacheLocatorDialog::jsObject() const
{
    return m_webView ? qobject_cast<NarvboxCacheLocatorJsObj*>(m_webView->jsObject()) : nullptr;
}

bool NarvboxCacheLocatorDialog::holdsGuideLock() const
{
    return m_guideLock && m_guideLock->isAcquired();
}

void NarvboxCacheLocatorDialog::setParams(const QString& params)
{
    // The parameter is Base64 over the UTF-8 text of a JSON object.
    const QJsonObject state =
        JsonHelper::convertStringToQJson(QString::fromUtf8(QByteArray::fromBase64(params.toUtf8())));
    // Input that yields no members leaves both the page and m_closable as they were.
    if (state.isEmpty())
        return;
    if (NarvboxCacheLocatorJsObj* object = jsObject())
        object->onBroadcastEventToCurrentWebview("event.cachelocator.statechanged", state);
    // A missing "currentState" reads as 0 and allows closing; {"currentState":1} blocks it until a
    // later state carries another value.
    m_closable = state.value("currentState").toInt() != kMovingState;
}

void NarvboxCacheLocatorDialog::onCloseThisDialog()
{
    if (m_closable)
        close();
}

void NarvboxCacheLocatorDialog::initContent()
{
    buildContent();
}

void NarvboxCacheLocatorDialog::buildContent()
{
    // Both the constructor and initContent() come here; a second pass would add another web view
    // and connect everything again.
    if (m_initialised)
        return;
    m_initialised = true;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setFixedSize(KLiteStyle::dpiScaledSize(kSize));
    setBorderRadius(px(kBorderRadius));

    m_webView = new NarvboxCacheLocatorWebView(this);
    layout->addWidget(m_webView);
    m_webView->open({});
    connect(m_webView, &NarvBoxWebViewBase::loadFinished, this, &NarvboxCacheLocatorDialog::onWebViewLoadFinished);
    connect(m_webView, &NarvBoxWebViewBase::sigKeyboardEvent, this, &NarvboxCacheLocatorDialog::onKeyboardEvent);
    connect(m_webView->pageHost(), &PageHost::failed, this, [this] { onWebViewLoadFinished(false); });
    if (NarvboxCacheLocatorJsObj* object = jsObject()) {
        connect(object, &NarvBoxWebViewJsObjBase::sigCloseDlg, this, &NarvboxCacheLocatorDialog::onCloseThisDialog);
        connect(object, &NarvboxCacheLocatorJsObj::sigPageReady, this, &NarvboxCacheLocatorDialog::onPageReady);
    }

    // Sets the border once by hand, since the signal connected below only tells of later skin
    // changes.
    onSkinChanged();
    if (NarvBoxCoreBase* core = NarvBoxCoreBase::instance(); core && core->skin())
        connect(core->skin(), &KLiteSkin::inner_skinChanged, this, &NarvboxCacheLocatorDialog::onSkinChanged);
    setWindowTitle(narvbox::NarvBoxHelper::driveDisplayName());
}

void NarvboxCacheLocatorDialog::showEvent(QShowEvent* event)
{
    KNarvBoxDialogBase::showEvent(event);
    if (m_guideLock)
        return;
    // Another program that shows the guide holds it; this one shows all the same.
    auto lock = std::make_unique<os::NamedLock>(kGuideLockName);
    // Only an acquired lock is kept, so after a failed attempt m_guideLock stays null and the next
    // show tries again.
    if (lock->tryAcquire() == os::NamedLock::Result::Acquired)
        m_guideLock = std::move(lock);
}

void NarvboxCacheLocatorDialog::hideEvent(QHideEvent* event)
{
    KNarvBoxDialogBase::hideEvent(event);
    m_guideLock.reset();
}

void NarvboxCacheLocatorDialog::reject()
{
    // QDialog turns Escape into reject() when the dialog itself gets the key, so the check is
    // needed here as well as in onKeyboardEvent, which serves keys pressed in the page.
    if (m_closable)
        KNarvBoxDialogBase::reject();
}

void NarvboxCacheLocatorDialog::onKeyboardEvent(int action, int keyCode, int)
{
    if (action == KxWebView::KeyDown && keyCode == KxWebView::kEscapeKeyCode && isVisible() && m_closable)
        close();
}

// Serves both a failed load and a failed page host; repeated calls still delete once. Deletion is
// deferred because the signal may come from the web view, a child of this dialog.
void NarvboxCacheLocatorDialog::onWebViewLoadFinished(bool ok)
{
    // Nobody could reach a dialog whose page never asks to be shown, and it would stand in the way of the next one.
    if (!ok && !isVisible())
        deleteLater();
}

void NarvboxCacheLocatorDialog::onSkinChanged()
{
    NarvBoxCoreBase* core = NarvBoxCoreBase::instance();
    const QColor color =
        core && core->skin()
            ? PyraLiteUi::KDrawHelper::getColorFromTheme("KCacheLocator", "common-background", kDefaultBackground)
            : kDefaultBackground;
    // An invalid theme colour leaves the present border unchanged.
    if (color.isValid())
        setBorderColors(color, color, color, color);
}

void NarvboxCacheLocatorDialog::onPageReady()
{
    if (!isVisible())
        show();
    // With the dialog as context, the timer's call is dropped if the dialog is deleted within the
    // two seconds.
    QTimer::singleShot(kActivationDelay, this, &NarvboxCacheLocatorDialog::onActiveWindow);
}

void NarvboxCacheLocatorDialog::onActiveWindow()
{
    raise();
    bringToFront(this);
}
