#include "platform/os/paths.h"
#include "support/base/files.h"
#include "support/base/profile.h"
#include "support/base/runner.h"
#include "support/program/remote_page.h"

#include <QDirIterator>
#include <QProcess>

#include <unistd.h>

namespace {

/// The user whom the installed programs run as when the test runs as root: the browser engine has its sandbox only
/// for an ordinary user.
constexpr int kOrdinaryUser = 65534;

/// Runs a program to its end and gives what it printed; nothing when it failed, after saying why.
std::optional<QByteArray> runToEnd(const QString& program, const QStringList& arguments, int timeoutMs = 240000)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(timeoutMs) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        qWarning("%s %s failed:\n%s", qPrintable(program), qPrintable(arguments.join(' ')),
                 process.readAll().constData());
        return std::nullopt;
    }
    return process.readAll();
}

/// The command line that runs \a command as an ordinary user: \a command itself, unless this is root.
QStringList asOrdinaryUser(QStringList command)
{
    if (::geteuid() == 0) {
        const QString user = QString::number(kOrdinaryUser);
        command = QStringList{"setpriv", "--reuid=" + user, "--regid=" + user, "--clear-groups", "--"} + command;
    }
    return command;
}

QString userNamespace(qint64 pid)
{
    return QFileInfo(QStringLiteral("/proc/%1/ns/user").arg(pid)).symLinkTarget();
}

bool isElf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(4) == QByteArray("\177ELF");
}

/// The sanitizers' own settings, such as where their suppressions are, which a sanitized build takes from the test.
bool isSanitizerSetting(const QString& name)
{
    return name.endsWith("SAN_OPTIONS");
}

/// One start of an installed program, as an ordinary user, with nothing of the source or build folder on its paths.
class Installed : public QProcess
{
public:
    Installed(const QString& program, const QStringList& hiddenFolders, const QStringList& arguments = {})
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const QString& name : environment.keys()) {
            const QString value = environment.value(name);
            if (!isSanitizerSetting(name)
                && std::ranges::any_of(hiddenFolders, [&](const QString& folder) { return value.contains(folder); }))
                environment.remove(name);
        }
        environment.insert("PATH", "/usr/local/bin:/usr/bin:/bin");
        environment.insert("QTWEBENGINE_REMOTE_DEBUGGING", test::RemotePage::remoteDebuggingAddress());
        setProcessEnvironment(environment);
        setProcessChannelMode(ForwardedErrorChannel);
        const QStringList command = asOrdinaryUser(QStringList{program} + arguments);
        start(command.first(), command.mid(1));
        waitForStarted();
    }
    ~Installed() override
    {
        kill();
        waitForFinished();
    }
};

} // namespace

/// Installs the build into a folder of its own and uses it from there, as a person who installed it would.
class InstallTest : public QObject
{
    Q_OBJECT

    QString m_source;
    QString m_build;
    QString m_prefix;

    /// A value of the build's CMake cache.
    QString cacheValue(const QString& name)
    {
        static const QString cache = QString::fromUtf8(test::readFile(m_build + "/CMakeCache.txt"));
        const QRegularExpression entry('^' + QRegularExpression::escape(name) + ":[A-Z]+=(.*)$",
                                       QRegularExpression::MultilineOption);
        return entry.match(cache).captured(1);
    }

    bool isOfTheTrees(const QString& text) { return text.contains(m_source) || text.contains(m_build); }

    /// Where a process has its program and libraries from, and what it has in its environment, that names the source
    /// or build folder. Empty also for a process whose files this user may not see.
    QStringList leaks(qint64 pid)
    {
        const QString proc = QStringLiteral("/proc/%1/").arg(pid);
        QStringList found;
        const QString program = QFileInfo(proc + "exe").symLinkTarget();
        if (isOfTheTrees(program))
            found << program;
        for (const QByteArray& line : test::readFile(proc + "maps").split('\n')) {
            const QString file = QString::fromLocal8Bit(line.mid(line.indexOf('/')));
            if (line.contains('/') && isOfTheTrees(file))
                found << file;
        }
        for (const QByteArray& entry : test::readFile(proc + "environ").split('\0')) {
            const QString setting = QString::fromLocal8Bit(entry);
            if (!isSanitizerSetting(setting.section('=', 0, 0)) && isOfTheTrees(setting))
                found << setting;
        }
        found.removeDuplicates();
        return found;
    }

