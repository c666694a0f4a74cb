/*
 * Shows the desktop sync band: its state, a file count and the buttons that fit. Each show asks
 * KCloudFileProxy for the state; the answer and the router's pushed changes meet in
 * refreshSyncState, which sets the buttons and the content. Row changes in the file list update
 * the count and set off one conflict check per process. Clicks become requests to the cloud
 * client. The title widget around the band resumes a turn-on that had to wait for sign-in, and can
 * turn sync on once the desktop's files are known.
 */
#include "features/radar/desktop_sync_state.h"

#include "cloudclient/cloud_file_proxy.h"
#include "cloudclient/drel_util.h"
#include "core/cloud_svr.h"
#include "core/core_base.h"
#include "core/request.h"
#include "core/usage_event.h"
#include "features/radar/desktop_sync_file_widget.h"
#include "features/radar/desktop_sync_state_content.h"
#include "features/radar/radar_file_list.h"
#include "platform/runtime/product.h"
#include "platform/ui/lite_style.h"
#include "routers/radar_router.h"
#include "uikit/draw/draw_helper.h"
#include "uikit/widgets/flat_button.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// How long the state query waits after a turn-on request that followed a sign-in, so that the
// request has some time to take effect first.
constexpr int kTurnOnAfterLoginDelayMs = 2000;
constexpr int kCheckItemPassive = 3;

// Both flags belong to the process, not to one widget: a second band does not start from Unknown
// again, nor does it repeat the conflict check.
bool s_firstShow = true;
bool s_conflictChecked = false;

// The class name is the first part of the theme keys: with "_syncBtn" it gives
// "DesktopSyncStateWidget_syncBtn". Renaming the class changes the keys, and the buttons would
// then fall back to the colours given in the code.
const QString& stateClass()
{
    static const QString name = DesktopSyncStateWidget::staticMetaObject.className();
    return name;
}

bool signedIn()
{
    return PyraLiteUi::KDrelUtil::instance()->isLogined();
}

std::string utf8(const QString& text)
{
    return text.toStdString();
}

} // namespace

DesktopSyncStateWidget::DesktopSyncStateWidget(QWidget* parent)
    : QWidget(parent)
{
}

bool DesktopSyncStateWidget::conflictChecked()
{
    return s_conflictChecked;
}

void DesktopSyncStateWidget::resetForTests()
{
    s_firstShow = true;
    s_conflictChecked = false;
}

// The children are made at the first call that shows the band, so until then the button, content
// and separator pointers are unset and methods that may run earlier check for it. Building must
// come before the base call, which can deliver the show event whose handler uses the buttons.
void DesktopSyncStateWidget::setVisible(bool visible)
{
    if (visible && !m_uiBuilt) {
        m_uiBuilt = true;
        initUi();
    }
    QWidget::setVisible(visible);
}

NarvBoxFlatButton* DesktopSyncStateWidget::addButton(const QString& text, const QString& themeSuffix, bool primary,
                                                     int width)
{
    const QString theme = stateClass() + themeSuffix;
    auto* button = new NarvBoxFlatButton(this);
    button->setText(text);
    QFont font = button->font();
    font.setPixelSize(px(14));
    button->setFont(font);
    // English words are longer than the room the band's own texts need.
    const int textWidth = button->fontMetrics().horizontalAdvance(text) + px(12);
    // International texts may widen the button but never narrow it. With no scaling and a width of
    // 88, a text of 100 needs 112 and gets it, while one of 70 needs 82 and the button stays at
    // 88.
    button->setFixedSize(qzr::i18n::internationalUi() ? std::max(px(width), textWidth) : px(width), px(40));
    // Looks a colour up in the button's theme entry and falls back to the given one when the theme
    // has none.
    const auto color = [&](const char* property, const QColor& fallback) {
        return PyraLiteUi::KDrawHelper::getColorFromTheme(theme, property, fallback);
    };
    button->setBorderRadius(PyraLiteUi::KDrawHelper::getHintFromTheme(theme, "borderRadius", px(4)));
    if (primary) {
        button->setTextColors(color("text", QColor("#FFFFFF")), color("text-hover", QColor("#FFFFFF")),
                              color("text-down", QColor("#FFFFFF")));
        button->setBackgroundColors(color("background", QColor("#417FF9")),
                                    color("background-hover", QColor("#608DFA")),
                                    color("background-down", QColor("#1F72F1")));
    } else {
        button->setTextColors(color("text", QColor("#4F5D79")), color("text-hover", QColor("#36425A")),
                              color("text-down", QColor("#36425A")));
        button->setBorderWidth(1);
        button->setBorderStyle(NarvBoxFlatButton::RoundedFrame);
        const QColor border(54, 66, 90, 77);
        // The border looks the same in all three states unless the theme says otherwise.
        button->setBorderColors(color("border", border), color("border-hover", border), color("border-down", border));
        button->setBackgroundColors(color("background", QColor("#FFFFFF")),
                                    color("background-hover", QColor("#F1F3F5")),
                                    color("background-down", QColor(139, 151, 175, 77)));
    }
    return button;
}

