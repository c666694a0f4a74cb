// Another program's window that asks for a folder: it blocks itself until the selector, modal to it, has answered.
// It prints the name of its modal link, then the answer.

#include "sharedwindows/modal/window_modal.h"

#include <QApplication>
#include <QTextStream>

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
    window.show();
    QString name;
    if (!KWindowModal::instance()->startServer(&window, name, &window, "onResult", 60000, false, true))
        return 1;
    QTextStream(stdout) << "link " << name << Qt::endl;
    return QApplication::exec();
}

#include "main.moc"
