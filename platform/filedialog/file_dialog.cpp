/*
 * Builds a QFileDialog from a set of text parameters, runs it and returns the chosen paths. The
 * setters only store what they are given, so parameters, palette and flag must be set before
 * exec() to have an effect. exec() makes a new dialog for each call and lets prepare() shape it
 * for opening, saving or picking a folder, with name filters for the first two.
 */
#include "platform/ui/cfd_input_box_base.h"
#include "platform/ui/file_dialog_look.h"

#include <QFileDialog>
#include <QPointer>
#include <QRegularExpression>

namespace {

// Cuts at the first parenthesis, so "Text(*.txt)" and "Text (*.txt)" both give "Text";
// offerFilters() needs this to compare filters written either way.
QString descriptionOf(const QString& displayEntry)
{
    return displayEntry.section('(', 0, 0).trimmed();
}

/// From "Text(*.txt; *.csv)|*.txt; *.csv|..." to Qt's "Text (*.txt *.csv)", ...
QStringList nameFilters(const QString& filterText)
{
    static const QRegularExpression separators("[; ]+");
    const QStringList fields = filterText.split('|');
    QStringList filters;
    // Fields come in pairs of description and patterns; a last field without a partner is left
    // out.
    for (int i = 0; i + 1 < fields.size(); i += 2) {
        QString patterns = fields[i + 1].split(separators, Qt::SkipEmptyParts).join(' ');
        // Here, "*.*" would hide the files without a suffix.
        patterns.replace("*.*", "*");
        const QString description = descriptionOf(fields[i]);
        filters << QStringLiteral("%1 (%2)").arg(description.isEmpty() ? patterns : description, patterns);
    }
    return filters;
}

/// The suite's file dialog over Qt's. It shows local folders; the parameters for other tabs have no effect.
class FileDialog final : public KCfdInputBoxBase
{
public:
    void setParameters(const Parameters& parameters) override { m_parameters = parameters; }
    void setPalette(const QPalette& palette) override { m_palette = palette; }
    void setDialogFlag(Flag flag) override { m_flag = flag; }
    QStringList exec(QWidget* parent, Mode mode) override;

private:
    QString parameter(const char* name) const { return m_parameters.value(name); }
    void prepare(QFileDialog& dialog, Mode mode) const;
    void offerFilters(QFileDialog& dialog) const;

    Parameters m_parameters;
    QPalette m_palette;
    Flag m_flag = Flag::None;
};

QStringList FileDialog::exec(QWidget* parent, Mode mode)
{
    // The parent may be destroyed while the dialog is open, and takes the dialog with it.
    const QPointer dialog = new QFileDialog(parent);
    prepare(*dialog, mode);

    QStringList chosen;
    // The pointer is tested after exec() returns, as it turns null if the parent took the dialog
    // along; the list then stays empty and the delete below does nothing.
    if (dialog->exec() == QDialog::Accepted && dialog) {
        chosen = dialog->selectedFiles();
        zoreroz::rememberFileDialogFolder(*dialog);
    }
    delete dialog;
    return chosen;
}

void FileDialog::prepare(QFileDialog& dialog, Mode mode) const
{
    dialog.setPalette(m_palette);
    if (mode == Mode::Open) {
        dialog.setFileMode(parameter("AllowMultiSel") == "1" ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
        offerFilters(dialog);
    } else if (m_flag == Flag::Browse) {
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // Just an explicit "0" turns off the question before overwriting; a missing parameter
        // keeps it.
        dialog.setOption(QFileDialog::DontConfirmOverwrite, parameter("IsConfirmOverwrite") == "0");
        dialog.setDefaultSuffix(parameter("DefaultExt"));
        offerFilters(dialog);
    }
    zoreroz::prepareFileDialog(dialog, parameter("Title"), parameter("ConfirmButton"), parameter("InitialDir"));
    if (mode == Mode::Save && m_flag != Flag::Browse)
        dialog.selectFile(parameter("InitialName"));
}

void FileDialog::offerFilters(QFileDialog& dialog) const
{
    const QStringList filters = nameFilters(parameter("Filters"));
    if (filters.isEmpty())
        return;
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilters(filters);

    // The index counts from 1, so "2" picks the second filter. A missing one reads as 0, looks up
    // -1 and falls back to the first, as does one past the end.
    QString selected = filters.value(parameter("DefaultFilterIndex").toInt() - 1, filters.first());
    for (const QString& filter : filters) {
        if (descriptionOf(filter) == descriptionOf(parameter("selectedFilter")))
            selected = filter;
    }
    dialog.selectNameFilter(selected);
}

} // namespace

extern "C" KCfdInputBoxBase* CreateCfdInputBoxProxy()
{
    return new FileDialog;
}