void DesktopSyncStateWidget::initUi()
{
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, px(4), 0, 0);

    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    row->setContentsMargins(0, 0, px(4), 0);
    auto* picture = new QLabel(this);
    picture->setFixedSize(px(48, 48));
    picture->setPixmap(PyraLiteUi::KDrawHelper::loadIcon("desktop_sync").pixmap(picture->size()));
    m_content = new DesktopSyncStateContent(this);
    connect(m_content, &DesktopSyncStateContent::knowMore, this, &DesktopSyncStateWidget::onKnowMore);
    m_viewDetailsButton = addButton(tr("View details"), "_settingBtn", false, 88);
    m_settingsButton = addButton(tr("Sync Settings"), "_settingBtn", false, 88);
    m_turnOnButton = addButton(tr("Turn On DesktopSync"), "_syncBtn", true, 138);
    // Both stay hidden until a state arrives that calls for them.
    m_viewDetailsButton->hide();
    m_settingsButton->hide();
    connect(m_viewDetailsButton, &QAbstractButton::clicked, this, &DesktopSyncStateWidget::onViewDetail);
    connect(m_settingsButton, &QAbstractButton::clicked, this, &DesktopSyncStateWidget::onSetting);
    connect(m_turnOnButton, &QAbstractButton::clicked, this, &DesktopSyncStateWidget::onTurnOnDesktopSync);
    row->addWidget(picture);
    row->addSpacing(px(13));
    row->addWidget(m_content);
    // The stretch takes the spare width, which keeps the buttons at the right edge.
    row->addStretch();
    row->addWidget(m_viewDetailsButton);
    row->addSpacing(px(10));
    row->addWidget(m_settingsButton);
    row->addWidget(m_turnOnButton);

    auto* separatorRow = new QHBoxLayout;
    separatorRow->setContentsMargins(px(5), 0, px(5), 0);
    m_separator = new QFrame(this);
    m_separator->setFrameShape(QFrame::HLine);
    m_separator->setFixedHeight(1);
    QPalette colors = m_separator->palette();
    // A plain horizontal line frame is drawn in the WindowText colour, so the palette is what sets
    // the separator's tint.
    colors.setColor(QPalette::WindowText, QColor(173, 187, 214, 51));
    m_separator->setPalette(colors);
    m_separator->hide();
    separatorRow->addWidget(m_separator);

    layout->addLayout(row);
    layout->addStretch();
    layout->addLayout(separatorRow);
}

// Connects the band to the list's model, so the count follows rows that come and go singly as well
// as a whole refill. The connections end with the model or with this widget, so the plain model
// pointer held by the reset handler is not used after the model has gone.
void DesktopSyncStateWidget::setFileList(DesktopSyncFileWidget* files)
{
    m_files = files;
    RadarFileListViewModel* model = files->fileModel();
    connect(model, &QAbstractItemModel::rowsInserted, this, &DesktopSyncStateWidget::onModelRowsCountChanged);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &DesktopSyncStateWidget::onModelRowsCountChanged);
    // A list is filled in one reset; one that is emptied so tells nothing, as no row was counted out of it.
    connect(model, &QAbstractItemModel::modelReset, this, [this, model] {
        if (model->rowCount() > 0)
            onModelRowsCountChanged();
    });
}

