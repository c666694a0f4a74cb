#pragma once

#include <QStringList>

#include <functional>

class QObject;
class QWidget;

/// Handing local files and folders to the right program. A null parent means the main window.
namespace narvbox::NarvBoxHelper {

/// Whether \a path may be handed to a program: a file that is there, that this person may read and that would not be
/// run itself. The person is told why not.
bool mayOpenLocalFile(const QString& path, QWidget* parent = nullptr);
/// Opens a file in the program for its kind, or tells the person that it is gone.
bool openLocalFile(const QString& path, QWidget* parent = nullptr);
/// Starts \a program, an absolute path, with \a arguments that name the person's file \a path, once the file passes
/// mayOpenLocalFile() and the program the checks of every start.
bool openLocalFileWith(const QString& path, const QString& program, const QStringList& arguments,
                       QWidget* parent = nullptr);
/// Shows the folder that holds \a path in the file manager, or tells the person that it is gone.
bool openContainingFolder(const QString& path, QWidget* parent = nullptr);

/// How a file or folder that the person asked to open fared.
enum class Opening {
    Opened,
    /// The person has been told why not, such as that it is gone or is a program.
    Refused,
    /// The desktop has no program for it: the caller says so, and offers its path to copy.
    NoProgram,
};
using OpeningDone = std::function<void(Opening)>;

// The same as the two above, told to \a done on the thread of \a receiver, while it lives, once the desktop's opener
// has had a moment off this thread to say that it has no program for the thing. A suite document goes to the launcher,
// which is told to leave the telling to this road, so that a document that nothing opens is offered to copy as every
// other file is.
void openLocalFile(const QString& path, QObject* receiver, OpeningDone done);
void openContainingFolder(const QString& path, QObject* receiver, OpeningDone done);

/// Leaves the choice of the program to the desktop.
bool openFile(const QString& target);
/// Starts \a program, an absolute path, with these arguments.
bool openFile(const QStringList& arguments, const QString& program);

/// \a switchWord is an application key such as "narv"; \a target is a path or an office link.
bool openWithCompactLauncher(const QString& switchWord, const QString& target);
bool openWithPictureViewer(const QString& path);

} // namespace narvbox::NarvBoxHelper
