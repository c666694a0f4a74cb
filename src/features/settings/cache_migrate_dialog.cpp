/*
 * Runs the window around the migration page and feeds it state from two sources: the Base64
 * command given to showFor, and the service's notifications about the move. Both end in the page's
 * script object, which holds the state and tells the page. The dialog is built hidden; its first
 * command only stores state, and the page's ready signal then shows it. Later commands show it
 * directly. Closing goes through close(), whether it is asked for by the page, Escape or a
 * sign-out.
 */
#include "features/settings/cache_migrate_dialog.h"

#include "cloudclient/drel_util.h"
#include "core/core_base.h"
#include "core/helpers/display_text.h"
#include "core/usage_event.h"
#include "features/settings/cache_locator_page.h"
#include "features/settings/cache_migrate_page.h"
#include "platform/runtime/json_helper.h"
#include "platform/ui/lite_style.h"
#include "platform/ui/skin/skin.h"
#include "platform/web/web_view.h"
#include "uikit/draw/draw_helper.h"

#include <QTimer>
#include <QVBoxLayout>

using namespace std::chrono_literals;

namespace {

constexpr QSize kSize(420, 468);
/// A finished move is told a moment after the command, once the files have settled in their place.
constexpr auto kCompletionDelay = 2000ms;
const QColor kDefaultBackground(0xFF, 0xFF, 0xFF);

// A missing key gives an empty string, which reads as 0, as does text that is not a number. A
// notification with the state alone thus yields 0 of 0 bytes and an empty failure.
CacheMoveProgress progressOf(const QMap<QString, QString>& actions)
{
    return {.state = static_cast<CacheMoveProgress::State>(actions.value("cloudCacheMigrateState").toInt()),
            .copiedBytes = actions.value("copiedBytes").toLongLong(),
            .totalBytes = actions.value("totalBytes").toLongLong(),
            .failure = actions.value("reason")};
}

} // namespace

NarvboxCacheMigrateDialog::NarvboxCacheMigrateDialog(QWidget* parent)
    : KNarvBoxDialogBase(parent, false)
{
    buildContent();
}

NarvboxCacheMigrateDialog::~NarvboxCacheMigrateDialog() = default;

// The QPointer turns null when the dialog is destroyed, so the next call makes a new one. A dialog
// already on screen is only raised: \a params are dropped, so its source, reason and progress stay
// as they are.
void NarvboxCacheMigrateDialog::showFor(QPointer<NarvboxCacheMigrateDialog>& kept, const QString& params)
{
    if (!kept)
        kept = new NarvboxCacheMigrateDialog;
    if (kept->isVisible()) {
        kept->raise();
        bringToFront(kept);
        return;
    }
    kept->showWithParams(params);
}

NarvboxCacheMigrateJsObj* NarvboxCacheMigrateDialog::jsObject() const
{
    return m_webView ? qobject_cast<NarvboxCacheMigrateJsObj*>(m_webView->jsObject()) : nullptr;
}

void NarvboxCacheMigrateDialog::showWithParams(const QString& params)
{
    if (params.isEmpty())
        return;
    // Text that does not decode to a filled JSON object leaves here, before m_firstShowSuppressed
    // is touched, so it does not use up the first call.
    const QJsonObject state =
        JsonHelper::convertStringToQJson(QString::fromUtf8(QByteArray::fromBase64(params.toUtf8())));
    if (state.isEmpty())
        return;
    NarvboxCacheMigrateJsObj* object = jsObject();
    bool finished = false;
    if (state.contains("migrateFinished")) {
        finished = state.value("migrateFinished").toBool();
        // An unfinished move starts from a blank course, so the page does not show the bytes or
        // the failure of an earlier one. The reset comes before the flag, so the event that
        // setMigrateFinished raises already carries the cleared progress.
        if (object && !finished)
            object->setProgress({});
        if (object)
            object->setMigrateFinished(finished);
    }
    if (object && state.contains("source"))
        object->setSource(state.value("source").toString());
    if (object && state.contains("reason"))
        object->setReason(state.value("reason").toString());
    // The exchange lets just the first usable command stop here, with its state already stored.
    // That first showing is counted by the handler's pageReady, so it must not be reported below
    // as well.
    if (std::exchange(m_firstShowSuppressed, false))
        return;

    // The dialog is the timer's context, so destroying it within the 2000 ms cancels the showing.
    // The report below does not wait for the timer.
    if (finished)
        QTimer::singleShot(kCompletionDelay, this, [this] { show(); });
    else
        show();
    reportShown(finished, state.value("source").toString(), state.value("reason").toString());
}

void NarvboxCacheMigrateDialog::onCloseThisDialog()
{
    close();
}

