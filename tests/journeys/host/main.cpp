// Another program of the suite, with an application object of its own, that runs Narvbox inside itself: each line of
// its standard input is a command for Narvbox, and "quit" ends the program.

#include "app/exports.h"

#include <QApplication>
#include <QFile>
#include <QSocketNotifier>

#include <unistd.h>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);

    QFile input;
    input.open(STDIN_FILENO, QIODevice::ReadOnly | QIODevice::Unbuffered);
    QSocketNotifier notifier(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, [&] {
        const QByteArray line = input.readLine();
        if (line.isEmpty() || line.trimmed() == "quit")
            QApplication::quit();
        else
            execNarvBox(QString::fromUtf8(line).trimmed());
    });
    return QApplication::exec();
}
