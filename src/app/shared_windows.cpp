#include "app/shared_windows.h"

#include "core/cloud_svr.h"
#include "core/core_base.h"
#include "core/main_window_base.h"
#include "sharedwindows/api/export_object.h"

namespace {

/// The add-on's own seat among the modules: a middle priority, and windows shown both ways.
constexpr int kAddonLevel = 15;

class AddonSharedWindows final : public IKNarvBoxExportObjectBase
{
public:
    AddonSharedWindows()
        : IKNarvBoxExportObjectBase(narvbox::kAddonCallFrom)
    {
    }

private:
    int getUserLevel() override { return kAddonLevel; }
    bool getAllowOpenOuterWindow() override { return true; }
    bool getAllowOpenWindowByOuter() override { return true; }

    /// The add-on's dialogs of its own stand over its main window, when it has one.
    /// A module that carries out the conflict dialog's choice itself, or embeds it, says so among its arguments.
    bool prepareShowWindow(bool isSelfRequest, KSharedWindowType::WindowType, const QMap<QString, QString>& arguments,
                           QWidget*& parent, QVariantMap& creationArguments) override
    {
        if (isSelfRequest && !parent)
            parent = narvbox::mainWindow();
        for (const char* key : {"handlerResultByCaller", "component"}) {
            if (arguments.contains(key))
                creationArguments.insert(key, QVariant(arguments.value(key)).toBool());
        }
        return true;
    }

    // The add-on wears its own skin.
    bool usesHostSkin() override { return false; }
    void applyHostSkin(const QString&, const QString&) override { }
    void releaseHostSkin(const QString&) override { }
    void reservedForModule() override { }
};

/// The conflict dialog is a window of the add-on's own: the service does not know it, the add-on opens it for whoever
/// asks, through the shared windows, as a sibling module would.
void serveConflictDialog(KSharedWindowUserBase* addon)
{
    NarvBoxCloudSvr* service = narvbox::cloudSvr();
    if (!service)
        return;
    service->serveLocally("showResolveFileConflictDlg", [addon](const cloud::Call& call) {
        const auto arg = call.argument<narv::drel::ShowResolveFileConflictDlgArg>();
        if (!arg || arg->fileId.empty() || arg->localFilePath.empty())
            return call.fail(KCloudSvrProxy::tr("The request is malformed."));
        const QMap<QString, QString> arguments{{"fileId", QString::fromStdString(arg->fileId)},
                                               {"groupId", QString::fromStdString(arg->groupId)},
                                               {"filePath", QString::fromStdString(arg->localFilePath)},
                                               {"isLocal", arg->bIsRoamingFileCache ? "true" : "false"},
                                               {"isConflict", "true"},
                                               {"source", "transfer"}};
        if (addon->showSharedWindow(KSharedWindowType::KSharedWindowType_FileConflictDlg, nullptr, arguments))
            call.reply();
        else
            call.fail(KCloudSvrProxy::tr("The window that compares the versions cannot be shown."));
    });
}

} // namespace

namespace narvbox {

void joinSharedWindows()
{
    static AddonSharedWindows* const addon = [] {
        auto* user = new AddonSharedWindows;
        user->init();
        return user;
    }();
    serveConflictDialog(addon);
}

} // namespace narvbox
