/*
 * Carries out one command line of Narvbox. The constructor parses it, and run() goes through a
 * fixed table of steps, each of which reads the switches that concern it and does nothing when
 * they are absent. Steps talk to later ones through members: the tab taken, the options, the wish
 * to exit or to switch the scene, and the groups to skip. Four further functions judge a command
 * line without carrying it out; they repeat conditions of the steps and have to change with them.
 */
#include "app/command_dispatch.h"

#include "cloudclient/drel_util.h"
#include "core/core_base.h"
#include "core/helpers/preferences.h"
#include "core/helpers/switches.h"
#include "core/main_window_base.h"
#include "core/usage_event.h"
#include "features/settings/cache_locator_dialog.h"
#include "features/transfer/selector/dialog.h"
#include "features/transfer/selector/dialog_manager.h"
#include "mainwindow/dialogs/exit_dialog.h"
#include "mainwindow/main_window.h"
#include "platform/os/command_switches.h"
#include "platform/os/command_text.h"
#include "platform/runtime/kcc.h"
#include "platform/runtime/product.h"
#include "platform/web/browser.h"
#include "routers/file_transfer_router.h"
#include "routers/message_router.h"
#include "routers/radar_router.h"

#include <algorithm>
#include <utility>

using PyraLiteUi::KDrelUtil;
using namespace narvbox::NarvBoxHelper;

