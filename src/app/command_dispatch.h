#pragma once

#include "core/command_line.h"
#include "core/helpers/tabs.h"

#include <set>

class NarvBoxCoreBase;
class NarvBoxMainWindow;

/// One command line on its way to the routers, settings and windows that it concerns. The steps run in the order of
/// a table, and each reads the switches that it needs; what one step decides for later ones is kept here.
class CommandDispatch
{
public:
    struct Outcome
    {
        bool exitRequested = false;
    };

    CommandDispatch(NarvBoxCoreBase& core, const QString& commandLine, bool firstStart);

    Outcome run();

    /// What of \a commandLine no step reads: tokens that are no switches, unknown keys, and tab or action names that
    /// nothing answers to. The steps pass over them; a person who typed them is told.
    static QStringList notUnderstood(const QString& commandLine);
    /// Whether a first start with \a commandLine is likely to show the main window with a page, from its switches
    /// alone; the steps decide. The start makes ready ahead what such a window waits for.
    static bool mayShowMainWindow(const QString& commandLine);

    /// Whether \a commandLine asks Narvbox to end, with or without the exit dialog: a start for it has nothing to end.
    static bool asksToEnd(const QString& commandLine);

    /// What \a commandLine asks for without the value that it needs, one sentence each: such a window would open
    /// nothing and say nothing.
    static QStringList incomplete(const QString& commandLine);

private:
    /// Steps of a group are passed over together: an exit skips the options, the windows and the lists; a shared-folder
    /// request skips only the windows.
    enum class Group { Source, Tab, Action, Options, Windows, Lists, Closing };
    struct Step
    {
        Group group;
        void (CommandDispatch::*run)();
    };
    static const Step kSteps[];

    bool has(const char* key) const { return m_command.contains(QLatin1String(key)); }
    QString value(const char* key) const { return m_command.value(QLatin1String(key)); }
    /// Null while there is none, or when the core's window is no NarvBoxMainWindow.
    NarvBoxMainWindow* window() const;

    void routeSettingsParam();
    void routeSource();
    void selectTab();
    void routeTrayState();
    void routeTransferStatus();
    void routeDocumentMessages();
    void routeFileRadar();
    void routeTeamGroup();
    void routeMessageChannel();
    void runAction();
    void recordShowSources();
    void scanDesktop();
    void hideBeforeExit();
    void readOptions();
    void completeShareFolder();
    void showWindow();
    void openFolderSelector();
    void showCloudSettings();
    void showSyncFolderList();
    void openCacheWindows();
    void showCompanyPrivilege();
    void switchScene();
    void showMessagePage();
    bool hasOption(const char* option) const;

    void requestExit();
    void showExitDialog();
    void requestSceneSwitch();
    void postSyncBoxShown() const;

    NarvBoxCoreBase& m_core;
    KCommandLine m_command;
    const bool m_firstStart;
    Tab m_tab = Tab::None;
    std::set<Group> m_skipped;
    bool m_exitRequested = false;
    bool m_sceneSwitch = false;
    /// The tab opens a window of its own, or asks for a sign-in, in place of the main window.
    bool m_tabTaken = false;
    /// The options let the main window show.
    bool m_showAllowed = true;
    /// The parts of "options", in their letter case.
    QStringList m_options;
};
