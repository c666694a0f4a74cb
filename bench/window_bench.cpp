#include "core/helpers/shortcuts.h"
#include "program_figures.h"
#include "support/base/display.h"
#include "support/base/profile.h"
#include "support/base/runner.h"
#include "support/cloud/cloud.h"
#include "support/program/narvbox_window.h"
#include "support/program/remote_page.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTcpSocket>
#include <QUrl>

#include <functional>
#include <optional>

namespace {

constexpr int kStarts = 5;
/// Long enough for the start's work to have ended: the page's first requests, the service's first scan.
constexpr int kSettleMs = 5000;
constexpr int kIdleSeconds = 30;
constexpr int kCallRounds = 7;
/// A picture counts as painted once it has stayed the same this long.
constexpr int kSteadyMs = 1000;
/// How long the window is closed to the tray before its memory is read.
constexpr int kInTheTraySeconds = 40;

const QStringList kOurs = {"bin/narvbox", "QtWebEngineProcess"};
const QStringList kBare = {"testbin/bare-window", "QtWebEngineProcess"};

/// One start of the bare window, in the environment that Narvbox gets from the journeys.
class BareWindow : public QProcess
{
public:
    BareWindow()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QTWEBENGINE_REMOTE_DEBUGGING", test::RemotePage::remoteDebuggingAddress());
        environment.remove("QT_XCB_GL_INTEGRATION");
        setProcessEnvironment(environment);
        setProcessChannelMode(ForwardedChannels);
        start(test::testProgram("bare-window"), QStringList());
        waitForStarted();
    }
    ~BareWindow() override
    {
        kill();
        waitForFinished();
    }
    [[nodiscard]] bool waitUntilShown()
    {
        const QStringList search = {"search", "--all", "--onlyvisible", "--pid", QString::number(processId()),
                                    "--name", "^Bare$"};
        return test::waitFor([&] { return !(m_id = test::xdotool(search).trimmed()).isEmpty(); }, 60000);
    }
    QString id() const { return m_id; }

private:
    QString m_id;
};

/// Looks at a window from the event loop, also while other waits run, for when it showed the picture that then stayed
/// for a second: the page painted as it stays, and not a frame, a loading view or a page that is still filling.
class PaintWatch : public QObject
{
public:
    PaintWatch(const QElapsedTimer& clock, const QString& windowId)
        : m_clock(clock)
        , m_window(windowId.toULongLong())
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, this, &PaintWatch::look);
        m_timer.start();
        look();
    }

    /// Milliseconds on the clock; negative when no picture stayed within a minute.
    double paintedAt()
    {
        if (!test::waitFor([&] { return m_steady.isValid() && m_steady.elapsed() >= kSteadyMs; }, 60000))
            return -1;
        m_timer.stop();
        return double(m_since);
    }

private:
    void look()
    {
        const QImage now = QGuiApplication::primaryScreen()->grabWindow(m_window).toImage();
        if (now.isNull() || now != m_last) {
            m_last = now;
            m_since = m_clock.elapsed();
            m_steady.start();
        }
    }

    const QElapsedTimer& m_clock;
    const WId m_window;
    QTimer m_timer;
    QImage m_last;
    qint64 m_since = 0;
    QElapsedTimer m_steady;
};

/// Microseconds for one call through a page's channel, each call waiting for the one before.
double callMicroseconds(test::PageDriver& page, const QString& call)
{
    constexpr int kCalls = 500;
    const QString script = QStringLiteral("(async () => { const start = performance.now();"
                                          "for (let i = 0; i < %1; ++i) await %2;"
                                          "return (performance.now() - start) * 1000 / %1; })()")
                               .arg(QString::number(kCalls), call);
    return page.evaluate(script).toDouble();
}

/// Gives the home page a second client of its channel, `window.benchCall(method, params)`, which calls the page's
/// native object as the page's own bridge does. The transport takes one client, so the page's own bridge hears no
/// more after this: it comes last.
bool addSecondChannelClient(test::PageDriver& home)
{
    return home
        .evaluate("new Promise((ready) => new QWebChannel(qt.webChannelTransport, ({ objects }) => {"
                  "  const open = new Map(); let lastId = 1e6;"
                  "  objects.native.resultReady.connect((id, text) => { open.get(id)?.(text); open.delete(id); });"
                  "  window.benchCall = (method, params) => new Promise((done) => {"
                  "    const id = ++lastId; open.set(id, done);"
                  "    objects.native.call(id, 'clientAPI', method, JSON.stringify({ params }),"
                  "                        window.narvboxPageKey ?? '');"
                  "  });"
                  "  ready(true);"
                  "}))")
        .toBool();
}

