#include "programs/sibling/sibling.h"
#include "sharedwindows/modal/window_modal.h"
#include "tests/sharedwindows/sample_dialog.h"

#include <QApplication>
#include <QTextStream>

namespace {

/// Shows a dialog that is modal to another process's window, and prints its window id.
int runModalDialog(const QString& socketName, const QString& result)
{
    QDialog dialog;
    dialog.resize(200, 120);
    dialog.show();
    if (!KWindowModal::instance()->startClient(
            &dialog, socketName, [result] { return result; }, 30000, true))
        return 1;
    QTextStream(stdout) << dialog.winId() << Qt::endl;
    QApplication::setQuitOnLastWindowClosed(false);
    return QApplication::exec();
}

} // namespace

/// The other process of the journeys: `modal NAME RESULT`, or else the sibling module with a dialog to show.
int main(int argc, char** argv)
{
    const QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.value(1) == "modal")
        return runModalDialog(arguments.value(2), arguments.value(3));
    SampleDialog::provide();
    return runSibling();
}
