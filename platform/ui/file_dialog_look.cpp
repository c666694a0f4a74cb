#include "platform/ui/file_dialog_look.h"

#include "platform/ui/lite_style.h"

#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QSplitter>
#include <QStandardPaths>
#include <QUrl>

namespace zoreroz {
namespace {

QString& lastFolder()
{
    static QString folder = QDir::homePath();
    return folder;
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
    QObject::connect(&dialog, &QDialog::finished, &dialog, [&dialog, lent] {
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

} // namespace

void prepareFileDialog(QFileDialog& dialog, const QString& title, const QString& confirm, const QString& folder)
{
    dialog.setWindowTitle(title);
    dialog.setDirectory(folder.isEmpty() ? lastFolder() : folder);
    if (!confirm.isEmpty())
        dialog.setLabelText(QFileDialog::Accept, confirm);
    lendUsualPlaces(dialog);
    makeRoom(dialog);
}

void rememberFileDialogFolder(const QFileDialog& dialog)
{
    lastFolder() = dialog.directory().absolutePath();
}

} // namespace zoreroz
