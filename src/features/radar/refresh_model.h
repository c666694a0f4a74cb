#pragma once

#include <QPixmap>

class RadarFileListViewModel;
struct DetectionFileInfo;

/// Fills the native radar lists from the radar's known files, and tells the pages whether to show a list, the empty
/// guide or the switch guide. GUI thread only.
namespace RefreshModel {

/// The list that shows the source's files; the registration ends with the model.
void setFileModel(int type, RadarFileListViewModel* model);
/// Null while the source has none.
RadarFileListViewModel* getFileModel(int type);

/// Rebuilds the source's model from its known files. False, with the switch guide asked for, when its radar is off.
bool refreshRadarFileList(int type, bool postEvent);
/// Chooses the page from the known files, without touching the model.
void showRadarFileList(int type, bool postEvent);
/// The 40-pixel icon of the file's type, loaded once per suffix.
void fileTypeIcon(const DetectionFileInfo& file, QPixmap& out);

} // namespace RefreshModel
