#include "features/folders/sync_folder_dialog.h"

#include "cloudclient/drel_util.h"
#include "core/cloud_svr.h"
#include "core/core_base.h"
#include "core/helpers/display_text.h"
#include "core/helpers/module_paths.h"
#include "core/main_window_base.h"
#include "core/request.h"
#include "core/usage_event.h"
#include "features/folders/sync_folder_js_api.h"
#include "features/folders/team_office.h"
#include "platform/ui/lite_style.h"
#include "platform/web/container.h"

using PyraLiteUi::KDrelUtil;

namespace {

const char* const kFolderCounts[] = {"localSyncFolderCount", "cloudSyncFolderCount", "companySyncFolderCount",
                                     "companyCloudSyncFolderCount"};

bool placesOnScreen(const QString& callFrom)
{
    return callFrom.compare("syncAssistant", Qt::CaseInsensitive) == 0 || callFrom == "cloudSettingsDlg"
           || callFrom == "addSyncFolderSuccess";
}

/// Its name is in no usage event: the window reports its use in events of its own.
NarvBoxCommonDialog::AppTypeInfo syncFolderWindow()
{
    return {narvbox::NarvBoxHelper::syncFolderTitle(), "Sync Folder", "Sync Folder"};
}

} // namespace

SyncFolderDlgMgr::SyncFolderDlgMgr() = default;

SyncFolderDlgMgr::~SyncFolderDlgMgr()
{
    delete m_dialog;
}

void SyncFolderDlgMgr::getSyncFolderCount(const QString& callFrom)
{
    const QString userId = KDrelUtil::instance()->getUserId();
    if (userId.isEmpty() || !narvbox::cloudSvr())
        return;
    genericRequest("getSyncFolderCount", {{"userID", userId}, {"callFrom", callFrom}})
        .send(this, &SyncFolderDlgMgr::onGetSyncFolderCount);
}

void SyncFolderDlgMgr::onGetSyncFolderCount(bool ok, const QString&, const DrelIpcResult& result)
{
    const QString callFrom = replyEntry(result, "callFrom");
    int total = 0;
    for (const char* key : kFolderCounts)
        total += replyEntry(result, key).toInt();
    // Only a count that came tells that there is no folder; the page says what went wrong otherwise.
    if (succeeded(ok, result) && total == 0)
        teamoffice::addSyncFolder("narvbox_mainbox");
    else
        showSyncFolderDlg(callFrom);
}

void SyncFolderDlgMgr::showSyncFolderDlg(const QString& callFrom)
{
    if (!m_dialog)
        m_dialog = new SyncFolderDlg;
    m_dialog->setPageFlag(callFrom);
    m_dialog->showDialog(true, placesOnScreen(callFrom));
}

SyncFolderDlg::SyncFolderDlg()
    : NarvBoxCommonDialog(nullptr, false, false)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(narvbox::NarvBoxHelper::syncFolderTitle());
    setAppType(SyncFolder, syncFolderWindow());
    connect(KDrelUtil::instance(), &KDrelUtil::userLoginStatusChange, this, &SyncFolderDlg::onLoginStatusChanged);
    if (const NarvBoxMainWindowBase* mainWindow = narvbox::mainWindow())
        connect(mainWindow, &NarvBoxMainWindowBase::sigSwitchSceneModel, this, &SyncFolderDlg::slot_switchSceneModel);
}

void SyncFolderDlg::onLoginStatusChanged()
{
    if (!narvbox::isSignedIn())
        close();
}

void SyncFolderDlg::slot_switchSceneModel()
{
    close();
}

void SyncFolderDlg::reportAppShow(bool) { }

void SyncFolderDlg::reportAppClick(const QString& target)
{
    const QString userType = narvbox::cloudSvr() ? NarvBoxCloudSvr::userType() : QString();
    narvbox::postUsageEvent("narvbox_mainbox_syncfolders_panel_click", {{"target", target}, {"usertype", userType}});
}

void SyncFolderDlg::closeDialog()
{
    close();
}

void SyncFolderDlg::initContentWidget()
{
    auto* page = new SyncFolderCentralWidget(this);
    page->init(QDir(narvbox::NarvBoxHelper::moduleDirPath()).filePath("mui/default/html/syncfolder/index.html"),
               "narvbox_sync_folder");
    page->KxCommonWebWidget::setPageFlag(pageFlag());
    setContentWidget(page);
}

SyncFolderCentralWidget::SyncFolderCentralWidget(QWidget* parent)
    : KxCommonWebWidget(parent)
{
}

void SyncFolderCentralWidget::setPageFlag(const QString& flag)
{
    KxCommonWebWidget::setPageFlag(flag);
    emit sig_updatePageFlag(flag);
}

QSize SyncFolderCentralWidget::sizeHint() const
{
    return px(800, 440);
}

zoreroz::KxCommonJsApi* SyncFolderCentralWidget::createJsApi()
{
    auto* api = new SyncFolderJsApi(container(), this);
    connect(api, &SyncFolderJsApi::webPageInitialed, this, &SyncFolderCentralWidget::showWebWidget);
    connect(this, &SyncFolderCentralWidget::sig_updatePageFlag, api, &SyncFolderJsApi::onUpdatePageFlag);
    return api;
}