void DesktopSyncStateWidget::setSeparatorVisible(bool shown)
{
    // The separator exists only once the band is built; an earlier call changes nothing and is not
    // remembered.
    if (m_separator)
        m_separator->setVisible(shown);
}

void DesktopSyncStateWidget::showEvent(QShowEvent* event)
{
    if (s_firstShow) {
        if (isVisible()) {
            // Until the query below answers, neither turning on nor settings is known to fit, so
            // the very first show offers neither.
            m_state = Unknown;
            m_turnOnButton->hide();
            m_settingsButton->hide();
            m_content->setSyncState(Unknown, 0);
        }
        s_firstShow = false;
    }
    // Asked at every show, because refreshSyncState ignores changes that arrive while the band is
    // hidden.
    onDelayQueryDesktopSyncState();
    QWidget::showEvent(event);
}

void DesktopSyncStateWidget::onDelayQueryDesktopSyncState()
{
    KCloudFileProxy::instance()->queryDesktopSyncState({this, &DesktopSyncStateWidget::onQueryDesktopSyncState});
}

void DesktopSyncStateWidget::onSyncStateChanged(int state, int count)
{
    // Quiet, as a pushed change is not a new showing of the band and must not be counted as one.
    refreshSyncState(state, count, true);
}

void DesktopSyncStateWidget::onQueryDesktopSyncState(bool ok, const QueryDesktopSyncStateResult& result)
{
    if (!ok) {
        // A failed query is shown as sync being off. It returns before the pending turn-on is
        // cleared, so that wish stays for the next query that succeeds.
        refreshSyncState(Off, 0, false);
        return;
    }
    refreshSyncState(result.syncState, result.fileCount, false);
    // The wish is carried out only if sync proves to be off. Any successful answer then clears it,
    // so a later query does not turn sync on unasked.
    if (m_turnOnAfterQuery && result.syncState == Off)
        onTurnOnDesktopSync();
    m_turnOnAfterQuery = false;
}

int DesktopSyncStateWidget::desktopFileCount() const
{
    return m_files ? m_files->fileModel()->rowCount() : 0;
}

qulonglong DesktopSyncStateWidget::desktopFilesTotalSize() const
{
    return m_files ? m_files->totalSize() : 0;
}

// Brings the buttons, the content and the usage event in line with a state. A band that is hidden
// or not yet built is left alone, since its next show queries again. The quiet flag holds back
// only the usage event, not the display.
void DesktopSyncStateWidget::refreshSyncState(int state, int count, bool quiet)
{
    if (!isVisible() || !m_uiBuilt)
        return;
    m_state = state;
    bool enabled = false;
    // A negative state is not one to act on: it offers neither turning on nor settings, and no
    // usage event is posted for it.
    if (state >= 0) {
        // Sync counts as enabled only for a signed-in user. When signed out, the band shows Off
        // whatever state was reported.
        const bool in = signedIn();
        if (in)
            enabled = state != Off;
        else
            m_state = Off;
        m_turnOnButton->setVisible(!enabled);
        m_settingsButton->setVisible(enabled);
        const bool details = state == Syncing || state == SomeFailed;
        m_viewDetailsButton->setVisible(details);
        if (details)
            narvbox::postUsageEvent("cloud_officeassistant_desksync_detailbuttonshow");
        if (state == SomeFailed) {
            // Kept for onModelRowsCountChanged, which must show this number again when rows come
            // or go.
            m_failedCount = count;
            emit sigHideSpaceFullTips();
        }
        // With sync not enabled, the band counts the files on the desktop instead of the number
        // passed in: a call with 0 while the list has 12 rows shows 12.
        if (!enabled)
            count = desktopFileCount();
    } else {
        m_turnOnButton->hide();
        m_settingsButton->hide();
    }
    m_content->setSyncState(m_state, count);
    if (enabled)
        KCloudFileProxy::instance()->checkDesktopSyncWorkWell(kCheckItemPassive, true);
    if (quiet || state < 0 || !narvbox::cloudSvr())
        return;
    narvbox::postUsageEvent("narvbox_mainbox_desktop_show", {{"filenumber", QString::number(count)},
                                                             {"syncstatus", enabled ? "open" : "close"},
                                                             {"loginstatus", signedIn() ? "true" : "false"},
                                                             {"usertypenumber", NarvBoxCloudSvr::userType()},
                                                             {"source", m_source}});
}

