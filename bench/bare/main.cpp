// The yardstick of the measured table: a plain Qt window with one web view and a web channel, and a page of a few
// lines that answers one channel call. It uses nothing of Narvbox, so that what Narvbox adds stands out beside it.

#include <QApplication>
#include <QVBoxLayout>
#include <QWebChannel>
#include <QWebEngineView>

#include <unistd.h>

namespace {

/// What the page reaches through the channel.
class Echo : public QObject
{
    Q_OBJECT

public slots:
    QString echo(const QString& text) { return text; }
};

} // namespace

int main(int argc, char** argv)
{
    // The engine refuses to start its sandbox for root, as for Narvbox.
    if (::geteuid() == 0 && !qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").contains("--no-sandbox"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", qgetenv("QTWEBENGINE_CHROMIUM_FLAGS") + " --no-sandbox");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);

    Echo echo;
    QWebChannel channel;
    channel.registerObject("bare", &echo);

    QWidget window;
    window.setWindowTitle("Bare");
    window.resize(960, 640);
    auto* view = new QWebEngineView(&window);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins({});
    layout->addWidget(view);
    view->page()->setWebChannel(&channel);
    view->load(QUrl("qrc:///bare/index.html"));
    window.show();
    return application.exec();
}

#include "main.moc"
