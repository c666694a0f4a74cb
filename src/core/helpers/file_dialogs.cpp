#include "core/helpers/file_dialogs.h"

#include "core/core_base.h"
#include "core/helpers/dialog_filters.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPalette>

namespace narvbox::NarvBoxHelper {
namespace {

using Parameters = KCfdInputBoxBase::Parameters;

Parameters commonParameters(const QString& title, const QString& confirmButton, const QString& businessFrom)
{
    Parameters parameters = {
        {"Title", title},
        {"AppName", QCoreApplication::applicationName()},
        {"IsCloudCmdTag", "0"},
        {"IsShowCloudTab", "1"},
        {"IsBrowserVirtualPath", "0"},
        {"BusinessFrom", businessFrom},
    };
    if (!confirmButton.isEmpty())
        parameters.insert("ConfirmButton", confirmButton);
    return parameters;
}

} // namespace

QString showCloudSaveFileDialog(QWidget* parent, const QString& title, const QString& confirmButton,
                                const QString& initialPath, const QString& businessFrom)
{
    if (!parent)
        return {};
    const QFileInfo initial(initialPath);
    const QString filter = fileDialogFilter({});
    Parameters parameters = commonParameters(title, confirmButton, businessFrom);
    parameters.insert({
        {"DefaultExt", initial.suffix()},
        {"InitialName", initial.fileName()},
        {"Filters", filter},
        {"allFilter", filter},
        {"FilterForQT", filterDisplayEntries(filter).join(";;")},
        {"DefaultFilterIndex", fileDialogFilterIndex(filter, initial.suffix())},
        {"ExtObjects", "0"},
        {"SaveNewCloudFile", "0"},
        {"IsShowRecentTab", "1"},
        {"IgnoreCloudItemLogic", "0"},
        {"isSaveAs", "1"},
        {"IsNewIcon", "1"},
        {"ShowEncryptBtn", "0"},
        {"IsConfirmOverwrite", "1"},
        {"IsDefaultOpenSaved", "0"},
        {"IsOpenSaveFileDialog", "0"},
        {"StatusAfterCreateCompany", "0"},
        {"SetShowSaveAccountEncryptDocCheck", "0"},
    });
    return runCloudFileDialog(parent, parameters, KCfdInputBoxBase::Mode::Save).value(0);
}

QStringList showCloudOpenFileDialog(QWidget* parent, const QString& title, const QString& confirmButton,
                                    const QString& suffix, bool allowMultiSel, bool noCloudMetaData,
                                    const QString& businessFrom)
{
    if (!parent)
        return {};
    const QString filter = fileDialogFilter(suffix);
    Parameters parameters = commonParameters(title, confirmButton, businessFrom);
    parameters.insert({
        {"DefaultExt", "*"},
        {"Filters", filter},
        {"DefaultFilterIndex", fileDialogFilterIndex(filter, suffix)},
        {"AllowMultiSel", allowMultiSel ? "1" : "0"},
        {"IsShowRecentTab", "0"},
    });
    if (!noCloudMetaData)
        parameters.insert("IsReturnCloudMetaData", "1");
    return runCloudFileDialog(parent, parameters, KCfdInputBoxBase::Mode::Open);
}

QStringList runCloudFileDialog(QWidget* parent, const Parameters& parameters, KCfdInputBoxBase::Mode mode,
                               KCfdInputBoxBase::Flag flag)
{
    const auto dialog = NarvBoxCoreBase::createCloudFileDialogProxy();
    if (!dialog)
        return {};
    dialog->setParameters(parameters);
    if (const NarvBoxCoreBase* core = NarvBoxCoreBase::instance())
        dialog->setPalette(core->fileDialogPalette());
    dialog->setDialogFlag(flag);
    return dialog->exec(parent, mode);
}

} // namespace narvbox::NarvBoxHelper
