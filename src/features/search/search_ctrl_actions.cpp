// What happens when the person opens a result, its folder, or asks for content search.

#include "cloudclient/drel_util.h"
#include "core/core_base.h"
#include "core/helpers/account_privileges.h"
#include "core/helpers/open_cloud.h"
#include "core/helpers/open_local.h"
#include "core/helpers/service_windows.h"
#include "core/main_window_base.h"
#include "core/request.h"
#include "core/usage_event.h"
#include "features/search/search_ctrl.h"
#include "platform/runtime/product.h"

#include <QDir>

using PyraLiteUi::KDrelUtil;
using namespace SearchRole;

namespace {

QString loggedInText()
{
    return KDrelUtil::instance()->isLogined() ? "true" : "false";
}

QString filestatus(bool cloud)
{
    return cloud ? "cloudfile" : "localfile";
}

/// The local file of a record: its name in its location folder.
QString localPathOf(const QModelIndex& index)
{
    // QDir joins folder and name with a slash, so "C:/docs" and "a.txt" give "C:/docs/a.txt"; a
    // name that is already an absolute path comes back unchanged.
    return QDir(index.data(LocationRole).toString()).absoluteFilePath(index.data(NameRole).toString());
}

} // namespace

// Chooses how to open a record by where it lives and what kind it is, then reports the action in
// two usage events. The events go out even when nothing was opened, such as for a cloud folder
// while cloudSvr() returns null.
void NarvBoxMiniSearchCtrl::onItemDoubleClick(const QString& tab, const QModelIndex& index)
{
    const QString fileId = index.data(FileIdRole).toString();
    const QString name = index.data(NameRole).toString();
    const QString groupId = index.data(GroupIdRole).toString();
    const bool cloud = index.data(IsCloudRole).toBool();
    const auto kind = SearchKind(index.data(KindRole).toInt());
    // Stays empty for groups and folders, so the second event tells them apart from files.
    QString status;
    if (!cloud) {
        narvbox::NarvBoxHelper::openLocalFile(localPathOf(index));
        status = "file";
    } else if (kind == SearchKind::File) {
        narvbox::NarvBoxHelper::openCloudFile(name, fileId, groupId);
        status = "file";
    } else if (narvbox::cloudSvr()) {
        // A folder, deleted or not, goes out with its own id and its group's. A group or a linked
        // folder sends an empty file id, which leaves the group id alone to name the place.
        const bool namesFolder = kind == SearchKind::Folder || kind == SearchKind::DeletedFolder;
        genericRequest("navigateToCloudPaah", {{"fileId", namesFolder ? fileId : QString()}, {"groupId", groupId}})
            .send();
    }
    const QString loggedIn = loggedInText();
    narvbox::postUsageEvent("narvbox_miniwidget_fileopen", {{"islogined", loggedIn},
                                                            {"position", "searchpanel"},
                                                            {"operate", "doubleclick"},
                                                            {"filestatus", filestatus(cloud)}});
    narvbox::postUsageEvent("narvbox_miniwidget_searchpanel_resultpage_doubleclick",
                            {{"islogined", loggedIn}, {"tab", tab}, {"status", status}});
}

void NarvBoxMiniSearchCtrl::onItemIconClick(const QModelIndex& index)
{
    const bool cloud = index.data(IsCloudRole).toBool();
    if (cloud) {
        const QString fileId = index.data(FileIdRole).toString();
        const QString groupId = index.data(GroupIdRole).toString();
        // Both ids are needed to name the place; with either one empty nothing opens, yet the
        // click is still reported below.
        if (!fileId.isEmpty() && !groupId.isEmpty())
            KDrelUtil::instance()->openCloudDisk(fileId, groupId);
    } else {
        // Qt paths use forward slashes, which become backslashes on Windows before the path is
        // handed on.
        narvbox::NarvBoxHelper::openContainingFolder(QDir::toNativeSeparators(localPathOf(index)));
    }
    narvbox::postUsageEvent("narvbox_miniwidget_searchpanel_resultpage_folderbtnclick",
                            {{"islogined", loggedInText()}, {"filestatus", filestatus(cloud)}});
}

// Works down a ladder where the first step that applies ends the call: sign-in, the question
// whether to turn content search on, the company guide, the main window's guide, and last the
// service's payment window. The order matters, since the later steps ask about the account and so
// need someone signed in. After a sign-in the request is not resumed here.
void NarvBoxMiniSearchCtrl::onContentSearchOpenBtnClicked(const QString& source)
{
    KDrelUtil* util = KDrelUtil::instance();
    if (!util->isLogined()) {
        util->login("home");
        return;
    }
    // An account that has the privilege is only asked to confirm; the status changes later, in
    // onShowEnableContentSearchMsgBoxReturn.
    if (narvbox::NarvBoxHelper::accountQueryCoversAll({"full_text_search"})) {
        emit showEnableContentSearchMsgBox();
        return;
    }
    // A company drive without this support also skips the main window's guide and ends at the
    // payment window request.
    if (util->isCompanyCloudDrive() && qzr::kcmc::support("NarvBoxMiniSearchCtrlShowNoPrivilegeWebDialog")) {
        narvbox::NarvBoxHelper::showCorpUpgradePrivilegePayGuide({{"privilege", "full_text_search"},
                                                                  {"source", source},
                                                                  {"utmMedium", "full_text_search"},
                                                                  {"utmBuySource", "filename_asistant"},
                                                                  {"position", "full_text_search"}});
        return;
    }
    // Where the main window offers the membership guide for content search, it takes the place of the service's.
    if (NarvBoxCoreBase* core = NarvBoxCoreBase::instance(); core && !util->isCompanyCloudDrive()) {
        NarvBoxMainWindowBase* window = core->mainWindow();
        // With no window, a hidden one, or a request that is not opened, control falls through to
        // the payment window.
        if (window && window->isVisible() && window->requests().open(MainWindowRequest::ContentSearchGuide))
            return;
    }
    const QString userId = util->getUserId();
    if (userId.isEmpty())
        return;
    genericRequest("showPayGuideWindow",
                   {{"userId", userId}, {"source", source}, {"payGuideType", "FullTextSearchUpgrade"}})
        .send();
}

void NarvBoxMiniSearchCtrl::onShowEnableContentSearchMsgBoxReturn(QDialog::DialogCode code)
{
    // The status is read when the box closes, so an accepted box sends no request if the index is
    // by then being built or the search is on.
    if (code == QDialog::Accepted && m_contentSearchStatus == ContentOff)
        KDrelUtil::instance()->changeContentSearchStatus(true);
}