    /// Checks every process of the profile that runs a program of the installation.
    void verifyNoLeaks(int expectedPrograms)
    {
        int programs = 0;
        for (const qint64 pid : test::processes()) {
            const QStringList found = leaks(pid);
            QVERIFY2(found.isEmpty(), qPrintable(QString::number(pid) + ": " + found.join('\n')));
            programs += QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget().startsWith(m_prefix);
        }
        QVERIFY(programs >= expectedPrograms);
    }

private slots:
    void initTestCase()
    {
        // The test runs the build's own libraries, which lie in its lib/narvbox/.
        m_build = QDir::cleanPath(os::paths::frameworksDir() + "/../..");
        m_source = QFileInfo(cacheValue("CMAKE_HOME_DIRECTORY")).canonicalFilePath();
        QVERIFY(QFileInfo::exists(m_source + "/tests/install/host/main.cpp"));

        m_prefix = QFileInfo(test::homePath("..")).canonicalFilePath() + "/prefix";
        QVERIFY(runToEnd("cmake", {"--install", m_build, "--prefix", m_prefix}));
        if (::geteuid() == 0) {
            const QString user = QString::number(kOrdinaryUser);
            QVERIFY(runToEnd("chown", {"-R", user + ':' + user, QFileInfo(m_prefix).path()}));
        }
    }

    void cleanup() { test::killProcesses(); }

    void theInstallationStandsOnItsOwn()
    {
        int runPaths = 0;
        for (QDirIterator it(m_prefix, QDir::Files | QDir::System, QDirIterator::Subdirectories); it.hasNext();) {
            const QString path = it.next();
            if (it.fileInfo().isSymLink()) {
                const QString target = it.fileInfo().canonicalFilePath();
                QVERIFY2(target.startsWith(m_prefix + '/'), qPrintable(path + " leads to " + target));
            } else if (isElf(path)) {
                // Debugging information names the sources, so only the run paths count.
                const auto dynamic = runToEnd("readelf", {"--dynamic", path});
                QVERIFY(dynamic);
                static const QRegularExpression runPath("R(UN)?PATH\\).*\\[(.*)\\]");
                for (const QByteArray& line : dynamic->split('\n')) {
                    const QRegularExpressionMatch match = runPath.match(QString::fromUtf8(line));
                    if (!match.hasMatch())
                        continue;
                    ++runPaths;
                    for (const QString& folder : match.captured(2).split(':'))
                        QVERIFY2(folder.startsWith("$ORIGIN"), qPrintable(path + ": " + folder));
                }
            } else {
                QVERIFY2(!isOfTheTrees(QString::fromUtf8(test::readFile(path))), qPrintable(path));
            }
        }
        QVERIFY(runPaths >= 4);

        for (const char* file : {"share/doc/narvbox/copyright", "share/doc/narvbox/changelog.gz",
                                 "lib/cmake/Narvbox/NarvboxConfig.cmake", "include/narvbox/app/exports.h"}) {
            QVERIFY2(QFileInfo::exists(m_prefix + '/' + file), file);
        }
        // Each program has a manual page, made of what its --help says.
        const std::pair<const char*, const char*> pages[] = {{"narvbox", "/hidemain"},
                                                             {"narvbox-launcher", "/cancelfoldersync"},
                                                             {"narvbox-service", "idle\\-timeout"},
                                                             {"narvbox-diagnostic", "/randomCode"}};
        for (const auto& [program, option] : pages) {
            const std::optional<QByteArray> page =
                runToEnd("gzip", {"-dc", m_prefix + "/share/man/man1/" + program + ".1.gz"});
            QVERIFY2(page && page->contains(option) && page->contains("\\-\\-version"), program);
        }
        // The desktop's entries name programs and an icon of the installation.
        const QDir entries(m_prefix + "/share/applications");
        QCOMPARE(entries.entryList({"*.desktop"}), (QStringList{"narvbox-launcher.desktop", "narvbox.desktop"}));
        for (const QString& entry : entries.entryList({"*.desktop"})) {
            for (const QByteArray& line : test::readFile(entries.filePath(entry)).split('\n')) {
                const QString value = QString::fromUtf8(line.mid(line.indexOf('=') + 1));
                if (line.startsWith("Exec="))
                    QVERIFY2(QFileInfo(m_prefix + "/bin/" + value.section(' ', 0, 0)).isExecutable(), line);
                if (line.startsWith("Icon="))
                    QVERIFY2(QFileInfo::exists(m_prefix + "/share/icons/hicolor/scalable/apps/" + value + ".svg"),
                             line);
            }
        }
        QVERIFY(test::readFile(entries.filePath("narvbox-launcher.desktop"))
                    .contains("MimeType=x-scheme-handler/zykdrel;"));
    }

