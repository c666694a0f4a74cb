#include "app/shared_windows.h"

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
    bool prepareShowWindow(bool isSelfRequest, KSharedWindowType::WindowType, const QMap<QString, QString>&,
                           QWidget*& parent, QVariantMap&) override
    {
        if (isSelfRequest && !parent)
            parent = narvbox::mainWindow();
        return true;
    }

    // The add-on wears its own skin.
    bool usesHostSkin() override { return false; }
    void applyHostSkin(const QString&, const QString&) override { }
    void releaseHostSkin(const QString&) override { }
    void reservedForModule() override { }
};

} // namespace

namespace narvbox {

void joinSharedWindows()
{
    static AddonSharedWindows* const addon = [] {
        auto* user = new AddonSharedWindows;
        user->init();
        return user;
    }();
    Q_UNUSED(addon)
}

} // namespace narvbox
