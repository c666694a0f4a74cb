#include "platform/os/paths.h"
#include "support/base/display.h"
#include "support/base/files.h"
#include "support/base/runner.h"
#include "support/program/journey.h"
#include "support/program/narvbox_window.h"
#include "support/program/remote_page.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTcpSocket>
#include <QUrl>

namespace {

constexpr int kStarts = 3;

/// The compact assistant in place of the main window, or not, from the next start.
void chooseTheAssistant(bool chosen)
{
    QDir().mkpath(os::paths::configDir());
    QFile file(os::paths::configDir() + "/defaults.ini");
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    file.write(chosen ? "[Support]\nSyncAssistantSwitch=true\n" : "");
}

/// The page's debugging port takes connections: before that a driver of the page waits out its own delays.
bool debuggingPortOpens()
{
    const QUrl address("http://" + test::RemotePage::remoteDebuggingAddress());
    return test::waitFor([&] {
        QTcpSocket socket;
        socket.connectToHost(address.host(), quint16(address.port()));
        return socket.waitForConnected(50);
    });
}

/// Milliseconds from the start to what \a ready waits for on \a pageAddress; a negative number when it never came.
double firstContent(test::Journey& journey, const QString& windowTitle, const QString& pageAddress,
                    const QString& ready)
{
    QElapsedTimer clock;
    clock.start();
    test::NarvboxWindow program;
    program.setWindowTitle(windowTitle);
    if (!program.waitUntilShown() || !debuggingPortOpens())
        return -1;
    test::RemotePage page(pageAddress);
    if (!page.waitFor(ready))
        return -1;
    const double elapsed = clock.elapsed();
    journey.endPrograms();
    return elapsed;
}

double median(QVector<double> values)
{
    std::ranges::sort(values);
    return values[values.size() / 2];
}

} // namespace

/// The compact window's first rows beside the main window's home page, started in turns with the same service.
class AssistantBench : public QObject
{
    Q_OBJECT

private slots:
    void firstRowsBesideTheHomePage()
    {
        test::Journey journey;
        for (int file = 0; file < 100; ++file)
            (void)journey.cloud.upload(QString("Report %1.txt").arg(file), QByteArray::number(file));
        QVector<double> assistant, homePage;
        for (int round = 0; round < kStarts; ++round) {
            chooseTheAssistant(false);
            homePage << firstContent(journey, "^Narvbox$", "mine/index.html", "#devices text=This computer");
            chooseTheAssistant(true);
            assistant << firstContent(journey, "^Narvbox cloud drive$", "syncassistant/index.html", ".list-row");
            QVERIFY(homePage.last() > 0 && assistant.last() > 0);
        }
        test::reportFigure("start to the home page", median(homePage), "ms");
        test::reportFigure("start to the compact window's first rows", median(assistant), "ms");
        test::reportFigure("compact window's first rows / home page", median(assistant) / median(homePage), "x", 1.5);
    }
};

NARVBOX_X11_TEST(AssistantBench)
#include "assistant_bench.moc"
