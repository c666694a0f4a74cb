#pragma once

#include <QStringList>

class QWidget;

/// Handing local files and folders to the right program. A null parent means the main window.
namespace narvbox::NarvBoxHelper {

/// Opens a file in the program for its kind, or tells the person that it is gone.
bool openLocalFile(const QString& path, QWidget* parent = nullptr);
/// Shows the folder that holds \a path in the file manager, or tells the person that it is gone.
bool openContainingFolder(const QString& path, QWidget* parent = nullptr);

/// Leaves the choice of the program to the desktop.
bool openFile(const QString& target);
/// Starts \a program, an absolute path, with these arguments.
bool openFile(const QStringList& arguments, const QString& program);

/// \a switchWord is an application key such as "narv"; \a target is a path or an office link.
bool openWithCompactLauncher(const QString& switchWord, const QString& target);
bool openWithPictureViewer(const QString& path);

} // namespace narvbox::NarvBoxHelper
