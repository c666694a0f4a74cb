#pragma once

#include "platform/cloud/codec.h"
#include "uikit/dialogs/common_dialog.h"

#include <QPointer>

class DesktopSyncFileWidget;
class DesktopSyncTitleWidget;
class NarvBoxDesktopSyncEmptyGuideWidget;
class NarvBoxDocMsgLoadingWidget;
class NarvBoxFileRadarSwitchGuideWidget;
class QStackedLayout;
class SpaceFullTipsWidget;

/// The desktop-sync window's body: a loading page while the desktop is listed, then the sync-state band, the space
/// tips and the desktop's files, or a guide when there are none or the desktop's radar is off.
class KDesktopSyncContentWidget : public QWidget
{
    Q_OBJECT

public:
    explicit KDesktopSyncContentWidget(QWidget* parent = nullptr);

    /// Lists the desktop again and asks for the storage figures; \a source tells who opened the window.
    void showContent(const QString& source);

    DesktopSyncTitleWidget* titleWidget() const { return m_title; }
    SpaceFullTipsWidget* tips() const { return m_tips; }
    DesktopSyncFileWidget* fileList() const { return m_fileList; }
    /// The page in sight: the loading page, or what the main page shows (the list or a guide).
    QWidget* shownPage() const;

public slots:
    void onShowRadarGenerFiles();
    void onSetFileListCurrentWidget(int type);
    void onShowRadarFileEmptyGuide(int type);
    void onShowRadarFileSwitchGuide(int type);
    void onShowRadarFileLoadingGuide();
    void onDesktopFileListInit();
    void onShowFileList();
    void onGetCloudStorageFinished(bool ok, const QString& callId, const KRpcResponse& result);
    void onHideSpaceFullTips();
    void onSpaceFullTipsClosed();

private:
    void initUi();
    void showMainPage(QWidget* inner);

    QStackedLayout* m_outerStack = nullptr;
    QStackedLayout* m_innerStack = nullptr;
    NarvBoxDocMsgLoadingWidget* m_loadingPage = nullptr;
    QWidget* m_mainPage = nullptr;
    NarvBoxDesktopSyncEmptyGuideWidget* m_emptyGuide = nullptr;
    NarvBoxFileRadarSwitchGuideWidget* m_switchGuide = nullptr;
    DesktopSyncTitleWidget* m_title = nullptr;
    SpaceFullTipsWidget* m_tips = nullptr;
    DesktopSyncFileWidget* m_fileList = nullptr;
};

/// The desktop-sync window, which the home page and the sync assistant's settings open. It closes when the person
/// signs out or the main window changes its scene.
class KDesktopSyncDlg : public NarvBoxCommonDialog
{
    Q_OBJECT

public:
    explicit KDesktopSyncDlg(QWidget* parent = nullptr);

    /// Builds the body on the first call; each call lists the desktop again and shows the window. \a source tells
    /// who opened it: "narvbox_mainbox", "narvbox_activeguide", "tessary" or "syncAssistant".
    void showDlg(const QString& source);
    KDesktopSyncContentWidget* content() const { return m_content; }

    /// Shows the one window of the process that other code opens, making it on first use, in front.
    static void showFor(QPointer<KDesktopSyncDlg>& kept, const QString& source);

public slots:
    void onUserLoginStatusChange(bool signedIn);
    void slot_switchSceneModel();

private:
    KDesktopSyncContentWidget* m_content = nullptr;
    QWidget* m_parent;
    bool m_built = false;
};
