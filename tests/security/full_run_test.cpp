#include "platform/os/paths.h"
#include "support/base/files.h"
#include "support/base/profile.h"
#include "support/base/runner.h"
#include "support/cloud/cloud.h"
#include "support/program/browser_pages.h"
#include "support/program/narvbox_window.h"
#include "support/web/web_server.h"

#include <QDirIterator>
#include <QHostAddress>
#include <QTimer>
#include <QUdpSocket>
#include <QtEndian>

#include <unistd.h>

namespace {

/// An address of /proc/net/tcp and its kin, such as "0100007F:1F90": words of four bytes, each in the order of this
/// machine, which is little-endian.
QHostAddress addressOf(const QByteArray& field)
{
    QByteArray bytes = QByteArray::fromHex(field.left(field.indexOf(':')));
    for (int word = 0; word + 4 <= bytes.size(); word += 4)
        std::reverse(bytes.begin() + word, bytes.begin() + word + 4);
    if (bytes.size() == 4)
        return QHostAddress(qFromBigEndian<quint32>(bytes.constData()));
    return bytes.size() == 16 ? QHostAddress(reinterpret_cast<const quint8*>(bytes.constData())) : QHostAddress();
}

bool staysOnThisMachine(const QHostAddress& address)
{
    bool mapped = false;
    const QHostAddress v4(address.toIPv4Address(&mapped));
    const QHostAddress plain = mapped ? v4 : address;
    return plain.isLoopback() || plain == QHostAddress::AnyIPv4 || plain == QHostAddress::AnyIPv6;
}

/// Watches the sockets of every process of the profile, ours and the browser's, for one whose other end lies
/// elsewhere, TCP or UDP: a name lookup counts.
class SocketWatch : public QObject
{
public:
    SocketWatch()
    {
        connect(&m_timer, &QTimer::timeout, this, &SocketWatch::look);
        m_timer.start(20);
    }

    QStringList outside()
    {
        look();
        return m_outside.values();
    }
    /// Sockets of the internet's families seen at all, to and from this machine alike.
    int seen() const { return int(m_seen.size()); }

private:
    void look()
    {
        QSet<QByteArray> sockets;
        QList<qint64> pids = test::processes();
        pids << ::getpid();
        for (const qint64 pid : std::as_const(pids)) {
            const QString folder = QStringLiteral("/proc/%1/fd").arg(pid);
            for (const QFileInfo& descriptor : QDir(folder).entryInfoList(QDir::System | QDir::Files)) {
                const QString target = descriptor.symLinkTarget().section('/', -1);
                if (target.startsWith("socket:["))
                    sockets << target.mid(8).chopped(1).toLatin1();
            }
        }
        for (const char* table : {"tcp", "tcp6", "udp", "udp6"}) {
            const QByteArrayList lines = test::readFile(QStringLiteral("/proc/self/net/") + table).split('\n');
            for (const QByteArray& line : lines.mid(1)) {
                const QByteArrayList fields = line.simplified().split(' ');
                if (fields.size() <= 9 || !sockets.contains(fields[9]))
                    continue;
                m_seen << fields[9];
                if (!staysOnThisMachine(addressOf(fields[2])))
                    m_outside << QString::fromLatin1(table + (": " + fields[2]));
            }
        }
    }

    QTimer m_timer;
    QSet<QByteArray> m_seen;
    QSet<QString> m_outside;
};

/// The files below \a folder that hold one of \a secrets.
QStringList filesHolding(const QString& folder, const QByteArrayList& secrets)
{
    QStringList holding;
    for (QDirIterator entry(folder, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
         entry.hasNext();) {
        const QByteArray contents = test::readFile(entry.next());
        if (std::ranges::any_of(secrets, [&](const QByteArray& secret) { return contents.contains(secret); }))
            holding << entry.filePath();
    }
    return holding;
}

} // namespace

/// One run of the real program through its pages, signed in.
class FullRunTest : public QObject
{
    Q_OBJECT

private slots:
    void theCookieIsKeptSecretAndNothingLeavesTheMachine_data()
    {
        QTest::addColumn<bool>("driveSite");
        QTest::newRow("with the defaults") << false;
        // Then the pages get the login cookie.
        QTest::newRow("with the drive's site on this machine") << true;
    }

    void theCookieIsKeptSecretAndNothingLeavesTheMachine()
    {
        QFETCH(bool, driveSite);
        SocketWatch watch;
        test::WebServer drive;
        if (driveSite)
            test::writeFile(os::paths::configDir() + "/defaults.ini",
                            "[Domains]\ndrive=" + drive.url().toUtf8() + '\n');
        test::Cloud cloud;
        cloud.signIn();
        QVERIFY(test::waitFor([&] { return cloud.proxy().isLogined(); }));
        const QByteArray cookie = cloud.proxy().loginInfo().sessionId.toUtf8();
        QVERIFY(cookie.size() >= 32);

        test::NarvboxWindow narvbox;
        // What the program printed, a sanitizer's report among it, where a page does not come.
        const auto told = [&] {
            const QString state = narvbox.state() == QProcess::NotRunning ? "it has ended" : "it runs";
            return (state + "; it printed: " + narvbox.warnings().join('\n')).toLocal8Bit();
        };
        QVERIFY(narvbox.waitUntilShown());
        QVERIFY2(test::homePageLoaded(), told().constData());
        cloud.upload("report.txt", "quarterly figures");
        for (const auto& [tab, page, title] : {std::tuple{"FileTransfer", "filetransfer/index.html", "Transfers"},
                                               {"RecentFile", "mine/index.html", "Home"}}) {
            QVERIFY(narvbox.command({QStringLiteral("/tab=") + tab}));
            QVERIFY2(test::pageLoaded(page, title), told().constData());
        }
        QVERIFY(narvbox.exits());
        cloud.stop();

        QCOMPARE(watch.outside(), QStringList());
        // The browser's debugging port and the drive's site were seen; a socket aimed elsewhere would be. A UDP socket
        // sends nothing when it is connected.
        QVERIFY(watch.seen() > 0);
        QUdpSocket elsewhere;
        elsewhere.connectToHost(QHostAddress("192.0.2.1"), 9);
        QCOMPARE(watch.outside(), QStringList{"udp: 010200C0:0009"});
        // The value, its halves, and its usual encodings, anywhere in the profile: logs, usage events, settings, the
        // browser's storage and caches.
        const QByteArrayList secrets{cookie, cookie.left(cookie.size() / 2), cookie.mid(cookie.size() / 2),
                                     cookie.toBase64(), cookie.toUpper()};
        QCOMPARE(filesHolding(QFileInfo(QDir::homePath()).path(), secrets), QStringList());
    }
};

NARVBOX_X11_TEST(FullRunTest)
#include "full_run_test.moc"