void NarvboxCacheMigrateDialog::initContent()
{
    buildContent();
}

void NarvboxCacheMigrateDialog::buildContent()
{
    // Both the constructor and initContent come here; the flag lets the first of them build and
    // turns the other away, so there is never a second layout or web view.
    if (std::exchange(m_initialised, true))
        return;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setFixedSize(KLiteStyle::dpiScaledSize(kSize));
    setBorderRadius(px(4));

    m_webView = new NarvboxCacheMigrateWebView(this);
    m_webView->setFixedSize(KLiteStyle::dpiScaledSize(kSize));
    layout->addWidget(m_webView);
    m_webView->open({});
    connect(m_webView, &NarvBoxWebViewBase::sigKeyboardEvent, this, &NarvboxCacheMigrateDialog::onKeyboardEvent);
    if (NarvboxCacheMigrateJsObj* object = jsObject()) {
        connect(object, &NarvBoxWebViewJsObjBase::sigCloseDlg, this, &NarvboxCacheMigrateDialog::onCloseThisDialog);
        connect(object, &NarvboxCacheMigrateJsObj::sigPageReady, this, &NarvboxCacheMigrateDialog::onPageReady);
    }

    // The skin's signal tells only of later changes, so the present colours are set by hand once.
    onSkinChanged();
    if (NarvBoxCoreBase* core = NarvBoxCoreBase::instance(); core && core->skin())
        connect(core->skin(), &KLiteSkin::inner_skinChanged, this, &NarvboxCacheMigrateDialog::onSkinChanged);
    auto* util = PyraLiteUi::KDrelUtil::instance();
    connect(util, &PyraLiteUi::KDrelUtil::userLoginStatusChange, this,
            &NarvboxCacheMigrateDialog::slot_loginStatusChanged);
    connect(util, &PyraLiteUi::KDrelUtil::sigNotifyActionsMapDefault, this,
            &NarvboxCacheMigrateDialog::slot_notifyActionsMap);
    setWindowTitle(narvbox::NarvBoxHelper::driveDisplayName());
}

void NarvboxCacheMigrateDialog::slot_loginStatusChanged(bool loggedIn)
{
    if (!loggedIn && isVisible())
        close();
    // Signing in or out opens a new round, in which a completion may be counted again.
    m_completionShowReported = false;
}

void NarvboxCacheMigrateDialog::slot_notifyActionsMap(const QMap<QString, QString>& actions)
{
    if (actions.value("type") != QLatin1String("notifyCloudCacheMigrateStateChange"))
        return;
    NarvboxCacheMigrateJsObj* object = jsObject();
    if (!object)
        return;
    const CacheMoveProgress progress = progressOf(actions);
    // Progress is stored even while the dialog is hidden, so a later showing has it. It is set
    // before the finished flag: for a move that is done, the page hears of the final state first
    // and then of the completion.
    object->setProgress(progress);
    // The move is done: a dialog that follows it says so in place of closing, and one out of sight stays so.
    if (progress.state == CacheMoveProgress::State::Done && isVisible())
        object->setMigrateFinished(true);
}

void NarvboxCacheMigrateDialog::onKeyboardEvent(int action, int keyCode, int)
{
    // This closes the window directly and does not pass through the handler's decide(), so the
    // service gets no dialog event.
    if (action == KxWebView::KeyDown && keyCode == KxWebView::kEscapeKeyCode && isVisible())
        close();
}

void NarvboxCacheMigrateDialog::onSkinChanged()
{
    NarvBoxCoreBase* core = NarvBoxCoreBase::instance();
    const QColor color =
        core && core->skin()
            ? PyraLiteUi::KDrawHelper::getColorFromTheme("KCacheMigrate", "common-background", kDefaultBackground)
            : kDefaultBackground;
    // An invalid theme colour leaves the borders as they were. Without a core or a skin the white
    // default is used.
    if (color.isValid())
        setBorderColors(color, color, color, color);
}

void NarvboxCacheMigrateDialog::onPageReady()
{
    // A page that reports ready again while the dialog is on screen must not pull it to the front.
    if (isVisible())
        return;
    show();
    bringToFront(this);
}

void NarvboxCacheMigrateDialog::reportShown(bool completion, const QString& source, const QString& hit)
{
    // A completion is counted once until the sign-in state changes, while the homepage is counted
    // at each call. The exchange runs only for a completion, so a homepage showing does not set
    // the flag.
    if (completion && std::exchange(m_completionShowReported, true))
        return;
    narvbox::postUsageEvent("cloud_drive_migration_show",
                            {{"source", source}, {"content", completion ? "completion" : "homepage"}, {"hit", hit}});
}
