#pragma once

#include <QString>

class QFileInfo;
class QIcon;

/// What a file's suffix says about the program that opens it and the icon that shows it.
namespace narvbox::NarvBoxHelper {

/// The suite application for a file: "narv", "qvw", "ux", "pdf", or empty.
QString officeAppKeyFromPath(const QString& path);

/// "Programs/PictureViewer" of the product configuration, in the launcher's folder; by default the launcher itself.
QString pictureViewerPath();
/// With or without its point. False for every suffix when there is no picture viewer.
bool isPictureViewerFormat(const QString& suffix);

/// The name of the icon that files with this suffix share, such as "ux" or "pic"; empty when there is none.
QString fileIconType(const QString& suffix);
QIcon fileTypeIconFromSuffix(const QFileInfo& file);

} // namespace narvbox::NarvBoxHelper
