// Another program's window that asks for a folder: it blocks itself until the selector, modal to it, has answered.
// It prints the name of its modal link, that the link stands, then the answer.

#include "sharedwindows/modal/window_modal.h"

#include <QApplication>
#include <QTextStream>
#include <QTimer>

class Requester : public QWidget
{
    Q_OBJECT

public slots:
    void onResult(const QString& result)
    {
        QTextStream(stdout) << "result " << result << Qt::endl;
        QApplication::quit();
    }
};

int main(int argc, char** argv)
{
    const QApplication application(argc, argv);
    Requester window;
    window.setWindowTitle("requester");
    window.resize(300, 200);
    // Blocked only once the dialog has connected, which tells when the link stands.
    window.setProperty("showModelAfterClientConnect", true);
    window.show();
    QString name;
    if (!KWindowModal::instance()->startServer(&window, name, &window, "onResult", 60000, false, true))
        return 1;
    QTextStream(stdout) << "link " << name << Qt::endl;
    QTimer linked;
    QObject::connect(&linked, &QTimer::timeout, [&] {
        if (!QApplication::activeModalWidget())
            return;
        QTextStream(stdout) << "linked" << Qt::endl;
        linked.stop();
    });
    linked.start(20);
    return QApplication::exec();
}

#include "main.moc"