/// Waits until the started program's engine takes connections on the debugging port. A page driver would wait for a
/// refused connection as long as for a slow one, which hides when the page became ready.
bool debuggingPortOpens()
{
    const QUrl address("http://" + test::RemotePage::remoteDebuggingAddress());
    return test::waitFor(
        [&] {
            QTcpSocket socket;
            socket.connectToHost(address.host(), quint16(address.port()));
            return socket.waitForConnected(50);
        },
        60000);
}

void wait(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

/// The home page is ready when it shows this computer among the person's devices, which the service tells it.
bool homePageReady(test::PageDriver& home)
{
    return home.waitFor("#devices text=This computer");
}

/// What the starts of one program gave, in milliseconds from the start and in MiB.
struct Starts
{
    QVector<double> window;
    QVector<double> painted;
    QVector<double> ready;
    QVector<double> memory;
};

/// Narvbox started on its home tab; it opens on its messages tab unless told.
class HomeWindow : public test::NarvboxWindow
{
public:
    HomeWindow()
        : NarvboxWindow({"/tab=RecentFile"})
    {
    }
};

/// Starts the program, and records when its window shows, when its page is ready and what all its processes hold
/// once it has settled. The first start also tells, process by process, where the memory goes.
template <typename Program>
bool measureStart(Starts& starts, const QStringList& processes, bool first, const QString& pageAddress,
                  const std::function<bool(test::PageDriver&)>& ready)
{
    QElapsedTimer clock;
    clock.start();
    Program program;
    if (!program.waitUntilShown())
        return false;
    starts.window << clock.elapsed();
    PaintWatch watch(clock, program.id());
    if (!debuggingPortOpens())
        return false;
    test::RemotePage page(pageAddress);
    if (!ready(page))
        return false;
    starts.ready << clock.elapsed();
    const double painted = watch.paintedAt();
    if (painted < 0)
        return false;
    starts.painted << painted;
    wait(kSettleMs);
    starts.memory << bench::residentOnceMiB(bench::processesOf(processes));
    if (first)
        bench::reportMemoryByProcess(processes);
    return true;
}

/// The environment that a person's desktop gives the programs that it starts, for as long as it is kept: a session bus,
/// and the machine's own OpenGL for the pages, where the test profile draws them in software without a GPU process.
class DesktopSession
{
public:
    DesktopSession()
    {
        m_bus.start("dbus-daemon", {"--session", "--nofork", "--print-address"});
        m_bus.waitForReadyRead(10000);
        const QByteArray address = m_bus.readLine().trimmed();
        if (address.isEmpty())
            qFatal("No session bus: %s", qPrintable(m_bus.errorString()));
        set("DBUS_SESSION_BUS_ADDRESS", address);
        set("QTWEBENGINE_CHROMIUM_FLAGS", {});
        set("QT_QUICK_BACKEND", {});
    }
    ~DesktopSession()
    {
        for (auto kept = m_kept.crbegin(); kept != m_kept.crend(); ++kept) {
            if (kept->second)
                qputenv(kept->first, *kept->second);
            else
                qunsetenv(kept->first);
        }
        m_bus.kill();
        m_bus.waitForFinished();
    }
    Q_DISABLE_COPY_MOVE(DesktopSession)

private:
    /// An empty \a value removes the variable.
    void set(const char* name, const QByteArray& value)
    {
        m_kept.emplace_back(name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
        if (value.isEmpty())
            qunsetenv(name);
        else
            qputenv(name, value);
    }

    QProcess m_bus;
    std::vector<std::pair<const char*, std::optional<QByteArray>>> m_kept;
};

void cleanUp()
{
    test::killProcesses("bin/narvbox ");
    test::killProcesses("testbin/bare-window");
    test::killProcesses("QtWebEngineProcess");
}

} // namespace

/// Narvbox beside a bare Qt window with one web view and a web channel, started in turns on the same display.
class WindowBench : public QObject
{
    Q_OBJECT

    std::optional<test::Cloud> m_cloud;

private slots:
    void initTestCase()
    {
        m_cloud.emplace();
        m_cloud->signIn();
    }

    void cleanup() { cleanUp(); }

    void startsAndIdlesBesideABareWindow()
    {
        Rounds rounds;
        QVERIFY(startRounds(rounds));
        using bench::median;
        const Starts& bare = rounds.bare;
        const Starts& ours = rounds.running;
        const Starts& cold = rounds.cold;
        test::reportFigure("bare window: start to first window", median(bare.window), "ms");
        test::reportFigure("start to first window, the frame", median(ours.window), "ms");
        test::reportFigure("start to first window, the frame / bare window", median(ours.window) / median(bare.window),
                           "x", 1.0);
        test::reportFigure("bare window: start to page painted", median(bare.painted), "ms");
        test::reportFigure("start to home page painted, service running", median(ours.painted), "ms");
        test::reportFigure("start to home page painted, service running / bare page",
                           median(ours.painted) / median(bare.painted), "x", 1.1);
        test::reportFigure("start to home page painted, service cold", median(cold.painted), "ms");
        test::reportFigure("start to home page painted, service cold / bare page",
                           median(cold.painted) / median(bare.painted), "x", 1.2);
        m_barePainted = median(bare.painted);
        test::reportFigure("bare window: start to page ready", median(bare.ready), "ms");
        test::reportFigure("start to home page ready", median(ours.ready), "ms");
        test::reportFigure("start to home page ready / bare page", median(ours.ready) / median(bare.ready), "x", 1.5);
        test::reportFigure("bare window: idle memory", median(bare.memory), "MiB");
        test::reportFigure("idle memory on the home page", median(ours.memory), "MiB");
        test::reportFigure("idle memory on the home page / bare window", median(ours.memory) / median(bare.memory), "x",
                           1.3);
        m_bareMemory = median(bare.memory);
    }

    /// The same starts as a person's desktop makes them, where the limits of the home page's picture hold.
    void startsAsADesktopStartsThem()
    {
        const DesktopSession desktop;
        Rounds rounds;
        QVERIFY(startRounds(rounds));
        using bench::median;
        const double bare = median(rounds.bare.painted);
        test::reportFigure("as a desktop starts it: bare window, start to page painted", bare, "ms");
        test::reportFigure("as a desktop starts it: home page painted, service running", median(rounds.running.painted),
                           "ms");
        test::reportFigure("the same / bare page", median(rounds.running.painted) / bare, "x", 1.1);
        test::reportFigure("as a desktop starts it: home page painted, service cold", median(rounds.cold.painted),
                           "ms");
        test::reportFigure("the same / bare page", median(rounds.cold.painted) / bare, "x", 1.2);
        test::reportFigure("as a desktop starts it: bare window, idle memory", median(rounds.bare.memory), "MiB");
        test::reportFigure("as a desktop starts it: idle memory on the home page", median(rounds.running.memory),
                           "MiB");
        m_desktopBareMemory = median(rounds.bare.memory);
    }

    void idlesShownAndHidden()
    {
        QVERIFY(m_bareMemory > 0);
        HomeWindow narvbox;
        QVERIFY(narvbox.waitUntilShown());
        test::RemotePage home("mine/index.html");
        QVERIFY(homePageReady(home));
        wait(kSettleMs);
        test::reportFigure("idle CPU on the home page, shown", bench::idleCpuPercent(kOurs, kIdleSeconds), "%", 0.1);

        QVERIFY(narvbox.exits());

        // Started hidden, as the desktop's session starts it.
        test::NarvboxWindow hiddenStart({"/hidemain"});
        QVERIFY(test::waitFor([] { return !test::processes("bin/narvbox-service").isEmpty(); }));
        // The browser of the start before has ended, and a hidden start runs none.
        QVERIFY(test::waitFor([] { return test::processes("QtWebEngineProcess").isEmpty(); }));
        wait(kSettleMs);
        QVERIFY(hiddenStart.id().isEmpty());
        const double hidden = bench::residentOnceMiB(bench::processesOf(kOurs));
        bench::reportMemoryByProcess(kOurs);
        test::reportFigure("idle memory after /hidemain", hidden, "MiB");
        test::reportFigure("idle memory after /hidemain / bare window", hidden / m_bareMemory, "x", 0.5);
        test::reportFigure("idle CPU, hidden", bench::idleCpuPercent(kOurs, kIdleSeconds), "%", 0.2);
    }

    void pageCallsToTheServiceBesideABareWebChannelCall()
    {
        // One after the other, as both engines would take the same debugging port.
        QVector<double> bareCall, serviceCall;
        {
            BareWindow bare;
            QVERIFY(debuggingPortOpens());
            test::RemotePage page("bare/index.html");
            QVERIFY(page.waitUntil("window.answered"));
            for (int round = 0; round < kCallRounds; ++round)
                bareCall << callMicroseconds(page, "new Promise((done) => bare.echo('hello', done))");
        }
        cleanUp();
        HomeWindow narvbox;
        QVERIFY(narvbox.waitUntilShown());
        test::RemotePage home("mine/index.html");
        QVERIFY(homePageReady(home));
        QVERIFY(addSecondChannelClient(home));
        const QString count = "benchCall('getSyncFolderCount', {})";
        // A real answer of the service, not a refusal.
        QVERIFY(!home.evaluate(count).toString().contains("\"callstatus\":false"));
        for (int round = 0; round < kCallRounds; ++round)
            serviceCall << callMicroseconds(home, count);

        using bench::median;
        test::reportFigure("bare web-channel call", median(bareCall), "us");
        test::reportFigure("page call to the service and back", median(serviceCall), "us");
        test::reportFigure("page call to the service and back / bare web-channel call",
                           median(serviceCall) / median(bareCall), "x", 5);
    }

    void closedToTheTrayAndShownAgain()
    {
        QVERIFY(m_bareMemory > 0 && m_barePainted > 0);
        const double inTheTray = closedToTheTray(m_barePainted);
        QVERIFY(inTheTray > 0);
        test::reportFigure("memory closed to the tray, 40 s later", inTheTray, "MiB");
        test::reportFigure("memory closed to the tray, 40 s later / bare window", inTheTray / m_bareMemory, "x", 0.5);
    }

    void closedToTheTrayAsADesktopStartsIt()
    {
        QVERIFY(m_desktopBareMemory > 0);
        const DesktopSession desktop;
        const double inTheTray = closedToTheTray(0);
        QVERIFY(inTheTray > 0);
        test::reportFigure("as a desktop starts it: memory closed to the tray, 40 s later", inTheTray, "MiB");
        test::reportFigure("the same / bare window", inTheTray / m_desktopBareMemory, "x", 0.5);
    }

private:
    struct Rounds
    {
        Starts bare;
        Starts running;
        Starts cold;
    };

    /// Starts the bare window and Narvbox, with the service running and cold, in turns.
    [[nodiscard]] bool startRounds(Rounds& rounds)
    {
        for (int round = 0; round < kStarts; ++round) {
            const bool first = round == 0;
            if (!measureStart<BareWindow>(rounds.bare, kBare, first, "bare/index.html",
                                          [](test::PageDriver& page) { return page.waitUntil("window.answered"); }))
                return false;
            cleanUp();
            // The service runs, as it does once Narvbox has run since the desktop started.
            if (!m_cloud->ask("getSyncFolderCount").ok
                || !measureStart<HomeWindow>(rounds.running, kOurs, first, "mine/index.html", homePageReady))
                return false;
            cleanUp();
            m_cloud->stop();
            if (!measureStart<HomeWindow>(rounds.cold, kOurs, false, "mine/index.html", homePageReady))
                return false;
            cleanUp();
        }
        return true;
    }

    /// Closes the window of a start to the tray, and tells what its processes hold 40 seconds later. Shown again
    /// from there, its page's picture is reported against \a barePainted, unless that is 0. Negative when a step
    /// failed.
    double closedToTheTray(double barePainted)
    {
        // The person has a desktop shortcut, so that a close hides the window at once.
        if (!narvbox::NarvBoxHelper::createDesktopShortcut())
            return -1;
        HomeWindow narvbox;
        if (!narvbox.waitUntilShown())
            return -1;
        const QString window = narvbox.id();
        test::RemotePage home("mine/index.html");
        if (!homePageReady(home))
            return -1;
        wait(kSettleMs);
        test::xdotool({"windowactivate", "--sync", window, "key", "--clearmodifiers", "alt+F4"});
        if (!narvbox.waitUntilHidden())
            return -1;
        wait(kInTheTraySeconds * 1000);
        const double inTheTray = bench::residentOnceMiB(bench::processesOf(kOurs));
        bench::reportMemoryByProcess(kOurs);
        if (barePainted <= 0)
            return inTheTray;

        // As the tray's "Open" shows it.
        QElapsedTimer clock;
        clock.start();
        if (!narvbox.command({"/from=tray"}) || !narvbox.waitUntilShown())
            return -1;
        PaintWatch watch(clock, window);
        // The page of before may have gone.
        test::RemotePage again("mine/index.html");
        if (!homePageReady(again))
            return -1;
        const double painted = watch.paintedAt();
        if (painted <= 0)
            return -1;
        test::reportFigure("shown again from the tray, page painted", painted, "ms");
        test::reportFigure("shown again from the tray, page painted / bare page", painted / barePainted, "x", 1.0);
        return inTheTray;
    }

    double m_bareMemory = 0;
    double m_barePainted = 0;
    double m_desktopBareMemory = 0;
};

NARVBOX_X11_TEST(WindowBench)
#include "window_bench.moc"