    void itShowsTheHomePageWithTheBrowsersSandbox()
    {
        // A plain start opens on the messages; the home page is its own tab.
        Installed narvbox(m_prefix + "/bin/narvbox", {m_source, m_build}, {"/tab=RecentFile"});
        test::RemotePage home("mine/index.html");
        // The page asked the installed service for the account, and had an answer.
        QVERIFY(home.waitFor(".home-head h1"));
        const QString address = home.evaluate("location.href").toString();
        QVERIFY2(address.startsWith(QUrl::fromLocalFile(m_prefix + "/lib/narvbox/addons/narvbox/mui/").toString()),
                 qPrintable(address));

        // The sandbox filters the system calls of each render process, and where the system lets an ordinary user
        // make namespaces (not in a chroot, for one), it shuts the process in a user namespace of its own as well.
        const QList<qint64> renderers = test::processes("--type=renderer");
        QVERIFY(!renderers.isEmpty());
        const QStringList probe = asOrdinaryUser({"unshare", "--user", "true"});
        const bool namespaces = QProcess::execute(probe.first(), probe.mid(1)) == 0;
        for (const qint64 renderer : renderers) {
            const QString proc = QStringLiteral("/proc/%1/").arg(renderer);
            QVERIFY(!test::readFile(proc + "cmdline").contains("--no-sandbox"));
            QVERIFY2(test::readFile(proc + "status").contains("Seccomp:\t2"), qPrintable(proc));
            if (namespaces)
                QVERIFY(userNamespace(renderer) != userNamespace(narvbox.processId()));
        }
        // The program, the service and the browser engine's processes.
        verifyNoLeaks(2);
        QVERIFY(test::processes("bin/narvbox-service").size() == 1);
    }

    void aHostBuildsAndRunsAgainstTheInstalledPackage()
    {
        const QString build = test::homePath("../host");
        // With the build's flags, which a sanitized library needs in the program as well.
        QVERIFY(runToEnd("cmake", {"-S", m_source + "/tests/install/host", "-B", build, "-G", "Ninja",
                                   "-DCMAKE_PREFIX_PATH=" + m_prefix, "-DCMAKE_BUILD_TYPE=Release",
                                   "-DCMAKE_CXX_FLAGS=" + cacheValue("CMAKE_CXX_FLAGS")}));
        QVERIFY(runToEnd("cmake", {"--build", build}));

        const auto version = runToEnd(m_prefix + "/bin/narvbox", {"--version"});
        QVERIFY(version && version->startsWith("narvbox "));

        Installed host(build + "/tiny-host", {m_source, m_build});
        host.setReadChannel(QProcess::StandardOutput);
        QVERIFY(test::waitFor([&] { return host.canReadLine(); }));
        QCOMPARE(host.readLine(), *version);
        host.write("/tab=RecentFile /hidemain\n");
        // Narvbox, inside the host, has started the installed service.
        QVERIFY(test::waitFor([] { return !test::processes("bin/narvbox-service").isEmpty(); }));
        verifyNoLeaks(1);
        host.write("quit\n");
        QVERIFY(test::waitFor([&] { return host.state() == QProcess::NotRunning; }));
        QCOMPARE(host.exitCode(), 0);
    }
};

NARVBOX_TEST(InstallTest)
#include "install_test.moc"
