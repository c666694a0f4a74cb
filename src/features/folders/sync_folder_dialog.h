#pragma once

#include "platform/web/common_web_widget.h"
#include "schema/results_types.h"
#include "uikit/dialogs/common_dialog.h"
#include "uikit/dialogs/page_flag_receiver.h"

#include <QPointer>

class SyncFolderDlg;

/// The way into the sync-folder page. It first asks how many sync folders the person has: with none, the team-office
/// application lets them add a first one; otherwise the dialog opens. The home page and the sync assistant each hold
/// one.
class SyncFolderDlgMgr : public QObject
{
    Q_OBJECT

public:
    SyncFolderDlgMgr();
    ~SyncFolderDlgMgr() override;

    /// \a callFrom names the page that asks; the page learns it as its flag.
    void getSyncFolderCount(const QString& callFrom);
    /// Opens the dialog, or brings it to the front with the new flag.
    void showSyncFolderDlg(const QString& callFrom);

    SyncFolderDlg* dialog() const { return m_dialog; }

private:
    void onGetSyncFolderCount(bool ok, const QString& callId, const DrelIpcResult& result);

    QPointer<SyncFolderDlg> m_dialog;
};

/// The application window of the sync-folder page. It goes when it is closed, at sign-out, and when the main window
/// changes its scene.
class SyncFolderDlg : public NarvBoxCommonDialog
{
    Q_OBJECT

public:
    SyncFolderDlg();

public slots:
    void onLoginStatusChanged();
    void slot_switchSceneModel();

protected:
    void reportAppShow(bool reportShow) override;
    void reportAppClick(const QString& target) override;
    void closeDialog() override;
    void initContentWidget() override;
};

/// The page host of the sync-folder page, which says to the page from where it was opened.
class SyncFolderCentralWidget : public zoreroz::KxCommonWebWidget, public IKPageFlagReceiver
{
    Q_OBJECT

public:
    explicit SyncFolderCentralWidget(QWidget* parent);

    /// Tells the page as well.
    void setPageFlag(const QString& flag) override;

    QSize sizeHint() const override;

signals:
    void sig_updatePageFlag(const QString& flag);

protected:
    zoreroz::KxCommonJsApi* createJsApi() override;
};
