/*
 * Starts the real launcher with command lines and links, and checks its exit code, the text on its
 * error stream and what reaches a fake desktop. Most tests go through launch(), which runs one
 * process to its end and keeps its text for the checks that follow. Stored files are opened
 * through a scripted service where the exact request or a failure matters, and through the real
 * one where versions do. The add-on's test puts a recorder in the place of the host program and
 * reads the arguments that arrive there.
 */
#include "core/helpers/conversions.h"
#include "core/helpers/open_cloud.h"
#include "core/protocol_links.h"
#include "platform/os/paths.h"
#include "platform/runtime/runtime.h"
#include "programs/launcher/outcome.h"
#include "support/base/files.h"
#include "support/base/runner.h"
#include "support/cloud/cloud.h"
#include "support/desktop/fake_desktop.h"
#include "support/scripted/scripted_service.h"

#include <QProcess>

#include <csignal>

using launcher::Outcome;
using narvbox::NarvBoxHelper::toBase64;

class LauncherTest : public QObject
{
    Q_OBJECT

    std::optional<test::FakeDesktop> m_desktop;
    // What the last launcher that ended by itself within launch() wrote on its error stream. Tests
    // that start their own QProcess leave it alone.
    QString m_notice;

    // Returns the launcher's exit code, or -1 if it crashed or did not end in time.
    int launch(const QStringList& arguments)
    {
        QProcess process;
        process.start(qzr::dirs::launchExePath(), arguments);
        // On a timeout the QProcess goes out of scope, which kills the launcher, and m_notice
        // keeps the text of the run before.
        if (!test::waitFor([&] { return process.state() == QProcess::NotRunning; }))
            return -1;
        m_notice = QString::fromUtf8(process.readAllStandardError());
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    // The page takes its argument as base64, either of a bare address or of a JSON object with the
    // address under "url"; the callers use both forms.
    static QString browserPage(const QString& text) { return "plugin://pageBrowser?" + toBase64(text); }

private slots:
    // Runs before each test. emplace() destroys the old desktop before it makes the new one, so
    // neither opened documents nor refuseEverything() carry over to the next test.
    void init() { m_desktop.emplace(); }

    void opensDocumentsAndWebPages()
    {
        // The leading dash, the quotation marks, the $(id) and the non-ASCII letter would each
        // change the path if it passed through a shell, were read as an option or lost its
        // encoding.
        const QString file = test::writeFile("-a \"b\" $(id) 云.docx");
        const QString url = "https://host.test/a?b=c&d=e";
        // The address is encoded twice: browserPage() encodes it alone, then the whole command
        // line is encoded again as the value of cmd. The padding is taken off because '=' also
        // parts names from values in the link, so the launcher has to decode base64 without it.
        const QString launchLink =
            "zykdrel://type=zyklaunch&cmd=" + toBase64("/velarium " + browserPage(url)).remove('=') + "&token=0";
        const std::pair<QStringList, QString> cases[] = {
            {{"/narv", file}, file},
            {{"/PDF", file}, file},
            {{"/photo", "/view", file}, file},
            {{"/velarium", browserPage(url), "/:showtofront"}, url},
            {{"/velarium", browserPage("{\"toolbar\":false,\"url\":\"" + url + "\"}")}, url},
            {{"/velarium", "plugin://pageCloudDocs?url=" + url}, url},
            {{"/velarium", "plugin://pageCloudDocs?url=https://x&base64url=" + toBase64(url) + "&fileid=-1"}, url},
            {{"/tessary", ProtocolLinkHlp::signProtocolLink(launchLink)}, url},
        };
        for (const auto& [arguments, opened] : cases) {
            QCOMPARE(launch(arguments), Outcome::Done);
            QCOMPARE(m_desktop->next(), opened);
        }
    }

    void saysWhyItDoesNothing()
    {
        const QString tool = test::writeFile("tool.so");
        // The token reads "secret" so that the loop below can tell whether a notice repeats a
        // link's token to the person.
        const QString command = "zykdrel://type=zyklaunch&token=secret&cmd=" + toBase64("/narv " + tool) + "&ext=";
        // Refused stands for a request that the launcher will not carry out, Failed for one that
        // it accepted but could not complete, and Unavailable for features that it does not offer
        // here. The same /narv gives Refused for /dev/zero but Failed for a web address.
        const std::pair<QStringList, Outcome::Code> cases[] = {
            {{}, Outcome::Refused},
            {{tool}, Outcome::Refused},
            {{"-platform", "absent"}, Outcome::Refused},
            {{"/narv"}, Outcome::Refused},
            {{"/narv", "/dev/zero"}, Outcome::Refused},
            {{"/narv", "https://host.test"}, Outcome::Failed},
            {{"/tessary", "/unknown"}, Outcome::Refused},
            {{"/velarium", browserPage("file://host/etc/passwd")}, Outcome::Refused},
            {{"/velarium", "plugin://pageBrowser?%%%"}, Outcome::Refused},
            {{"/velarium", "plugin://pageCloudDocs?url=ssh://host"}, Outcome::Refused},
            {{"/velarium", "plugin://pageStartPage?e30"}, Outcome::Unavailable},
            {{"Run", "/InstanceId=x", tool}, Outcome::Unavailable},
            // Only the installed library of a tool runs it.
            {{"Run", "/InstanceId=zeradadereroveru", tool}, Outcome::Refused},
            {{"/kdesktop", "/StartFrom=homepage"}, Outcome::Unavailable},
            {{"/kdesktop", "/folderpath=/etc"}, Outcome::Refused},
            {{"/kdesktop", "/StartFrom=a", "b"}, Outcome::Refused},
            {{"/showtransmission:0", "/tab=x"}, Outcome::Refused},
            {{"/showtransmissions"}, Outcome::Refused},
            {{"/openvirtualclouddisk", "/folderpath=/etc"}, Outcome::Refused},
            {{"zykdrel:////type=customcache&parentid=0/"}, Outcome::Refused},
            // Only this user's programs may put the cache's chooser before the person: a page's link is refused, and so
            // is a signed one made for someone else.
            {{"zykdrel:////type=customcache&userid=1001&parentid=0/"}, Outcome::Refused},
            {{ProtocolLinkHlp::cacheFolderLink("1001", 0).replace("userid=1001", "userid=1002")}, Outcome::Refused},
            {{"zykdrel://type=open"}, Outcome::Refused},
            {{command}, Outcome::Refused},
            {{ProtocolLinkHlp::signProtocolLink(command, 1)}, Outcome::Refused},
        };
        for (const auto& [arguments, code] : cases) {
            QVERIFY2(launch(arguments) == code, qPrintable(arguments.join(' ')));
            // Even an empty command line has to give a reason under the launcher's own prefix.
            QVERIFY(m_notice.startsWith("narvbox-launcher: ") && !m_notice.contains("secret"));
        }
        // Asked once after the loop, this covers all the cases: not one of them may have opened
        // anything.
        QCOMPARE(m_desktop->opened(), QStringList());
    }

    // A program is refused and the desktop is given the folder that holds it, so the person can
    // still find the file. The six files differ in what gives them away: a recorder's script, a
    // desktop entry, a link to that entry, an entry below a leading comment, a script in a text
    // file and a binary. The launcher therefore has to follow links and look at the content.
    void neverHandsAProgramToTheDesktop()
    {
        const test::Recorder script(test::homePath("downloads/letter.docx"));
        const QString entry = test::writeFile("downloads/a.desktop", "[Desktop Entry]\nExec=true\n");
        QVERIFY(QFile::link(entry, test::homePath("downloads/link.pdf")));
        // Whatever their names say, and executable or not.
        const QString namedAsDocument =
            test::writeFile("downloads/report.pdf", "# made by hand\n\n[Desktop Entry]\nType=Application\nExec=true\n");
        const QString plainScript = test::writeFile("downloads/notes.txt", "#!/bin/sh\ntrue\n");
        const QString binary = test::homePath("downloads/photo.jpg");
        QVERIFY(QFile::copy("/bin/true", binary));
        // The copy takes over the permissions of /bin/true. Leaving only read and write for the
        // owner removes its executable bits, so neither name nor mode marks it as a program.
        QVERIFY(QFile::setPermissions(binary, QFile::ReadOwner | QFile::WriteOwner));
        for (const QString& path :
             {script.path(), entry, test::homePath("downloads/link.pdf"), namedAsDocument, plainScript, binary}) {
            QCOMPARE(launch({"/narv", path}), Outcome::Refused);
            QCOMPARE(m_desktop->next(), test::homePath("downloads"));
        }
    }

    void tellsWhenTheDesktopHasNoProgram()
    {
        // The document itself is fine and only the desktop turns it down, so the result is Failed
        // and not Refused, and the notice names the file.
        m_desktop->refuseEverything();
        QCOMPARE(launch({"/ux", test::writeFile("sums.xlsx")}), Outcome::Failed);
        QVERIFY(m_notice.contains("sums.xlsx"));
    }

    /// Where it could show a notice: a display's name, and no display. Qt's offscreen platform connects to any X
    /// server that the name reaches, such as another test's, and the launcher then ends with that server, by Xlib's
    /// exit code 1, or reports the platform's leaks through frames that the sanitizer cannot name.
    static void startWithNotices(QProcess& process, const QStringList& arguments)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", ":none");
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        process.setProcessEnvironment(environment);
        process.start(qzr::dirs::launchExePath(), arguments);
    }

