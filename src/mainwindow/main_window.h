#pragma once

#include "core/main_window_base.h"
#include "platform/os/named_lock.h"

#include <QVariantMap>

struct DetectionFileInfo;
class KLiteShadowBorder;
class NarvBoxCentralArea;
class NarvBoxHeaderBar;
class KTrayIcon;
class NarvBoxDesktopBubbles;

namespace narvbox {
class KSyncAssistantWidget;
}

/// Narvbox's one main window: frameless, of a fixed size, with a drawn shadow. In the normal mode the header bar
/// stands over the central area with its tabs; in the sync-assistant mode the window is the compact assistant, on
/// top of other windows near the bottom right of the screen. Closing it only hides it; the core ends the process.
class NarvBoxMainWindow : public NarvBoxMainWindowBase
{
    Q_OBJECT

public:
    /// The core makes it without parent, keeps it as its main window, and then calls setupWindow().
    explicit NarvBoxMainWindow(QWidget* parent = nullptr);
    ~NarvBoxMainWindow() override;

    /// Builds the content, which finds this window through the core, and gives the window its place.
    void setupWindow();

    /// Shows, restores and raises the window. \a fromShowSwitch: the command line asked for it with "show".
    void showWindow(bool fromShowSwitch);
    /// Has the home page check the sync folders for the caller that \a param names (Base64 of a JSON object).
    void showSyncFolderList(const QString& param);
    /// Counts the desktop's files off this thread, then has the service turn desktop sync on for them. \a source
    /// tells the service who asked.
    void scanDesktopFiles(const QString& source);
    /// The same for a request from outside, such as a command line: while desktop sync is off, only once the person
    /// has agreed.
    void offerDesktopSync(const QString& source);
    /// Opens the shared-folder window with the options of the request, or closes it when \a show is false.
    void openShareFolder(bool show, const QStringList& options = {});

    bool isSyncAssistantMode() const { return m_syncAssistantMode; }
    /// Null in the sync-assistant mode.
    NarvBoxHeaderBar* headerBar() const { return m_headerBar; }
    /// The window's content in the sync-assistant mode; null in the normal one.
    narvbox::KSyncAssistantWidget* syncAssistant() const { return m_syncAssistant; }
    NarvBoxCentralArea* centralArea() const { return m_centralArea; }

    // The window's place on the screen.
    /// The requested size, or the default size, kept within the work area of the window's screen. An invalid size
    /// without a screen.
    QSize fitWindowSize(const QSize& requested) const;
    /// The saved place, or else the middle of the work area, checked against the screens.
    void restoreWindowGeometry();
    /// The normal geometry and whether the window is maximised; not in the sync-assistant mode.
    void saveWindowGeometry();

    /// The window's size at 96 dpi, which the mode decides once a process.
    static QSize defaultSize(bool syncAssistantMode);
    /// The compact assistant's size as the settings give it now; what is no positive number there has its default.
    static QSize syncAssistantSize();

public slots:
    void onMinBtnClicked();
    void onCloseBtnClicked();
    void onRestoreMaxBtnClicked();
    /// Hands the memory that the process no longer uses back to the system.
    void onStashProcessMemory();
    /// Hides the window to the tray, as closing it does.
    void onLnkDialogDisappear();
    /// The compact assistant has been given up for the main window: it goes to the tray, and the person hears that
    /// the main window comes at the next start.
    void endSyncAssistantMode();

private slots:
    void onMainWindowFirstShown();
    void onAppAboutToQuit();
    void onWindowReadyToShow();
    void onWindowTitleClicked();
    void onTitleLButtonClick();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    /// Presses anywhere in the window, which its children take before it sees them.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onGetDesktopDirFiles(const QString& source, const QList<DetectionFileInfo>& files);
    void initCentralWidget();
    /// Adds what the window does for the features' requests to its table.
    void addRequests();
    /// Selects the tab, or has the message router open the separate window of that kind.
    void selectTab(Tab tab, const QString& source, const QVariantMap& params);
    void followStateChange(Qt::WindowStates oldState);
    void notePress(QWidget* target, QMouseEvent* press);
    /// Lets the pages of the window's tabs go while it stays hidden, and gives their memory back.
    void releasePages();
    void releaseLibraries();

    bool m_firstPaint = false;
    /// The state before the last minimise, which a restore brings back.
    Qt::WindowStates m_stateBeforeMinimized = Qt::WindowNoState;
    NarvBoxHeaderBar* m_headerBar = nullptr;
    NarvBoxCentralArea* m_centralArea = nullptr;
    narvbox::KSyncAssistantWidget* m_syncAssistant = nullptr;
    KLiteShadowBorder* m_shadow = nullptr;
    KTrayIcon* m_tray = nullptr;
    NarvBoxDesktopBubbles* m_bubbles = nullptr;
    /// Held while the window is shown, so that other processes can tell.
    os::NamedLock m_statusLock;
    const bool m_syncAssistantMode;
    bool m_syncAssistantUseRecorded = false;
    /// Set while showWindow() changes the state, which is no restore by the person.
    bool m_showing = false;
    ulong m_lastPressTime = 0;
    QTimer* m_pageRelease = nullptr;
};
