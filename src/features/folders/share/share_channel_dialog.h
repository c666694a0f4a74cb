#pragma once

#include "uikit/dialogs/common_dialog.h"

class KShareContentWidget;

/// The window of the files that the person shares. Closing it only hides it, as do a sign-out and the main window's
/// change of scene, so that the next opening shows the same window and page.
class KShareChannelDlg : public NarvBoxCommonDialog
{
    Q_OBJECT

public:
    explicit KShareChannelDlg(QWidget* parent = nullptr);
    ~KShareChannelDlg() override;

    /// Shows the window in the middle of the screen and brings it to the front.
    void showDlg();

    KShareContentWidget* content() const { return m_contentWidget; }

public slots:
    void onUserLoginStatusChange(bool loggedIn);
    void slot_switchSceneModel();

private:
    KShareContentWidget* m_contentWidget;
};
