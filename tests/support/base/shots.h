#pragma once

#include <QString>
#include <QWidget>

class QPixmap;

namespace test {

/// Saves <name>.png in the folder of ./dev shots. A picture that is missing or of one colour fails the run.
void shot(const QPixmap& picture, const QString& name);
void shot(QWidget* widget, const QString& name);

/// A plain window over the whole screen, in place of a person's desktop, for the windows of a screen picture to lie
/// on. It stays below all other windows.
class Desk : public QWidget
{
public:
    Desk();
};

/// What the screen shows of \a window and \a margin around it, once the screen has stood still for a while: nothing
/// tells when a compositor has drawn. It holds what a widget's own picture lacks: the shadow that a compositor adds,
/// or the corners that a translucent window leaves without one.
QPixmap screenPicture(const QWidget* window, int margin);
/// The same of the window that the window manager knows by \a id, such as a window of another program, inside the
/// window manager's frame. A \a margin below 0 leaves out as much of the window's edge.
QPixmap screenPicture(const QString& id, int margin = 0);

} // namespace test
