#pragma once

#include <QStringList>

/// The filter texts of the file dialogs: fields separated by "|", in turn a display entry and its patterns.
namespace narvbox::NarvBoxHelper {

/// One entry for \a suffix; for an empty one "All Files", "Normal Files" and every format group.
QString fileDialogFilter(const QString& suffix);
/// The position, counted from 1, of the first entry that offers \a suffix; "1" when none does.
QString fileDialogFilterIndex(const QString& filter, const QString& suffix);
QStringList filterDisplayEntries(const QString& filterText);

/// The patterns of the "Normal Files" entry: documents, spreadsheets, presentations and PDF files.
QString normalFilesPatterns();

} // namespace narvbox::NarvBoxHelper
