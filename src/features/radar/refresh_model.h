#pragma once

#include "features/radar/radar_file_list.h"

#include <QList>
#include <QPixmap>

#include <memory>
#include <vector>

struct DetectionFileInfo;

/// Fills the native radar lists from the radar's known files, and tells the pages whether to show a list, the empty
/// guide or the switch guide. GUI thread only.
namespace RefreshModel {

/// Rows of a radar list, made apart from their model.
using RadarRows = RadarFileRows;

/// The list that shows the source's files; the registration ends with the model.
void setFileModel(int type, RadarFileListViewModel* model);
/// Null while the source has none.
RadarFileListViewModel* getFileModel(int type);

/// Rebuilds the source's model from its known files. False, with the switch guide asked for, when its radar is off.
bool refreshRadarFileList(int type, bool postEvent);
/// The rows of a source's files, in their order, without icons: what a refresh makes of them, on any thread. None for
/// a source that has no list.
RadarRows recordsOf(int type, const QList<DetectionFileInfo>& files);
/// Puts the rows in the order of the lists, newest first, on any thread: the lists then need no sort.
void sortNewestFirst(RadarRows& records);
/// A refresh with rows that recordsOf made of the source's known files, given their icons here.
bool installRadarFileList(int type, RadarRows records, bool postEvent);
/// Chooses the page from the known files, without touching the model.
void showRadarFileList(int type, bool postEvent);
/// The 40-pixel icon of the file's type, loaded once per suffix.
void fileTypeIcon(const DetectionFileInfo& file, QPixmap& out);
QPixmap suffixIcon(const QString& suffix);

} // namespace RefreshModel