namespace {

/// What the transfer page reports as the source of its showing, by the command's "from". The rest is "other".
constexpr std::pair<const char*, const char*> kTransferSources[] = {
    {"tray", "traystatus"},
    {"traymenu", "traymenu"},
    {"trayminimenu", "trayminimenu"},
    {"trayclouddisk", "trayclouddisk"},
    {"cloudFildSync", "cloudFildSync"},
    {"rightTraymenuSetting", "rightTraymenuSetting"},
    {"otherSetting", "otherSetting"},
    {"clouddisk", "clouddisk"},
};

// One word of "from", the function that records it and the name it is recorded under. Rows differ
// in the function, since the main window and the message channel keep separate sources.
struct ShowSource
{
    const char* from;
    void (*record)(const QString&);
    const char* source;
};

/// Where the next showing of the main window or of the message channel is said to come from.
const ShowSource kShowSources[] = {
    {"desktop", &setShowSrc, "shortcuticon"},
    {"tray", &setShowSrc, "tray"},
    {"kstartpage", &setShowMsgChannelSrc, "kstartpage_narvbox_notice"},
    {"shareDlg", &setShowMsgChannelSrc, "narvbox_notice"},
};

/// The tabs that show the person's cloud files, which need a sign-in.
constexpr Tab kSignInTabs[] = {Tab::TeamFile, Tab::DocMsg, Tab::FileRadar, Tab::DesktopSync, Tab::SyncFolder};

// Compares the whole text: "exitdlg" does not equal "exit".
bool equalsIgnoringCase(const QString& text, const char* word)
{
    return text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

/// A value of the signed-in user's configuration.
QVariant userConfigValue(const QString& key, const QVariant& defaultValue)
{
    return qzr::kcc::flushRead(key, defaultValue, {KDrelUtil::instance()->getUserId()});
}

} // namespace

// The order matters. selectTab() decides whether the tab keeps the main window from being shown,
// runAction() notes an exit before the options are read, and readOptions() fills the list that the
// steps of Windows and Lists look into. A step may skip groups that are still ahead; moved behind
// them, it would have no effect on them.
const CommandDispatch::Step CommandDispatch::kSteps[] = {
    {Group::Source, &CommandDispatch::routeSettingsParam},
    {Group::Source, &CommandDispatch::routeSource},
    {Group::Tab, &CommandDispatch::selectTab},
    {Group::Tab, &CommandDispatch::routeTrayState},
    {Group::Tab, &CommandDispatch::routeTransferStatus},
    {Group::Tab, &CommandDispatch::routeDocumentMessages},
    {Group::Tab, &CommandDispatch::routeFileRadar},
    {Group::Tab, &CommandDispatch::routeTeamGroup},
    {Group::Tab, &CommandDispatch::routeMessageChannel},
    {Group::Action, &CommandDispatch::runAction},
    {Group::Action, &CommandDispatch::recordShowSources},
    {Group::Action, &CommandDispatch::scanDesktop},
    {Group::Action, &CommandDispatch::hideBeforeExit},
    {Group::Options, &CommandDispatch::readOptions},
    {Group::Options, &CommandDispatch::completeShareFolder},
    {Group::Windows, &CommandDispatch::showWindow},
    {Group::Windows, &CommandDispatch::openFolderSelector},
    {Group::Windows, &CommandDispatch::showCloudSettings},
    {Group::Windows, &CommandDispatch::openCacheWindows},
    {Group::Windows, &CommandDispatch::showCompanyPrivilege},
    {Group::Lists, &CommandDispatch::showSyncFolderList},
    {Group::Closing, &CommandDispatch::switchScene},
    {Group::Closing, &CommandDispatch::showMessagePage},
};

// Returns, as typed, the tokens that are plain words, have an unknown key, or name an unknown tab
// or action. The values of other keys are not looked at. A new step that reads a new key needs it
// added here, or its switch is reported as strange.
QStringList CommandDispatch::notUnderstood(const QString& commandLine)
{
    // Every key that a step reads, in lower case.
    static const QStringList kKeys{"tab",      "from",     "source",    "options",        "param",
                                   "action",   "hidemain", "radarid",   "page",           "groupid",
                                   "category", "msgid",    "traystate", "settings_param", "showsetting",
                                   "id",       "show",     "fid",       "privilege"};
    static const QStringList kActions{"exit", "exitdlg", "switchSceneModel"};
    QStringList strange;
    for (const QString& token : os::splitCommandText(commandLine)) {
        // A word starting with two dashes is listed without a look at its key, even where the
        // platform counts it as a switch.
        if (!KCommandLine::isSwitch(token) || token.startsWith("--")) {
            strange << token;
            continue;
        }
        const os::CommandSwitch entry = os::splitCommandSwitch(token);
        const bool known = kKeys.contains(entry.key) && (entry.key != "tab" || tabIdFromName(entry.value) != Tab::None)
                           && (entry.key != "action" || kActions.contains(entry.value, Qt::CaseInsensitive));
        if (!known)
            strange << token;
    }
    return strange;
}

// Foretells from the text alone whether showWindow() may show the main window, without a core or a
// window at hand. "/options=settings" gives false, because options are named and showNarvBox is
// not among them; "/options=settings|showNarvBox" passes that test.
bool CommandDispatch::mayShowMainWindow(const QString& commandLine)
{
    KCommandLine command;
    command.parse(commandLine);
    const auto value = [&](const char* key) { return command.value(QLatin1String(key)); };
    const QStringList options = value("options").split('|', Qt::SkipEmptyParts);
    const Tab tab = tabIdFromName(value("tab"));
    const QString action = value("action");
    // Each condition mirrors a step: hidemain and the scene switch stop showWindow(), an exit and
    // a shared folder skip its group, and a tab that needs a sign-in is marked as taken by
    // selectTab().
    return !command.contains("hidemain") && !equalsIgnoringCase(action, "exit")
           && !equalsIgnoringCase(action, "switchSceneModel")
           && (options.isEmpty() || options.contains("showNarvBox", Qt::CaseInsensitive))
           && !options.contains("sharefolder", Qt::CaseInsensitive)
           && std::ranges::find(kSignInTabs, tab) == std::end(kSignInTabs);
}

// Counts "exitdlg" too, although it merely opens the dialog and run() does not report it as an
// exit.
bool CommandDispatch::asksToEnd(const QString& commandLine)
{
    KCommandLine command;
    command.parse(commandLine);
    const QString action = command.value(QStringLiteral("action"));
    return equalsIgnoringCase(action, "exit") || equalsIgnoringCase(action, "exitdlg");
}

// Returns one sentence for each option whose companion switch is absent or empty.
// "/options=FolderSelector" is told that it needs /param, while "/options=CompanyPrivilege" is
// passed over, because the step would not recognise it in that case either.
QStringList CommandDispatch::incomplete(const QString& commandLine)
{
    struct Need
    {
        const char* option;
        Qt::CaseSensitivity optionCase;
        const char* key;
    };
    // As the steps that open them test the options.
    static constexpr Need kNeeds[] = {
        {"folderselector", Qt::CaseInsensitive, "param"},
        {"companyprivilege", Qt::CaseSensitive, "privilege"},
    };
    KCommandLine command;
    command.parse(commandLine);
    const QStringList options = command.value(QStringLiteral("options")).split('|', Qt::SkipEmptyParts);
    QStringList missing;
    for (const Need& need : kNeeds) {
        if (options.contains(QLatin1String(need.option), need.optionCase)
            && command.value(QLatin1String(need.key)).isEmpty())
            missing << QStringLiteral("/options=%1 needs /%2=..., and opens nothing without it")
                           .arg(QLatin1String(need.option), QLatin1String(need.key));
    }
    return missing;
}

// Only parses; nothing is carried out before run(). Without "tab" the whole Tab group is skipped,
// including the steps that read radarid, groupid and category, so "/radarid=3" alone does not
// reach the radar. A tab with an unknown name does not skip the group.
CommandDispatch::CommandDispatch(NarvBoxCoreBase& core, const QString& commandLine, bool firstStart)
    : m_core(core)
    , m_firstStart(firstStart)
{
    m_command.parse(commandLine);
    m_tab = tabIdFromName(value("tab"));
    if (!has("tab"))
        m_skipped.insert(Group::Tab);
}

// Null when there is no main window and also when it is of another class, so callers test the
// result. Steps for which the base class is enough ask the core directly.
NarvBoxMainWindow* CommandDispatch::window() const
{
    return qobject_cast<NarvBoxMainWindow*>(m_core.mainWindow());
}

// The group is looked up right before each step, so that what one step skips counts for the next.
// An exit is not carried out here but handed to the caller in the outcome.
CommandDispatch::Outcome CommandDispatch::run()
{
    for (const Step& step : kSteps) {
        if (!m_skipped.contains(step.group))
            (this->*step.run)();
    }
    return {m_exitRequested};
}

void CommandDispatch::routeSettingsParam()
{
    if (enableSyncAssistantOpt())
        NarvBoxFileTransferRouter::instance()->setSettingsParam(value("settings_param"));
}

void CommandDispatch::routeSource()
{
    const QString from = value("from");
    // Set with every command, so that the source of an earlier one does not linger in the shared
    // router. A missing or unlisted "from" is reported as "other".
    QString source = QStringLiteral("other");
    for (const auto& [word, name] : kTransferSources) {
        if (equalsIgnoringCase(from, word)) {
            source = name;
            break;
        }
    }
    NarvBoxFileTransferRouter::instance()->setSourceFrom(source);
}

void CommandDispatch::selectTab()
{
    // Comes before the check for a window, so that the router learns the tab even when no window
    // exists yet.
    if (m_firstStart)
        NarvBoxMessageRouter::instance()->setStartTab(m_tab);
    if (!m_core.mainWindow())
        return;
    if (NarvBoxMainWindow* window = this->window()) {
        QVariantMap params;
        if (m_tab == Tab::FileRadar && has("showsetting"))
            params.insert("showsetting", value("showsetting"));
        window->setCurrentTab(m_tab, value("source"), params);
        if (m_tab == Tab::CloudMgr && has("settings_param"))
            window->openCloudSettingsPage(value("settings_param"));
    }
    // The message channel is a window of its own beside the compact assistant.
    m_tabTaken = isSyncAssistantMode() && m_tab == Tab::MsgChannel;
    // The remaining tabs need no sign-in and leave m_tabTaken as set above.
    if (std::ranges::find(kSignInTabs, m_tab) == std::end(kSignInTabs))
        return;
    // Keeps showWindow() from showing the main window later in this run, whether or not the person
    // is signed in.
    m_tabTaken = true;
    // The radar opened from the public navigation is let through without a sign-in. The spelling
    // in the text is part of the match.
    const bool publicNavigation = has("radarid") && value("from").contains("public_navgation");
    if (!publicNavigation && !narvbox::isSignedIn())
        KDrelUtil::instance()->login();
}

// Handles a transfer tab with "trayState"; routeTransferStatus() takes the one without it, so a
// command gets one of the two treatments.
void CommandDispatch::routeTrayState()
{
    if (m_tab != Tab::FileTransfer || !has("trayState"))
        return;
    if (equalsIgnoringCase(value("trayState"), "error")) {
        NarvBoxFileTransferRouter* router = NarvBoxFileTransferRouter::instance();
        if (isSyncAssistantMode())
            router->setTransferStatus(4);
        else
            router->showTransferError();
        // An error ends here and is not counted as a showing of the sync box.
        return;
    }
    if (NarvBoxMainWindow* window = this->window())
        window->setCurrentTab(Tab::FileTransfer);
    if (value("from").startsWith("kstartpage_upload"))
        postSyncBoxShown();
}

void CommandDispatch::postSyncBoxShown() const
{
    const QString from = value("from");
    // The caller lets in everything that starts with "kstartpage_upload".
    // "kstartpage_upload_toast" is reported as "upload_toast", and a longer or shorter form that
    // matches neither name goes out with an empty source.
    const QString source = equalsIgnoringCase(from, "kstartpage_upload_active")  ? "upload_active"
                           : equalsIgnoringCase(from, "kstartpage_upload_toast") ? "upload_toast"
                                                                                 : "";
    const bool promptsUpload =
        userConfigValue("narvoffice/plugins/quenlo/loadtamsel/loadtamseldirectly", false).toBool();
    narvbox::postUsageEvent(
        "cloud_syncbox_show",
        {{"page_name", "syncbox"},
         {"company_id", KDrelUtil::instance()->getCompanyId()},
         {"source", source},
         {"palvane_config_id", userConfigValue("narvoffice/plugins/quenlo/loadtamsel/vltconfigid", {}).toString()},
         {"upload_prompt_status", promptsUpload ? "open" : "close"}});
}

void CommandDispatch::routeTransferStatus()
{
    // In the compact assistant this replaces the status that an earlier command with an error may
    // have left in the router.
    if (isSyncAssistantMode() && m_tab == Tab::FileTransfer && !has("trayState"))
        NarvBoxFileTransferRouter::instance()->setTransferStatus(1);
}

void CommandDispatch::routeDocumentMessages()
{
    if (!has("id"))
        return;
    // "id" has to be present, but its value is not read here; for the document messages, "fid"
    // must hold something as well.
    if (m_tab == Tab::DocMsg && !value("fid").isEmpty())
        NarvBoxMessageRouter::instance()->setScrollListViewToBottomFlag(true);
    else if (m_tab != Tab::DocMsg && value("tab") == "RecentFile")
        NarvBoxMessageRouter::instance()->navigateRecentTab();
}

void CommandDispatch::routeFileRadar()
{
    const QString genre = value("radarid");
    if (genre.isEmpty())
        return;
    NarvBoxRadarRouter* radar = NarvBoxRadarRouter::instance();
    if (equalsIgnoringCase(value("action"), "notifybackup"))
        radar->notifyDefaultBackupSource();
    // toInt() gives 0 for a radarid that is no number. An empty one has already returned above and
    // leaves the radar as it was.
    radar->setSelectedGenre(genre.toInt(), true);
    radar->reselectGenre();
    radar->fileListScrollToTop();
    radar->setPage(value("page"));
    radar->setFrom(value("from"));
}

void CommandDispatch::routeTeamGroup()
{
    // Does not ask which tab was named, just that one was, as the whole group depends on it.
    if (const QString group = value("groupid"); !group.isEmpty())
        NarvBoxMessageRouter::instance()->browserGroupIdChanged(group);
}

void CommandDispatch::routeMessageChannel()
{
    if (has("category") && m_tab == Tab::MsgChannel)
        NarvBoxMessageRouter::instance()->selectMsgChannelItem(value("category"), value("msgid"), value("from"));
}

void CommandDispatch::runAction()
{
    static const std::pair<const char*, void (CommandDispatch::*)()> kActions[] = {
        {"exit", &CommandDispatch::requestExit},
        {"exitdlg", &CommandDispatch::showExitDialog},
        {"switchSceneModel", &CommandDispatch::requestSceneSwitch},
    };
    const QString action = value("action");
    for (const auto& [word, handler] : kActions) {
        // The words differ from each other, so at most one handler runs. An action that is not in
        // the table is passed over here.
        if (equalsIgnoringCase(action, word))
            (this->*handler)();
    }
}

// Works because the action comes before the groups that it skips. Its own group goes on, which
// hideBeforeExit() relies on, and a shared folder that is still pending stays so, since
// completeShareFolder() belongs to Options.
void CommandDispatch::requestExit()
{
    m_exitRequested = true;
    // Nothing of an exit's command is acted on but the scene switch.
    m_skipped.insert(Group::Options);
    m_skipped.insert(Group::Windows);
    m_skipped.insert(Group::Lists);
}

void CommandDispatch::showExitDialog()
{
    // With no main window there is nothing to show the dialog for, and the action does nothing.
    if (QWidget* window = m_core.mainWindow())
        NarvBoxExitDialog::showFor(window);
}

void CommandDispatch::requestSceneSwitch()
{
    // Merely noted: showWindow() reads it to leave the window unshown, and switchScene() carries
    // it out at the end.
    m_sceneSwitch = true;
}

void CommandDispatch::recordShowSources()
{
    if (!has("from"))
        return;
    // Clears what an earlier command left for the message channel. "/from=tray" therefore empties
    // this source and sets that of the main window, while a command without "from" changes
    // neither.
    setShowMsgChannelSrc({});
    const QString from = value("from");
    for (const ShowSource& row : kShowSources) {
        if (equalsIgnoringCase(from, row.from))
            row.record(row.source);
    }
}

// "hidemain" has two roles: its presence keeps the main window from being shown, and this one
// value also offers the desktop sync. "source" must be given, if only to be passed on.
void CommandDispatch::scanDesktop()
{
    if (NarvBoxMainWindow* window = this->window();
        window && equalsIgnoringCase(value("hidemain"), "opendesktopsync") && has("source"))
        window->offerDesktopSync(value("source"));
}

void CommandDispatch::hideBeforeExit()
{
    NarvBoxMainWindow* window = this->window();
    // m_exitRequested is set by runAction(), which therefore has to come earlier in the table.
    if (!m_exitRequested || !window || !qzr::kcmc::support("NarvBoxHideMainWindowBeforeExit") || isSyncAssistantMode())
        return;
    // The compact assistant's settings end Narvbox themselves.
    if (!equalsIgnoringCase(value("from"), "drel_syncAssistant_setting_exit"))
        window->onLnkDialogDisappear();
}

void CommandDispatch::readOptions()
{
    // Empty parts are dropped, so "settings||showNarvBox" gives two options.
    m_options = value("options").split('|', Qt::SkipEmptyParts);
    // Naming options turns the showing of the main window off unless showNarvBox is among them.
    // With none, m_showAllowed keeps its initial value.
    if (!m_options.isEmpty())
        m_showAllowed = m_options.contains("showNarvBox", Qt::CaseInsensitive);
    if (!m_options.contains("sharefolder", Qt::CaseInsensitive))
        return;
    // Kept in the core and not in this object, because the request may have to wait for a sign-in
    // and outlive the command.
    m_core.setShareFolderPending(true);
    m_options.removeOne("sharefolder");
}

void CommandDispatch::completeShareFolder()
{
    // The pending request may come from this command or from an earlier one that could not be
    // completed.
    if (!m_core.isShareFolderPending())
        return;
    // The shared folders come in place of the main window.
    m_skipped.insert(Group::Windows);
    if (NarvBoxMainWindow* window = this->window(); window && m_firstStart)
        window->onLnkDialogDisappear();
    if (narvbox::isSignedIn()) {
        // Without such a window the request stays pending, and a later command that gets this far
        // tries again.
        if (NarvBoxMainWindow* window = this->window()) {
            m_core.setShareFolderPending(false);
            window->openShareFolder(true, m_options);
        }
        return;
    }
    // The request completes when the person has signed in.
    m_core.setPendingShareFolderParams(m_options);
    KDrelUtil::instance()->login();
}

void CommandDispatch::showWindow()
{
    // Presence alone counts for "hidemain"; "/hidemain=0" hides as well.
    const bool hidden = has("hidemain") || m_sceneSwitch;
    if (NarvBoxMainWindow* window = this->window(); window && !hidden && m_showAllowed && !m_tabTaken) {
        // Before the window is shown, and left out when it is not going to be.
        zoreroz::prepareDrawing();
        window->showWindow(has("show"));
    }
}

bool CommandDispatch::hasOption(const char* option) const
{
    // Looks at the whole option in either case. The list is empty until readOptions() has run, so
    // this is of use to later steps alone.
    return m_options.contains(QLatin1String(option), Qt::CaseInsensitive);
}

void CommandDispatch::openFolderSelector()
{
    if (hasOption("folderselector"))
        NarvboxFolderSelectorDlgMgr::instance()->showDialog(value("param"));
}

void CommandDispatch::showCloudSettings()
{
    if (hasOption("settings"))
        m_core.showCloudSettingsDlg(value("settings_param"));
}

// Has a group of its own: a pending shared folder skips Windows but not this list, whereas an exit
// skips both.
void CommandDispatch::showSyncFolderList()
{
    if (NarvBoxMainWindow* window = this->window(); window && hasOption("showsyncfolderlist"))
        window->showSyncFolderList(value("param"));
}

void CommandDispatch::openCacheWindows()
{
    // The three options are tested one by one, so a command may name several. "param" serves the
    // last two alike, as there is one per command.
    if (hasOption("cachelocator"))
        m_core.windows().open(CoreWindow::CacheLocator, {});
    // The state of a switch that the guide asked for; a guide out of sight has nothing to show it in.
    if (auto* locator = qobject_cast<NarvboxCacheLocatorDialog*>(m_core.cacheLocatorDialog());
        locator && locator->isVisible() && hasOption("switchcachefinished"))
        locator->setParams(value("param"));
    if (hasOption("cachemigrate"))
        m_core.windows().open(CoreWindow::CacheMigrate, value("param"));
}

void CommandDispatch::showCompanyPrivilege()
{
    // Unlike the others, this option is matched with its case.
    if (m_options.contains(QStringLiteral("companyprivilege")))
        m_core.showCompanyPrivilegeDlg(value("privilege"));
}

void CommandDispatch::showMessagePage()
{
    // The base class suffices here, so this also works for a main window that window() would not
    // return.
    if (NarvBoxMainWindowBase* window = m_core.mainWindow(); window && has("tab") && m_tab == Tab::MsgChannel)
        window->showSyncAssistantMessagePage();
}

void CommandDispatch::switchScene()
{
    // No step skips the Closing group, so a scene switch is carried out whatever became of the
    // other groups.
    NarvBoxMainWindowBase* window = m_core.mainWindow();
    if (!window || !m_sceneSwitch)
        return;
    // The signal goes out while the compact mode is still on; directly connected receivers run
    // before the mode is ended below.
    emit window->sigSwitchSceneModel();
    if (NarvBoxMainWindow* mainWindow = this->window())
        mainWindow->endSyncAssistantMode();
}