    /// The notice of a failure waits for a person; the system may end it as a person would.
    void aSignalEndsItAsClosingItsNoticeDoes()
    {
        m_desktop->refuseEverything();
        const QString document = test::writeFile("sums.xlsx");
        for (const int signal : {SIGTERM, SIGINT}) {
            QProcess process;
            startWithNotices(process, {"/ux", document});
            QByteArray said;
            // The text is gathered across polls because each read empties the stream and the name
            // may arrive in pieces.
            QVERIFY(test::waitFor([&] { return (said += process.readAllStandardError()).contains("sums.xlsx"); }));
            // Still running 300 ms after the text came, the launcher is waiting on its notice and
            // not about to end by itself. The end seen below is then the signal's doing.
            QVERIFY(!process.waitForFinished(300));
            QCOMPARE(::kill(process.processId(), signal), 0);
            QVERIFY(process.waitForFinished());
            said += process.readAllStandardError();
            // A process that a signal kills outright reports CrashExit. NormalExit with code 0
            // means that the launcher caught the signal and left its event loop in order.
            QCOMPARE(process.exitStatus(), QProcess::NormalExit);
            QVERIFY2(process.exitCode() == 0, said.constData());
        }
    }

    /// A starter that tells the person itself hears how it went from the exit code alone, at once.
    void quietShowsNoNotice()
    {
        // The same refusal and the same environment as in the signal's test, where the notice
        // keeps the launcher running. Ending by itself within ten seconds therefore shows that no
        // notice came up.
        m_desktop->refuseEverything();
        const QString document = test::writeFile("sums.xlsx");
        // The switch counts in either case of letters and leaves the exit code alone: a missing
        // document is still Failed, and a device still Refused.
        const std::pair<QStringList, Outcome::Code> cases[] = {
            {{"/quiet", "/ux", document}, Outcome::Failed},
            {{"/QUIET", "/narv", test::homePath("absent.docx")}, Outcome::Failed},
            {{"/quiet", "/narv", "/dev/zero"}, Outcome::Refused},
        };
        for (const auto& [arguments, code] : cases) {
            QProcess process;
            startWithNotices(process, arguments);
            QVERIFY2(process.waitForFinished(10'000), qPrintable(arguments.join(' ')));
            QCOMPARE(process.exitStatus(), QProcess::NormalExit);
            QCOMPARE(process.exitCode(), int(code));
            // Only the notice is left out; the reason still goes to the error stream.
            QVERIFY(!process.readAllStandardError().isEmpty());
        }
    }

    void passesOnWhatTheServiceAnswers()
    {
        const QString cached = test::writeFile("cache/copy");
        test::ScriptedService service;
        // The service's path is a file that exists, since the launcher is to hand exactly this
        // path to the desktop.
        service.replyTo("resolveCloudFile", {{"path", cached}});
        for (const char* name : {"a.docx", "a.zip"}) {
            // The id holds an ampersand, a slash and a non-ASCII letter, which would cut or garble
            // it if it travelled in a link unescaped. It has to reach the service unchanged.
            QVERIFY(narvbox::NarvBoxHelper::openCloudFile(name, "7&云/", "2", "12"));
            const cloud::TextMap asked = service.next("resolveCloudFile").entries();
            QCOMPARE(asked.value("fileId"), "7&云/");
            QCOMPARE(asked.value("historyId"), "12");
            QCOMPARE(m_desktop->next(), cached);
        }

        // From here on the same method fails, and the service's own words have to appear in the
        // launcher's notice.
        service.on("resolveCloudFile", [](const cloud::Call& call) { call.fail("It was removed."); });
        QCOMPARE(launch({"zykdrel://type=open&fileid=7"}), Outcome::Failed);
        QVERIFY(m_notice.contains("It was removed."));

        // The cloud drive's folder is the service's to show.
        service.replyTo("openVirtualCloudDisk");
        // The value of /startfrom reaches the service as openFrom. The command works behind
        // /tessary, as here, and on its own, as below.
        QCOMPARE(launch({"/tessary", "/openvirtualclouddisk", "/startfrom=fileradar"}), Outcome::Done);
        QCOMPARE(service.next("openVirtualCloudDisk").entries().value("openFrom"), "fileradar");
        service.on("openVirtualCloudDisk", [](const cloud::Call& call) { call.fail("No file manager."); });
        QCOMPARE(launch({"/openvirtualclouddisk"}), Outcome::Failed);
        QVERIFY(m_notice.contains("No file manager."));
    }

    void opensAVersionOfAStoredFile()
    {
        test::Cloud cloud;
        const QString fileId = QString::fromStdString(cloud.upload("notes.docx", "first").fileId);
        // A second upload under the same name becomes a new version of the same file. The id from
        // the first upload therefore opens "second", and "first" comes back only when that version
        // is asked for.
        cloud.upload("notes.docx", "second");
        QVERIFY(narvbox::NarvBoxHelper::openCloudFile("notes.docx", fileId, {}));
        QCOMPARE(test::readFile(m_desktop->next()), "second");
        QVERIFY(narvbox::NarvBoxHelper::openCloudFile("notes.docx", fileId, {}, "1", "1"));
        QCOMPARE(test::readFile(m_desktop->next()), "first");
    }

    void startsTheAddOnWithItsSwitchesOnly()
    {
        // Programs are found from where this library lies, so a copy of it makes an installation of the test's own.
        const QString library = qzr::getLibFileName("narvbox-os");
        const QString copy =
            test::writeFile("suite/lib/narvbox/" + library, test::readFile(qzr::dirs::frameworks(library)));
        test::Recorder host(test::homePath("suite/bin/narvbox"));
        // The launcher inherits this variable, loads the copied library and so looks for narvbox
        // in suite/bin, where the recorder waits. It has to be set before the first launch.
        qputenv("LD_LIBRARY_PATH", QFile::encodeName(QFileInfo(copy).path()));

        // Of these arguments only two get through: "/param=a b" stays whole with its space, and
        // -platformpluginpath arrives with a slash for its dash. The word x behind it, /narvbox
        // and both autologin words are dropped.
        QCOMPARE(launch({"/tessary", "autologin", "/narvbox", "/param=a b", "-platformpluginpath", "x", "autologin"}),
                 Outcome::Done);
        QCOMPARE(host.next(), (QStringList{"/param=a b", "/platformpluginpath"}));
        // The transfers are Narvbox's to show.
        QCOMPARE(launch({"/tessary", "/showtransmission:0", "autologin"}), Outcome::Done);
        // The launcher turns /showtransmission:0 into the host's own switch for the transfers
        // page, and autologin is dropped here too.
        QCOMPARE(host.next(), QStringList{"/tab=FileTransfer"});
        // The variable holds for the whole test process, so a later launch would otherwise look
        // for its programs in the suite folder as well.
        qunsetenv("LD_LIBRARY_PATH");
    }
};

NARVBOX_TEST(LauncherTest)
#include "launcher_test.moc"
