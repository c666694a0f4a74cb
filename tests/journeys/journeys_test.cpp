/*
 * Runs the built programs as separate processes and checks how a new start, a running Narvbox and
 * its service act on one another. Program starts one process and judges its end, while the free
 * helpers look at traces outside it: the hand-over socket, the service's lines in /proc/net/unix
 * and the recorded source of a showing. Before a command is handed over, the tests wait for the
 * running Narvbox to be ready, for example with handOversAreTaken(). cleanup() follows each test,
 * so that the next one does not meet its processes.
 */
#include "core/settings/main_window.h"
#include "platform/os/named_lock.h"
#include "platform/os/paths.h"
#include "support/base/display.h"
#include "support/base/files.h"
#include "support/base/profile.h"
#include "support/base/runner.h"

#include <QLocalSocket>
#include <QProcess>
#include <QRegularExpression>

#include <csignal>
#include <memory>
#include <vector>

namespace {

/// A quit, by a person or by the system, is a normal end.
constexpr int kQuitExitCode = 0;

/// One start of a real program.
class Program : public QProcess
{
public:
    explicit Program(const QStringList& arguments, const QString& path = os::paths::program("narvbox"))
    {
        setProcessChannelMode(ForwardedChannels);
        start(path, arguments);
        waitForStarted();
    }
    // Waits after the kill so that the process is gone when the object is. A temporary Program
    // lives no longer than its statement.
    ~Program() override
    {
        kill();
        waitForFinished();
    }

    /// Whether it ends by itself in time, with \a code.
    [[nodiscard]] bool endsWith(int code)
    {
        // The kind of end is checked before the code, because exitCode() means something only
        // after a normal exit.
        return test::waitFor([this] { return state() == NotRunning; }) && exitStatus() == NormalExit
               && exitCode() == code;
    }
    /// Whether it still runs after a while.
    [[nodiscard]] bool keepsRunning()
    {
        // Here success is the wait running out, so a passing call takes the whole time limit.
        return !test::waitFor([this] { return state() == NotRunning; }, 1500);
    }
};

/// Whether the Narvbox that runs listens for hand-overs, rather than a killed one having left its socket behind.
bool handOversAreTaken()
{
    return test::waitFor([] {
        QLocalSocket socket;
        socket.connectToServer(os::paths::runtimeFile("transmission narvbox"));
        return socket.waitForConnected(100);
    });
}

/// The ends of the service's socket that are open: its own, and one for each program that is connected.
int serviceSocketEnds()
{
    const QByteArray socket = QFile::encodeName(os::paths::runtimeFile("cloud-service"));
    int ends = 0;
    // The kernel lists one socket per line with its path last. The listening end and the ends it
    // accepted carry the path, a client's own end does not, so the service alone gives 1 and the
    // service with one client gives 2. The blank before the path rules out longer names that
    // merely end alike.
    for (const QByteArray& line : test::readFile("/proc/net/unix").split('\n'))
        ends += line.endsWith(' ' + socket);
    return ends;
}

/// The source of the main window's next showing, which a command with "/hidemain" records and leaves in place.
bool showSourceBecomes(const QString& source)
{
    return test::waitFor([&] { return narvbox::settings::showSrc.value() == source; });
}

} // namespace

class JourneysTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { test::killProcesses(); }

    void aSecondStartHandsItsCommandToTheFirst()
    {
        Program first({"/tab=FileRadar"});
        QVERIFY(handOversAreTaken());

        Program second({"/tab=RecentFile", "/from=desktop", "/hidemain"});
        QVERIFY(second.endsWith(0));
        // The command's /from=desktop is recorded as "shortcuticon", whereas /from=tray is
        // recorded as "tray". The second start's exit code says nothing of the first, so this is
        // the proof that the command arrived.
        QVERIFY(showSourceBecomes("shortcuticon"));

        Program third({"/action=exit"});
        QVERIFY(third.endsWith(0));
        QVERIFY(first.endsWith(kQuitExitCode));
        QVERIFY(!QFile::exists(os::paths::runtimeFile("transmission narvbox")));
    }

    void anExitCommandEndsNarvboxOnceAndItsService()
    {
        Program first({"/tab=RecentFile"});
        QVERIFY(handOversAreTaken());
        // Two ends mean that a program has connected to the service. Without this wait the exit
        // could come before there is a service to end, and the last check would pass for nothing.
        QVERIFY(test::waitFor([] { return serviceSocketEnds() >= 2; }));
        QVERIFY(Program({"/action=exit"}).endsWith(0));
        QVERIFY(first.endsWith(kQuitExitCode));
        QVERIFY(test::waitFor([] { return test::processes("narvbox-service").isEmpty(); }, 5000));
    }

    void theMenusExitEndsNothingWhenNarvboxDoesNotRun()
    {
        for (const QString action : {"/action=exitdlg", "/action=exit"}) {
            QVERIFY2(Program({action}).endsWith(0), qPrintable(action));
            QCOMPARE(test::processes("narvbox-service"), {});
        }
    }

    // Four programs with four options each give 16 rows, and the unknown options add 3. The output
    // column holds a piece of the expected text, not the whole.
    void theProgramsAnswerTheirOptions_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("output");
        for (const QString program : {"narvbox", "narvbox-service", "narvbox-launcher", "narvbox-diagnostic"}) {
            for (const QString option : {"--help", "-h"})
                QTest::addRow("%s %s", qPrintable(program), qPrintable(option))
                    << program << QStringList{option} << 0 << "Usage: ";
            for (const QString option : {"--version", "-v"})
                QTest::addRow("%s %s", qPrintable(program), qPrintable(option))
                    << program << QStringList{option} << 0 << program + " 1.1.0";
        }
        // Narvbox itself has no row here, since it still ends with 0 when handed words it does not
        // know, as whatIsNotUnderstoodIsNamedOnTheErrorStream() checks.
        QTest::newRow("service, unknown option") << "narvbox-service" << QStringList{"--nope"} << 1 << "nope";
        QTest::newRow("launcher, unknown option") << "narvbox-launcher" << QStringList{"--nope"} << 1 << "--nope";
        QTest::newRow("diagnostic tool, unknown option")
            << "narvbox-diagnostic" << QStringList{"--nope"} << 1 << "unknown option: --nope";
    }

    void theProgramsAnswerTheirOptions()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        QFETCH(int, code);
        QFETCH(QString, output);
        QProcess process;
        process.start(os::paths::program(program), arguments);
        QVERIFY(process.waitForFinished());
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), code);
        const QString said = QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
        QVERIFY2(said.contains(output), qPrintable(said));
        QCOMPARE(test::processes("narvbox-service"), {});
    }

    /// As the system ends programs, and a person at a terminal does.
    void aSignalEndsItAsAQuitDoes()
    {
        // Unhandled, either signal would end the process at once, which QProcess reports as
        // CrashExit and endsWith() refuses. Code 0 therefore shows that the program caught the
        // signal and left in order.
        for (const int signal : {SIGTERM, SIGINT}) {
            Program program({"/from=desktop", "/hidemain"});
            QVERIFY(handOversAreTaken());
            QCOMPARE(::kill(program.processId(), signal), 0);
            QVERIFY(program.endsWith(0));
            QVERIFY(!QFile::exists(os::paths::runtimeFile("transmission narvbox")));
        }
    }

    void aDisplayThatGoesEndsItWithoutACrash()
    {
        // A display of its own, which may go without taking the test's windows with it.
        const test::XServer server = test::startXServer("1280x800x24");
        QVERIFY(!server.display.isEmpty());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", server.display);
        environment.insert("QT_QPA_PLATFORM", "xcb");

        QProcess narvbox;
        narvbox.setProcessEnvironment(environment);
        narvbox.setProcessChannelMode(QProcess::ForwardedChannels);
        narvbox.start(os::paths::program("narvbox"), QStringList());
        const auto shows = [&] {
            QProcess search;
            search.setProcessEnvironment(environment);
            search.start("xdotool", {"search", "--onlyvisible", "--pid", QString::number(narvbox.processId())});
            return search.waitForFinished() && !search.readAllStandardOutput().trimmed().isEmpty();
        };
        QVERIFY(test::waitFor(shows, 60000));
        QTest::qWait(1000);

        // As a display goes at the end of a person's session: at once, for all its programs.
        QCOMPARE(::kill(pid_t(server.pid), SIGTERM), 0);
        QVERIFY(narvbox.waitForFinished());
        // The exit code is left open here; what counts is that no signal ended the process. The
        // start after it then shows that nothing left behind stands in the way.
        QCOMPARE(narvbox.exitStatus(), QProcess::NormalExit);
        Program next({"/tab=RecentFile"});
        QVERIFY(handOversAreTaken());
        QVERIFY(Program({"/action=exit"}).endsWith(0));
        QVERIFY(next.endsWith(kQuitExitCode));
    }

    void ofManyStartsAtOnceOneSurvives()
    {
        std::vector<std::unique_ptr<Program>> starts;
        for (int i = 0; i < 6; ++i)
            starts.push_back(std::make_unique<Program>(QStringList{"/from=tray"}));
        // All six may run at first. The count drops as starts end, and 1 means that five are gone;
        // the checks below then show that the one left takes commands.
        QVERIFY(test::waitFor([&] {
            return std::ranges::count_if(starts,
                                         [](const auto& start) { return start->state() != QProcess::NotRunning; })
                   == 1;
        }));
        for (const auto& start : starts) {
            if (start->state() == QProcess::NotRunning)
                QCOMPARE(start->exitCode(), 0);
        }
        QVERIFY(handOversAreTaken());
        QVERIFY(Program({"/action=exit"}).endsWith(0));
        // The blank at the end keeps narvbox-service and the other programs with longer names from
        // matching.
        QVERIFY(test::waitFor([] { return test::processes("bin/narvbox ").isEmpty(); }));
    }

    void aKilledNarvboxLeavesNothingInTheWay()
    {
        {
            // SIGKILL cannot be caught, so the program gets no chance to tidy up. The inner block
            // closes before the next start, which can then meet only what was left behind.
            Program killed({});
            QVERIFY(handOversAreTaken());
            ::kill(killed.processId(), SIGKILL);
            QVERIFY(killed.waitForFinished());
        }
        Program next({"/tab=RecentFile"});
        // Had it taken the leftovers for a running Narvbox, it would have handed its command over
        // and ended.
        QVERIFY(next.keepsRunning());
        QVERIFY(Program({"/from=desktop", "/hidemain"}).endsWith(0));
        QVERIFY(showSourceBecomes("shortcuticon"));
        QVERIFY(Program({"/action=exit"}).endsWith(0));
        QVERIFY(next.endsWith(kQuitExitCode));
    }

    void hiddenItStartsNoBrowserButConnects()
    {
        Program hidden({"/hidemain"});
        QVERIFY(test::waitFor([] { return serviceSocketEnds() >= 2; }));
        // Watching it for a while also gives a browser process the time to appear, so the check
        // after it does not come too early.
        QVERIFY(hidden.keepsRunning());
        QCOMPARE(test::processes("QtWebEngineProcess"), {});
    }

    void itJoinsTheSharedWindowsAtItsStart()
    {
        // Alone, it is the one to hold the server that the modules' shared windows meet at.
        Program narvbox({"/hidemain"});
        QVERIFY(test::waitFor([] {
            QLocalSocket socket;
            socket.connectToServer(os::paths::runtimeFile("__#_KNARV_SHARE_WINDOWS_SERVER_KEY_0_#__"));
            return socket.waitForConnected(100);
        }));
    }

    void malformedCommandsAreIgnored()
    {
        Program first({"/tab=RecentFile"});
        QVERIFY(handOversAreTaken());
        const QList<QStringList> commands = {
            {"/"},
            {"-"},
            {""},
            {"/tab="},
            {"/tab=Nope", "/options=||"},
            {"/radarid=x", "/tab=FileRadar"},
            {"?=?=", "/action="},
            {"\"/tab=Recent"},
            {QString(3000, 'x')},
            {"/from=云", "/tab=\\\""},
        };
        // Each start must end by itself with 0, and the first must outlive them all and still obey
        // an exit command.
        for (const QStringList& command : commands)
            QVERIFY2(Program(command).endsWith(0), qPrintable(command.join(' ')));
        QVERIFY(first.keepsRunning());
        QVERIFY(Program({"/action=exit"}).endsWith(0));
        QVERIFY(first.endsWith(kQuitExitCode));
    }

    void whatIsNotUnderstoodIsNamedOnTheErrorStream_data()
    {
        QTest::addColumn<QStringList>("command");
        QTest::addColumn<QStringList>("named");
        QTest::newRow("unknown tab") << QStringList{"/tab=Nonsense"} << QStringList{"/tab=Nonsense"};
        QTest::newRow("unknown key") << QStringList{"/tabb=FileTransfer", "/from=tray"}
                                     << QStringList{"/tabb=FileTransfer"};
        QTest::newRow("no switch") << QStringList{"foo.txt"} << QStringList{"foo.txt"};
        QTest::newRow("double dash") << QStringList{"--tab", "FileTransfer"} << QStringList{"--tab", "FileTransfer"};
        QTest::newRow("unknown action") << QStringList{"/action=leave"} << QStringList{"/action=leave"};
        // No names are expected, so a single line on the error stream would fail this row. It also
        // shows that a dash, a colon and another letter case are understood.
        QTest::newRow("understood") << QStringList{"-TAB:filetransfer", "/hidemain", "/from=tray"} << QStringList{};
    }

    void whatIsNotUnderstoodIsNamedOnTheErrorStream()
    {
        QFETCH(QStringList, command);
        QFETCH(QStringList, named);
        // Without a running Narvbox the second start could become the first and stay, and
        // waitForFinished() would run out.
        Program first({"/tab=RecentFile", "/hidemain"});
        QVERIFY(handOversAreTaken());
        QProcess second;
        second.start(os::paths::program("narvbox"), command);
        QVERIFY(second.waitForFinished());
        QCOMPARE(second.exitCode(), 0);
        QStringList told;
        // Keeps the text from the third field on, with ": " as the separator: "a: b:
        // /tab=Nonsense" gives "/tab=Nonsense". A line with fewer fields gives an empty string,
        // which still counts and makes the comparison fail.
        for (const QString& line :
             QString::fromLocal8Bit(second.readAllStandardError()).split('\n', Qt::SkipEmptyParts))
            told << line.section(": ", 2);
        QCOMPARE(told, named);
    }

    void helpAndVersionNeedNoDisplay()
    {
        // Makes sure of the premise: with a display at hand, the answers below would prove
        // nothing.
        QCOMPARE(qgetenv("DISPLAY"), "");
        const auto output = [](const QString& option) {
            QProcess process;
            process.start(os::paths::program("narvbox"), {option});
            return process.waitForFinished() && process.exitCode() == 0 ? process.readAllStandardOutput() : "";
        };
        QVERIFY(output("--help").contains("/tab=NAME"));
        QCOMPARE(output("--version"), "narvbox 1.1.0\n");
    }

    void theHelpNamesEveryTabThatOpens()
    {
        QProcess help;
        help.start(os::paths::program("narvbox"), {"--help"});
        QVERIFY(help.waitForFinished());
        const QString text = QString::fromUtf8(help.readAllStandardOutput());
        // Each of them opens a page or a window of its own.
        for (const QString tab : {"RecentFile", "TeamFile", "DocMsg", "FileTransfer", "NoteFile", "MsgChannel",
                                  "FileRadar", "DesktopSync", "SyncFolder", "CloudMgr", "AssistantSettings"}) {
            // The name must stand indented at the start of a line, with blanks and some text after
            // it: "  TeamFile  Files" matches, while a mention in the middle of a sentence does
            // not.
            const QRegularExpression line("\\n +" + tab + " +\\S");
            QVERIFY2(line.match(text).hasMatch(), qPrintable(tab + " is not in:\n" + text));
        }
    }

    void aWindowAskedForWithoutWhatItNeedsSaysSoAndFails_data()
    {
        QTest::addColumn<QStringList>("command");
        QTest::addColumn<QString>("told");
        QTest::newRow("folder selector") << QStringList{"/options=folderselector"}
                                         << "/options=folderselector needs /param=";
        // An empty value counts as a missing one, and the option is found after the | and in mixed
        // case, though the message names it in small letters.
        QTest::newRow("folder selector, empty")
            << QStringList{"/options=showNarvBox|FolderSelector", "/param="} << "/options=folderselector needs /param=";
        QTest::newRow("company privilege")
            << QStringList{"/options=companyprivilege", "/param=x"} << "/options=companyprivilege needs /privilege=";
    }

    void aWindowAskedForWithoutWhatItNeedsSaysSoAndFails()
    {
        QFETCH(QStringList, command);
        QFETCH(QString, told);
        const auto refused = [&] {
            QProcess start;
            start.start(os::paths::program("narvbox"), command);
            return start.waitForFinished() && start.exitCode() == 2
                   && QString::fromLocal8Bit(start.readAllStandardError()).contains(told);
        };
        // As a first start, which starts nothing, and handed to a Narvbox that runs.
        QVERIFY(refused());
        QCOMPARE(test::processes("narvbox-service"), {});
        Program first({"/tab=RecentFile", "/hidemain"});
        QVERIFY(handOversAreTaken());
        QVERIFY(refused());
    }

    void insideAnotherProgramItRunsOnThatProgramsLoop()
    {
        // An earlier start may have left the same source behind.
        narvbox::settings::showSrc.set({});
        narvbox::settings::showSrc.sync();
        Program host({}, test::testProgram("narvbox-testhost"));
        host.write("/tab=RecentFile /from=tray /hidemain\n");
        QVERIFY(showSourceBecomes("tray"));
        QVERIFY(test::waitFor([] { return os::NamedLock::exists("__#_NARVBOX_INDREL_INSTANCE_KEY_#__"); }));

        // Both lines go in one write. The host reads one line per wake-up without buffering, so
        // the second stays in the pipe and wakes it again. The exit must end Narvbox alone,
        // because the command after it has to work in the same process.
        host.write("/action=exit\n/from=desktop /hidemain\n");
        QVERIFY(showSourceBecomes("shortcuticon"));
        QVERIFY(host.keepsRunning());
        host.write("quit\n");
        QVERIFY(host.endsWith(0));
    }
};

NARVBOX_TEST(JourneysTest)
#include "journeys_test.moc"