void DesktopSyncStateWidget::onModelRowsCountChanged()
{
    if (!m_content)
        return;
    // Some failed: the count is that of the failed files, which the list's rows do not change.
    const int count = m_content->syncState() == SomeFailed ? m_failedCount : desktopFileCount();
    // Only the count changes here, the state stays. With 3 failed files, a list that grows from 12
    // to 13 rows still shows 3; in any other state the band shows 13.
    m_content->setSyncState(m_content->syncState(), count);
    checkDesktopSyncSwitchConflict();
}

void DesktopSyncStateWidget::checkDesktopSyncSwitchConflict()
{
    if (s_conflictChecked)
        return;
    // Marked before sending, so the row changes that follow do not send it again, whatever becomes
    // of the request. The count and size sent are those of the list at this first change.
    s_conflictChecked = true;
    narv::drel::CheckDesktopSyncSwitchConflictArg argument;
    argument.userId = utf8(PyraLiteUi::KDrelUtil::instance()->getUserId());
    argument.fileCount = desktopFileCount();
    argument.fileTotalSize = qint64(desktopFilesTotalSize());
    typedRequest("checkDesktopSyncSwitchConflict", std::move(argument)).send();
}

// Gives the screen centre of the outermost parent as text, for dialogs to be placed by. A window
// at (100, 200) that is 801 by 601 has its own centre at (400, 300), which gives "500" and "500".
// The map is empty when there is no parent, or when the centre is exactly (0, 0), which counts as
// no position.
std::map<std::string, std::string> DesktopSyncStateWidget::parentCentre() const
{
    const QWidget* outer = parentWidget();
    if (!outer)
        return {};
    while (outer->parentWidget())
        outer = outer->parentWidget();
    const QPoint centre = outer->mapToGlobal(outer->rect().center());
    if (centre.isNull())
        return {};
    return {{"parentCenterX", std::to_string(centre.x())}, {"parentCenterY", std::to_string(centre.y())}};
}

void DesktopSyncStateWidget::onTurnOnDesktopSync()
{
    PyraLiteUi::KDrelUtil* util = PyraLiteUi::KDrelUtil::instance();
    if (!util->isLogined()) {
        // Noted before the login is opened, so that a change of login status finds the wish in
        // place. The title widget's onLoginStatusChanged takes it up and calls this method again.
        m_turnOnAfterLogin = true;
        util->login();
        return;
    }
    // Read once, so that the request and the usage event report the same number.
    const int count = desktopFileCount();
    narv::drel::TurnOnDesktopSyncArg argument;
    argument.userId = utf8(util->getUserId());
    argument.fileCount = count;
    argument.fileTotalSize = qint64(desktopFilesTotalSize());
    std::map<std::string, std::string> extra = parentCentre();
    // The source goes along only when a position was found; otherwise the extra parameters stay
    // empty.
    if (!extra.empty())
        extra["source"] = utf8(m_source);
    argument.extraParam = extra;
    typedRequest("turnOnDesktopSync", std::move(argument)).send();
    narvbox::postUsageEvent("narvbox_mainbox_desktop_sync_click", {{"filenumber", QString::number(count)},
                                                                   {"usertypenumber", NarvBoxCloudSvr::userType()},
                                                                   {"source", m_source}});
}

void DesktopSyncStateWidget::onSetting()
{
    const QString userId = PyraLiteUi::KDrelUtil::instance()->getUserId();
    // The settings belong to an account, so without a user id the click does nothing.
    if (userId.isEmpty())
        return;
    narv::drel::ShowDesktopSyncSettingArg argument;
    argument.userId = utf8(userId);
    argument.callFrom = "narvbox";
    argument.extraParam = parentCentre();
    typedRequest("showDesktopSyncSetting", std::move(argument)).send();
}

