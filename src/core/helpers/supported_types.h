#pragma once

#include <QStringList>

class QFileInfo;

// Lists of suffixes, without their dots, that the cloud settings may replace. Each is read once and kept.
namespace CloudModuleHlp {

QStringList supportTypesNarv();
QStringList supportTypesUx();
QStringList supportTypesQvw();
QStringList supportTypesPdf();
/// "narv", "ux", "qvw" or "pdf": the first whose list has the suffix, in any letter case. Empty when none has.
QString appTypeForFile(const QString& suffix);

/// Reads the settings anew.
QStringList readRadarExcludeSuffixList();
QStringList radarExcludeSuffixListCached();
/// Hidden files, unfinished downloads and the like.
bool isRadarExcludedFile(const QFileInfo& file);

} // namespace CloudModuleHlp
