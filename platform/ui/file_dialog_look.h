#pragma once

#include <QString>

class QFileDialog;

namespace zoreroz {

/// Makes Qt's \a dialog as every file dialog of the program is: \a title in its title bar, \a confirm on its button
/// (Qt's own word when empty), the person's usual places in its side bar, room for names and dates, and the folder
/// that a dialog of this program last showed when \a folder is empty. Call it once the dialog's mode is set.
void prepareFileDialog(QFileDialog& dialog, const QString& title, const QString& confirm, const QString& folder = {});

/// Notes the folder that \a dialog shows, for the next dialog to start in. Call it when the person has chosen.
void rememberFileDialogFolder(const QFileDialog& dialog);

} // namespace zoreroz