void DesktopSyncStateWidget::onViewDetail()
{
    narv::drel::NotifyShowtTransDeatilArg argument;
    argument.callFrom = "narvbox";
    // Asks for the error page only when the band reports failed files; in every other state the
    // value is "false".
    argument.extraParam["showErrorPage"] = m_content && m_content->syncState() == SomeFailed ? "true" : "false";
    typedRequest("notifyShowTransDetail", std::move(argument)).send();
    narvbox::postUsageEvent("cloud_officeassistant_desksync_detailbuttonclick");
}

void DesktopSyncStateWidget::onKnowMore()
{
    genericRequest("openDesktopCloudSyncSpacePage", {{"source", "cloud_service_page"}}).send();
    narvbox::postUsageEvent("cloud_officeassistant_desksync_learnmoreclick");
}

DesktopSyncTitleWidget::DesktopSyncTitleWidget(QWidget* parent)
    : QWidget(parent)
{
    // The children come first, because the login handler uses the state widget without checking
    // for it.
    initUi();
    connect(PyraLiteUi::KDrelUtil::instance(), &PyraLiteUi::KDrelUtil::userLoginStatusChange, this,
            &DesktopSyncTitleWidget::onLoginStatusChanged);
}

void DesktopSyncTitleWidget::initUi()
{
    setFixedHeight(px(86));
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, px(10), 0, px(2));
    m_stack = new QStackedWidget(this);
    layout->addWidget(m_stack);
    m_stateWidget = new DesktopSyncStateWidget(this);
    m_stack->addWidget(m_stateWidget);
    // Pushed changes go straight to the state widget, with no step through this one.
    connect(NarvBoxRadarRouter::instance(), &NarvBoxRadarRouter::sigNotifyDesktopSyncStateChanged, m_stateWidget,
            &DesktopSyncStateWidget::onSyncStateChanged);
    connect(m_stateWidget, &DesktopSyncStateWidget::sigHideSpaceFullTips, this,
            &DesktopSyncTitleWidget::sigHideSpaceFullTips);
}

void DesktopSyncTitleWidget::setSource(const QString& source)
{
    m_stateWidget->setSource(source);
}

void DesktopSyncTitleWidget::setSeparatorVisible(bool shown)
{
    m_stateWidget->setSeparatorVisible(shown);
    // The bottom margin makes room for the separator: 2 when it is shown and 0 when it is not,
    // before scaling. The first call also moves the left margin from 0 to 4, so the call matters
    // even when the visibility stays as it was.
    layout()->setContentsMargins(px(4), px(10), 0, shown ? px(2) : 0);
}

void DesktopSyncTitleWidget::onLoginStatusChanged()
{
    // A hidden band needs nothing now, as its next show queries the state.
    if (!m_stateWidget->isVisible())
        return;
    if (!signedIn()) {
        m_stateWidget->refreshSyncState(DesktopSyncStateWidget::Off, 0, false);
        return;
    }
    int delay = 0;
    if (m_stateWidget->m_turnOnAfterLogin) {
        // Cleared before the call, because onTurnOnDesktopSync sets it again if the user turns out
        // not to be signed in. Clearing it afterwards would lose that wish.
        m_stateWidget->m_turnOnAfterLogin = false;
        m_stateWidget->onTurnOnDesktopSync();
        delay = kTurnOnAfterLoginDelayMs;
    }
    // A delay of 0 still waits for the event loop to come round. With the state widget as the
    // timer's context, nothing is called if it has been destroyed meanwhile.
    QTimer::singleShot(delay, m_stateWidget, &DesktopSyncStateWidget::onDelayQueryDesktopSyncState);
}

// Turns sync on once the files are known, but only for a band whose source is the main box. An Off
// state does so at once, an Unknown one waits for a query, and any other state is left as it is.
void DesktopSyncTitleWidget::onGetDesktopInfoFinished()
{
    if (m_stateWidget->source() != "narvbox_mainbox")
        return;
    if (m_stateWidget->state() == DesktopSyncStateWidget::Unknown) {
        // Set before the query, so that the wish is in place however soon the answer comes.
        m_stateWidget->m_turnOnAfterQuery = true;
        m_stateWidget->onDelayQueryDesktopSyncState();
    } else if (m_stateWidget->state() == DesktopSyncStateWidget::Off) {
        m_stateWidget->onTurnOnDesktopSync();
    }
}
