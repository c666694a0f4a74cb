#pragma once

#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QRect>

#include <optional>

namespace test {

/// One start of the real program on the test display, whose pages the journeys reach through RemotePage. What it
/// prints on the terminal, on either channel, is kept for warnings().
class NarvboxWindow : public QProcess
{
public:
    /// Starts \a program, the built one unless told: a copy of the installed tree runs the copy's own. Unless told
    /// otherwise it opens on the home page, where most journeys begin; a start without switches, which a person's
    /// menu entry makes, opens on the messages.
    explicit NarvboxWindow(const QStringList& arguments = {"/tab=RecentFile"}, const QString& program = {});
    ~NarvboxWindow() override;

    /// The title by which its main window is found, as a pattern: the compact sync assistant bears the drive's name.
    void setWindowTitle(const QString& pattern) { m_titlePattern = pattern; }

    /// Waits until its main window is in sight, or out of it.
    [[nodiscard]] bool waitUntilShown();
    [[nodiscard]] bool waitUntilHidden();
    /// The window manager's id of the main window in sight; empty when none is.
    QString id();
    /// Where the main window is on the screen.
    QRect geometry();
    /// Drags the main window by the middle of its header with the pointer, and waits until it has followed.
    [[nodiscard]] bool dragBy(const QPoint& offset);
    /// A picture of the main window's header, as the screen shows it.
    QImage header();
    /// The middle of the person's picture in the header, as the screen shows it; nothing while the header shows
    /// "Sign in" in its place.
    std::optional<QPoint> avatar();
    /// Rests the pointer on the picture, and returns the window manager's id of the user menu that opens; empty when
    /// none did.
    QString openUserMenu();
    /// Waits for a dialog of the program over its main window, such as the exit dialog, and returns its window
    /// manager's id; empty when none came.
    QString waitForOverlay();

    /// Hands \a arguments to it through a second start, which ends at once.
    [[nodiscard]] bool command(const QStringList& arguments);
    /// Has a second start ask it to end, and waits until it has.
    [[nodiscard]] bool exits();
    /// Waits until it has ended by itself, as an exit ends it.
    [[nodiscard]] bool ended();
    /// The lines that it printed so far.
    QStringList warnings();

private:
    const QString m_program;
    QByteArray m_output;
    QString m_titlePattern = "^Narvbox$";
};

/// The command line of the desktop entry at \a path, as the desktop runs it; empty when there is none.
QStringList desktopEntryCommand(const QString& path);

} // namespace test
