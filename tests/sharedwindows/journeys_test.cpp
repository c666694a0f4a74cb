/*
 * Plays whole user journeys with real processes on a real X display. Program starts a peer, sends
 * it commands as lines and reads its events back as lines, while xdotool and xprop tell what the
 * window system shows, whichever process owns it. The tests cover sharing one dialog between
 * modules, handing over after a server is killed, blocking a window of another process, and
 * surviving malformed frames. Most steps wait for a condition, because processes and the window
 * manager act in their own time.
 */
#include "platform/os/foreign_window.h"
#include "sharedwindows/modal/window_modal.h"
#include "support/base/display.h"
#include "tests/sharedwindows/support.h"

#include <QApplication>
#include <QDataStream>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>

using test::xdotool;

namespace {

/// A real process, spoken to through its standard input and output.
class Program : public QProcess
{
public:
    // Errors go straight to the test's own output, so standard output carries nothing but the
    // lines that nextLine() reads.
    explicit Program(const QStringList& arguments, const QString& program = test::testProgram("sharedwindows-peer"))
    {
        setProcessChannelMode(ForwardedErrorChannel);
        start(program, arguments);
    }
    // A process still running when a test ends or fails early is killed here, so it cannot disturb
    // the windows of the next test.
    ~Program() override { crash(); }

    void crash()
    {
        // The process gets no chance to tidy up or say goodbye, which is what the tests for a lost
        // peer need. The wait makes sure that it has gone before the test goes on.
        kill();
        waitForFinished();
    }

    void tell(const QByteArray& command) { write(command + '\n'); }

    /// Empty when no line comes.
    QString nextLine()
    {
        return test::waitFor([&] { return canReadLine(); }) ? readLine().trimmed() : QByteArray();
    }

    /// The next line about a window, which a request's receipt is not.
    QString nextEvent()
    {
        QString line = nextLine();
        // An empty line, which stands for a timeout, ends this loop too.
        while (line.contains("sent "))
            line = nextLine();
        return line;
    }

    /// Waits until the module is registered with a server, by asking for a window that is closed again.
    [[nodiscard]] bool waitUntilServed()
    {
        // An attempt whose answer is another line, or none, is simply repeated. Once the window is
        // shown, though, it must also close, or the wait has failed.
        for (int attempt = 0; attempt < 10; ++attempt) {
            tell("show FileConflictDlg");
            if (nextEvent() == "shown FileConflictDlg") {
                tell("close FileConflictDlg");
                return nextEvent() == "closed FileConflictDlg";
            }
        }
        return false;
    }

    /// The same once the server has ended: the first request may still have gone down with it, and then the module
    /// shows the window itself, as without a server; by its answer the module knows of the end, so that the next
    /// request is its successor's, after the module's windows were registered there.
    [[nodiscard]] bool waitUntilServedAgain() { return waitUntilServed() && waitUntilServed(); }
};

/// Whether in time the sample dialogs of all processes are just this one, and it has the focus.
bool onlyDialogIs(const QString& title, const Program& owner)
{
    const auto sampleDialogs = [] {
        return xdotool({"search", "--onlyvisible", "--name", "^sample"}).split('\n', Qt::SkipEmptyParts);
    };
    // The size is checked first, so first() is never called on an empty list. Title, owner and
    // focus are all compared in the same round, since each may change at a different moment.
    const bool alone = test::waitFor([&] {
        const QStringList windows = sampleDialogs();
        return windows.size() == 1 && xdotool({"getactivewindow"}) == windows.first()
               && xdotool({"getwindowname", windows.first()}) == title
               && xdotool({"getwindowpid", windows.first()}).toLongLong() == owner.processId();
    });
    if (alone)
        return true;
    // The windows are searched again for the message, so it tells the state after the timeout and
    // not that of the last round.
    QStringList shown;
    for (const QString& window : sampleDialogs())
        shown << QStringLiteral("\"%1\" of process %2")
                     .arg(xdotool({"getwindowname", window}), xdotool({"getwindowpid", window}));
    qWarning("Wanted only \"%s\" of process %lld, with the focus on it; shown: %s, the focus on %s", qPrintable(title),
             owner.processId(), qPrintable(shown.join(", ")),
             qPrintable(xdotool({"getwindowname", xdotool({"getactivewindow"})})));
    return false;
}

bool becomesActive(const QString& window)
{
    return test::waitFor([&] { return xdotool({"getactivewindow"}) == window; });
}

bool activate(QWidget& window)
{
    const QString id = QString::number(window.winId());
    // The request is repeated in every round, as the window manager may not act on the first one.
    return test::waitFor([&] {
        xdotool({"windowactivate", id});
        return xdotool({"getactivewindow"}) == id;
    });
}

QString windowProperty(const QString& window, const QString& name)
{
    // The tool is run as a Program only for its first line of output; its destructor ends it.
    Program xprop({"-id", window, name}, "xprop");
    return xprop.nextLine();
}

QByteArray counted(const QByteArray& payload)
{
    // QDataStream writes a byte array as a 32-bit big-endian length and then the bytes: "abc"
    // becomes 00 00 00 03 61 62 63.
    QByteArray frame;
    QDataStream stream(&frame, QIODevice::WriteOnly);
    stream << payload;
    return frame;
}

} // namespace

