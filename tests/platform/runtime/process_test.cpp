/*
 * Starts real programs and checks their arguments, folder, open descriptors and end, then feeds
 * the checks for programs, files and links with cases to accept and to refuse. Small shell scripts
 * record what reached them in a file of their own. Children run at their own pace, so the tests
 * poll for those files.
 */
#include "platform/os/programs.h"
#include "platform/runtime/process.h"
#include "support/base/files.h"
#include "support/base/runner.h"

#include <QDir>

#include <csignal>

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>

using qzr::ksafe::KProcess;

class ProcessTest : public QObject
{
    Q_OBJECT

    /// A script that writes its arguments, one a line, to <its path>.out.
    static QString recorder(const QString& name, mode_t mode)
    {
        // printf repeats its format for each argument, so the line breaks show where one ends and
        // the next begins. The chmod below sets the mode exactly, whatever the umask.
        const QString path = test::writeFile(name, "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.out\"\n");
        ::chmod(QFile::encodeName(path), mode);
        return path;
    }

private slots:
    void argumentsArriveAsGiven()
    {
        const QString program = recorder("my tools/tool", 0755);
        // A shell in between would strip the quotes, run the id command and split at the
        // semicolon. The space in the program's own path must not split it either.
        QVERIFY(zoreroz::startProcess(program, {"a \"b\"", "$(id); 云"}));
        QVERIFY(test::waitFor([&] { return test::readFile(program + ".out") == "a \"b\"\n$(id); 云\n"; }));
    }

    void aDetachedProgramRunsInItsFolderAndLeavesNoZombie()
    {
        const QString program = test::writeFile(
            "bin/where", "#!/bin/sh\n{ pwd; printf '%s\\n' \"$@\"; } > \"$(dirname \"$0\")/where.out\"\n");
        ::chmod(QFile::encodeName(program), 0755);
        const QString folder = test::homePath("a folder");
        QVERIFY(QDir().mkpath(folder));
        qint64 child = 0;
        QVERIFY(os::startDetached(program, {"x y", "云"}, folder, &child));
        QVERIFY(child > 0);
        QVERIFY(
            test::waitFor([&] { return test::readFile(test::homePath("bin/where.out")) == folder + "\nx y\n云\n"; }));
        // Ended and collected: no entry is left behind for it, not even that of a zombie.
        QVERIFY(test::waitFor([&] { return !QFile::exists(QStringLiteral("/proc/%1").arg(child)); }));
        // A program that does not exist has to be reported by the call itself, not by a child that
        // fails later.
        QVERIFY(!os::startDetached(test::homePath("bin/missing"), {}));
    }

    void aStartedProgramHoldsNothingOfOursButItsStreams()
    {
        // Opened the way a browser engine opens its debugging port: listening, and passed on to whatever starts.
        const int port = ::socket(AF_INET, SOCK_STREAM, 0);
        QVERIFY(port >= 0);
        // Port 0 lets the kernel pick a free one, so parallel runs do not collide.
        sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}, .sin_zero = {}};
        QVERIFY(::bind(port, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && ::listen(port, 1) == 0);
        const QStringList streams = {"0", "1", "2"};
        const auto descriptors = [](qint64 process) {
            QStringList held = QDir(QStringLiteral("/proc/%1/fd").arg(process)).entryList(QDir::NoDotAndDotDot);
            // The names are sorted because they are compared with the expected list in order.
            std::sort(held.begin(), held.end());
            return held;
        };

        qint64 detached = 0;
        // Five seconds keep the program alive long enough to look into its /proc entry. The test
        // kills it by its process id afterwards, as no object here stands for it.
        QVERIFY(os::startDetached("sleep", {"5"}, {}, &detached));
        QCOMPARE(descriptors(detached), streams);
        const std::unique_ptr<os::ChildProgram> child = os::ChildProgram::start("sleep", {"5"});
        QVERIFY(child);
        QCOMPARE(descriptors(child->processId()), streams);
        ::kill(pid_t(detached), SIGKILL);
        ::close(port);
    }

    void onlyTrustedProgramsStart()
    {
        const QString inOpenFolder = recorder("open/tool", 0755);
        ::chmod(QFile::encodeName(test::homePath("open")), 0777);
        // In turn: no name, a bare name that would need a search of PATH, a missing file, a
        // folder, a file without execute permission and one that everybody may write to. The last
        // has a proper mode of 0755 itself, so only its folder, open to all, can be the reason to
        // refuse it.
        for (const QString& program : {QString(), QString("true"), test::homePath("missing"), test::homePath("open"),
                                       recorder("plain", 0644), recorder("anybodys", 0777), inOpenFolder})
            QVERIFY2(!KProcess::StartDetach(program, {}), qPrintable(program));
    }

    void localFilesAreChecked()
    {
        const QString document = test::writeFile("on a stick.docx", "PK");
        ::chmod(QFile::encodeName(document), 0777);
        // Removable drives often show every file with all permissions, so mode 0777 alone must not
        // rule out a document. The script below has the same mode and is refused.
        QVERIFY(KProcess::checkLocalFileSafe(document));
        for (const QString& path : {QString("/dev/zero"), QString("."), document + "x", recorder("script", 0777)})
            QVERIFY2(!KProcess::checkLocalFileSafe(path), qPrintable(path));
    }

    void linksAreChecked()
    {
        for (const char* url : {"https://localhost/a?b=c d", "zykdrel:////type=open&fileid=1/", "plugin://page?x"})
            QVERIFY2(KProcess::checkUrl(url), url);
        // Refused are an empty link, schemes that reach local files or run script, a web address
        // without a host, a leading dash that a program could take for an option, and quotes or
        // line breaks inside.
        for (const char* url : {"", "file:///etc/passwd", "javascript://x", "http:///x", "-http://localhost",
                                "zykdrel://a\" \"b", "https://localhost/\n"})
            QVERIFY2(!KProcess::checkUrl(url), url);
    }

    void exploringAFileNeverOpensIt()
    {
        const QString opener = recorder("bin/xdg-open", 0755);
        // Placed first in PATH, the recording script is found before any xdg-open of the system.
        qputenv("PATH", QFile::encodeName(test::homePath("bin")) + ':' + qgetenv("PATH"));
        QVERIFY(qzr::ksafe::exploreTo(test::writeFile("docs/a.txt"), true));
        // The opener must receive the folder "docs" and not a.txt, since opening the file itself
        // could start something.
        QVERIFY(test::waitFor([&] { return test::readFile(opener + ".out") == test::homePath("docs") + '\n'; }));
        QVERIFY(!qzr::ksafe::exploreTo(test::homePath("gone"), false));
    }
};

NARVBOX_TEST(ProcessTest)
#include "process_test.moc"
