#include "features/folders/share/share_channel_dialog.h"

#include "cloudclient/drel_util.h"
#include "core/core_base.h"
#include "core/helpers/display_text.h"
#include "core/main_window_base.h"
#include "features/folders/share/share_content_widget.h"

using PyraLiteUi::KDrelUtil;

namespace {

NarvBoxCommonDialog::AppTypeInfo shareWindow()
{
    return {narvbox::NarvBoxHelper::fileShareTitle(), "File Share", "share"};
}

} // namespace

KShareChannelDlg::KShareChannelDlg(QWidget* parent)
    : NarvBoxCommonDialog(parent, true, false)
    , m_contentWidget(new KShareContentWidget(this))
{
    setWindowTitle(narvbox::NarvBoxHelper::fileShareTitle());
    setAppType(FileShare, shareWindow());
    setContentWidget(m_contentWidget);
    connect(KDrelUtil::instance(), &KDrelUtil::userLoginStatusChange, this, &KShareChannelDlg::onUserLoginStatusChange);
    if (const NarvBoxMainWindowBase* mainWindow = narvbox::mainWindow())
        connect(mainWindow, &NarvBoxMainWindowBase::sigSwitchSceneModel, this,
                &KShareChannelDlg::slot_switchSceneModel);
}

KShareChannelDlg::~KShareChannelDlg() = default;

void KShareChannelDlg::showDlg()
{
    showDialog(true, true);
}

void KShareChannelDlg::onUserLoginStatusChange(bool loggedIn)
{
    if (!loggedIn && isVisible())
        closeDialog();
}

void KShareChannelDlg::slot_switchSceneModel()
{
    close();
}