class JourneysTest : public QObject
{
    Q_OBJECT

private slots:
    void twoModulesShareOneDialogUntilAHigherOneAsks()
    {
        Program first({"--level", "5"}), second({"--level", "5"}), higher({"--level", "6"});
        QVERIFY(first.waitUntilServed() && second.waitUntilServed() && higher.waitUntilServed());
        first.tell("show HistoryDlg file=a");
        QCOMPARE(first.nextEvent(), "shown HistoryDlg file=a");
        QVERIFY(onlyDialogIs("sample a", first));

        QWidget otherWork;
        otherWork.show();
        // The focus is moved away first, so that the next check proves that the second request
        // brings the dialog back to the front.
        QVERIFY(becomesActive(QString::number(otherWork.winId())));
        second.tell("show HistoryDlg \"file=b & c\"");
        QVERIFY(onlyDialogIs("sample b & c", first));

        higher.tell("show HistoryDlg file=d");
        // The event names the parameters of the latest request, b & c, although the dialog was
        // opened with a.
        QCOMPARE(first.nextEvent(), "closed HistoryDlg file=b & c");
        QCOMPARE(higher.nextEvent(), "shown HistoryDlg file=d");
        QVERIFY(onlyDialogIs("sample d", higher));
        // The key goes to whatever window has the focus, which the check before has shown to be
        // the dialog.
        xdotool({"key", "Escape"});
        QCOMPARE(higher.nextEvent(), "closed HistoryDlg file=d");

        first.tell("quit");
        QVERIFY(first.waitForFinished());
        QCOMPARE(first.exitStatus(), QProcess::NormalExit);
    }

    void aModuleShowsADialogForAnother()
    {
        Program serving({"--serve"}), delegating({"--delegate"});
        QVERIFY(serving.waitUntilServed());
        // Until the two are connected, the request may get another answer than "sent", so it is
        // made again until it is passed on.
        QVERIFY(test::waitFor([&] {
            delegating.tell("show HistoryDlg file=a");
            return delegating.nextLine() == "sent HistoryDlg";
        }));
        QVERIFY(onlyDialogIs("sample a", serving));
    }

    void theOthersCarryOnWhenTheServerIsKilled()
    {
        Program server({});
        // The first program must be serving before the other two start, or one of them could
        // become the server and the wrong process would be killed.
        QVERIFY(server.waitUntilServed());
        Program owner({}), other({});
        QVERIFY(owner.waitUntilServed() && other.waitUntilServed());
        owner.tell("show HistoryDlg file=a");
        QCOMPARE(owner.nextEvent(), "shown HistoryDlg file=a");

        server.crash();
        QVERIFY(owner.waitUntilServedAgain() && other.waitUntilServedAgain());
        other.tell("show HistoryDlg file=b");
        QVERIFY(onlyDialogIs("sample b", owner));

        // Both at once: one left alive would take the server over and could be caught halfway.
        owner.kill();
        other.kill();
        QVERIFY(owner.waitForFinished() && other.waitForFinished());
        // Killed processes leave the socket's file behind. The fresh one must get past it and show
        // its dialog.
        QVERIFY(QFile::exists(os::paths::runtimeFile(sharedServerName())));
        Program fresh({"show", "HistoryDlg", "file=c"});
        QCOMPARE(fresh.nextEvent(), "shown HistoryDlg file=c");
    }

    void aDialogBlocksAWindowOfAnotherProcess_data()
    {
        QTest::addColumn<bool>("killed");
        QTest::newRow("closed") << false;
        QTest::newRow("killed") << true;
    }

