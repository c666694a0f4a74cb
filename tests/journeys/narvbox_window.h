#pragma once

#include <QProcess>
#include <QRect>

namespace test {

/// One start of the real program on the test display, whose pages the journeys reach through RemotePage. What it
/// writes to its standard error is kept for warnings().
class NarvboxWindow : public QProcess
{
public:
    explicit NarvboxWindow(const QStringList& arguments = {});
    ~NarvboxWindow() override;

    /// Waits until its main window is in sight, or out of it.
    [[nodiscard]] bool waitUntilShown();
    [[nodiscard]] bool waitUntilHidden();
    /// The window manager's id of the main window in sight; empty when none is.
    QString id();
    /// Where the main window is on the screen.
    QRect geometry();

    /// Has a second start ask it to end, and waits until it has.
    [[nodiscard]] bool exits();
    /// The lines of its standard error so far.
    QStringList warnings();

private:
    QByteArray m_errors;
};

} // namespace test
