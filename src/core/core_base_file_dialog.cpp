#include "core/core_base.h"

#include "core/helpers/dialog_filters.h"
#include "core/helpers/file_dialogs.h"
#include "core/main_window_base.h"
#include "platform/runtime/plugin_manager.h"
#include "platform/runtime/runtime.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibrary>
#include <QPalette>

namespace {

QString findDialogLibrary()
{
    const QString name = QStringLiteral("kcloudfiledialog");
    QString folder = KPluginManager::instance()->getPluginPath(name);
    if (folder.isEmpty())
        return {};
    // Frameworks that were updated outside the installation bring their own plug-ins.
    const QString root = qzr::dirs::officeInstallRoot();
    if (folder.startsWith(root) && !qzr::dirs::frameworks().startsWith(root))
        folder = qzr::dirs::frameworks("addons/" + name);
    const QString path = folder + '/' + qzr::getLibFileName(name);
    return QFile::exists(path) ? path : QString();
}

} // namespace

QString NarvBoxCoreBase::cloudFileDialogLibraryPath()
{
    static const QString path = findDialogLibrary();
    return path;
}

std::unique_ptr<KCfdInputBoxBase> NarvBoxCoreBase::createCloudFileDialogProxy()
{
    const QString path = cloudFileDialogLibraryPath();
    const QFunctionPointer entry = path.isEmpty() ? nullptr : QLibrary::resolve(path, KCfdInputBoxBase::kFactoryName);
    return std::unique_ptr<KCfdInputBoxBase>(entry ? reinterpret_cast<KCfdInputBoxBase::Factory>(entry)() : nullptr);
}

QString NarvBoxCoreBase::selectFolderByCloudFileDialog(QWidget* parent, const QString& title,
                                                       const QString& businessFrom, const QString& confirmButton)
{
    const KCfdInputBoxBase::Parameters parameters = {
        {"Title", title},
        {"ConfirmButton", confirmButton.isEmpty() ? QObject::tr("ok") : confirmButton},
        {"InitialDir", {}},
        {"Index", "2"},
        {"allFilter", " |*.xxx"},
        {"AppName", QCoreApplication::applicationName()},
        {"AllowMultiSel", "1"},
        {"IsCloudCmdTag", "0"},
        {"IsOpenSaveFileDialog", "1"},
        {"IsShowRecentTab", "0"},
        {"IsShowCloudTab", "0"},
        {"AllowSelRoot", "1"},
        {"IsCacheFullPath", "1"},
        {"BusinessFrom", businessFrom},
    };
    return narvbox::NarvBoxHelper::runCloudFileDialog(parent, parameters, KCfdInputBoxBase::Mode::Save,
                                                      KCfdInputBoxBase::Flag::Browse)
        .value(0);
}

QPalette NarvBoxCoreBase::fileDialogPalette() const
{
    return {};
}

QStringList NarvBoxCoreBase::selectFilesByCloudFileDialog(const QString& title, bool allowMultiSel,
                                                          bool noCloudMetaData, const QString& businessFrom)
{
    if (!mainWindow())
        return {};
    using namespace narvbox::NarvBoxHelper;
    const QString filter = fileDialogFilter({});
    KCfdInputBoxBase::Parameters parameters = {
        {"Title", title},
        {"DefaultExt", "*"},
        {"Filter", filter},
        {"Filters", filter},
        {"Index", "2"},
        {"selectedFilter", QString("%1(%2)").arg(QObject::tr("Normal Files"), normalFilesPatterns())},
        {"AppName", QCoreApplication::applicationName()},
        {"AllowMultiSel", allowMultiSel ? "1" : "0"},
        {"IsCloudCmdTag", "0"},
        {"IsShowRecentTab", "1"},
        {"IsShowCloudTab", "1"},
        {"IsBrowserVirtualPath", "0"},
        {"BusinessFrom", businessFrom},
    };
    if (!noCloudMetaData)
        parameters.insert("IsReturnCloudMetaData", "1");
    return runCloudFileDialog(mainWindow(), parameters, KCfdInputBoxBase::Mode::Open);
}