    void aDialogBlocksAWindowOfAnotherProcess()
    {
        QFETCH(bool, killed);
        QPushButton host;
        host.setGeometry(100, 100, 1200, 800);
        host.show();
        const QString hostWindow = QString::number(host.winId());
        QVERIFY(becomesActive(hostWindow));
        const QSignalSpy clicks(&host, &QPushButton::clicked);
        const auto clickHost = [&] { xdotool({"mousemove", "--window", hostWindow, "40", "40", "click", "1"}); };

        ResultReceiver receiver;
        QString name;
        QVERIFY(KWindowModal::instance()->startServer(&host, name, &receiver, "onResult", 30000, true, true));
        // The active modal widget is the mask over the host. Its id is written in base 16 because
        // xprop prints window ids in hexadecimal.
        const QString maskInHex = QString::number(QApplication::activeModalWidget()->winId(), 16);
        // The result holds & and =, which also separate the fields of the link's messages, and
        // must arrive unchanged.
        const QString result = "{\"targetFileName\":\"R&D=1.docx\"}";
        Program peer({"modal", name, result});
        const QString dialog = peer.nextLine();
        QVERIFY(test::waitFor([&] { return windowProperty(dialog, "WM_TRANSIENT_FOR").endsWith(maskInHex); }));

        // Coming back from another window, the person gets the dialog.
        QWidget otherWork;
        // The host spans 100 to 1300 across, so a window at 1350 leaves the clicked point at 40,
        // 40 uncovered.
        otherWork.setGeometry(1350, 100, 100, 100);
        otherWork.show();
        QVERIFY(activate(otherWork));
        clickHost();
        QVERIFY(becomesActive(dialog));
        QCOMPARE(clicks.count(), 0);

        // So does one who has moved the blocked window.
        QVERIFY(activate(otherWork));
        host.move(90, 90);
        QVERIFY(becomesActive(dialog));

        if (killed)
            peer.crash();
        else
            xdotool({"key", "Escape"});
        QVERIFY(receiver.waitForResult());
        // A killed process takes its window with it, whereas a closed dialog's window still
        // exists, as its program is running.
        QCOMPARE(os::isWindowGone(dialog.toUInt()), killed);
        QCOMPARE(receiver.results, QStringList(killed ? "" : result));
        // The mask may go a little after the result has come, so the click is repeated until the
        // host gets one.
        QVERIFY(test::waitFor([&] {
            clickHost();
            return clicks.count() > 0;
        }));
    }

    void aBadFrameEndsOnlyItsOwnConnection()
    {
        Program server({});
        QVERIFY(server.waitUntilServed());
        server.tell("show HistoryDlg file=a");
        QCOMPARE(server.nextEvent(), "shown HistoryDlg file=a");
        RawPeer bystander(wire::Framing::Counted);
        QVERIFY(bystander.join(sharedServerName()));

        // Read as a count, the first four bytes, "GET ", would announce 1195725856 bytes. The
        // third frame is just one byte over the limit. Each offender gets a new connection, since
        // the one before has been hung up on.
        for (const QByteArray& bytes :
             {QByteArray("GET / HTTP/1.1\r\n\r\n"), counted("\x80\x01 garbage"),
              counted(QByteArray(wire::kMaxFrameBytes + 1, 'A')), counted(nested(30).toText().toLatin1().toBase64())}) {
            RawPeer offender(wire::Framing::Counted);
            QVERIFY(offender.join(sharedServerName()));
            offender.write(bytes);
            QVERIFY(offender.waitForHangUp());
        }

        // The connection made before the bad frames is still there, and the request below shows
        // that the server's dialog still takes new ones.
        QCOMPARE(bystander.state(), QLocalSocket::ConnectedState);
        Program other({"show", "HistoryDlg", "file=b"});
        QVERIFY(onlyDialogIs("sample b", server));
    }

    void theSiblingProgramShowsTheAddOnsDialogsWithoutACore()
    {
        // It loads the add-on as the suite's modules do, and the library's loading gives it the add-on's types.
        Program sibling({"show", "HistoryVersionGuideDlg", "type=1"}, os::paths::program("narvbox-sibling"));
        QCOMPARE(sibling.nextEvent(), "shown HistoryVersionGuideDlg type=1");
        sibling.tell("close HistoryVersionGuideDlg");
        QCOMPARE(sibling.nextEvent(), "closed HistoryVersionGuideDlg");
    }
};

NARVBOX_X11_TEST(JourneysTest)
#include "journeys_test.moc"
