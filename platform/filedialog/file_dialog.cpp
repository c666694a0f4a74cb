#include "platform/ui/cfd_input_box_base.h"
#include "platform/ui/lite_style.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QPointer>
#include <QRegularExpression>
#include <QSplitter>
#include <QStandardPaths>
#include <QUrl>

namespace {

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
    for (int i = 0; i + 1 < fields.size(); i += 2) {
        QString patterns = fields[i + 1].split(separators, Qt::SkipEmptyParts).join(' ');
        // Here, "*.*" would hide the files without a suffix.
        patterns.replace("*.*", "*");
        const QString description = descriptionOf(fields[i]);
        filters << QStringLiteral("%1 (%2)").arg(description.isEmpty() ? patterns : description, patterns);
    }
    return filters;
}

/// Qt shares the side bar among all its programs, so the person's own places stay and ours go with the dialog.
void lendUsualPlaces(QFileDialog& dialog)
{
    QList<QUrl> lent;
    for (const auto location :
         {QStandardPaths::DesktopLocation, QStandardPaths::DocumentsLocation, QStandardPaths::DownloadLocation}) {
        const QUrl place = QUrl::fromLocalFile(QStandardPaths::writableLocation(location));
        if (QFileInfo(place.toLocalFile()).isDir() && !dialog.sidebarUrls().contains(place))
            lent << place;
    }
    dialog.setSidebarUrls(dialog.sidebarUrls() + lent);
    QObject::connect(&dialog, &QDialog::finished, [&dialog, lent] {
        QList<QUrl> places = dialog.sidebarUrls();
        for (const QUrl& place : lent)
            places.removeAll(place);
        dialog.setSidebarUrls(places);
    });
}

/// Qt's own measures cut names and dates short. A desktop's native dialog has none of these widgets.
void makeRoom(QFileDialog& dialog)
{
    auto* splitter = dialog.findChild<QSplitter*>();
    auto* header = dialog.findChild<QHeaderView*>();
    if (!splitter || !header)
        return;
    dialog.resize(px(820, 500));
    splitter->setSizes({px(150), px(640)});
    int column = 0;
    for (const int width : {280, 80, 100, 150})
        header->resizeSection(column++, px(width));
}

QString& lastFolder()
{
    static QString folder = QDir::homePath();
    return folder;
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
    const QString folder = parameter("InitialDir");
    // The parent may be destroyed while the dialog is open, and takes the dialog with it.
    const QPointer dialog = new QFileDialog(parent, parameter("Title"), folder.isEmpty() ? lastFolder() : folder);
    prepare(*dialog, mode);

    QStringList chosen;
    if (dialog->exec() == QDialog::Accepted && dialog) {
        chosen = dialog->selectedFiles();
        lastFolder() = dialog->directory().absolutePath();
    }
    delete dialog;
    return chosen;
}

void FileDialog::prepare(QFileDialog& dialog, Mode mode) const
{
    dialog.setPalette(m_palette);
    lendUsualPlaces(dialog);
    makeRoom(dialog);

    if (mode == Mode::Open) {
        dialog.setFileMode(parameter("AllowMultiSel") == "1" ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
        offerFilters(dialog);
    } else if (m_flag == Flag::Browse) {
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, parameter("IsConfirmOverwrite") == "0");
        dialog.setDefaultSuffix(parameter("DefaultExt"));
        offerFilters(dialog);
        dialog.selectFile(parameter("InitialName"));
    }

    if (const QString text = parameter("ConfirmButton"); !text.isEmpty())
        dialog.setLabelText(QFileDialog::Accept, text);
}

void FileDialog::offerFilters(QFileDialog& dialog) const
{
    const QStringList filters = nameFilters(parameter("Filters"));
    if (filters.isEmpty())
        return;
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilters(filters);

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
