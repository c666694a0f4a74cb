#include "core/protocol_links.h"
#include "platform/os/paths.h"
#include "support/base/files.h"
#include "support/base/runner.h"
#include "support/desktop/fake_desktop.h"

using namespace ProtocolLinkHlp;

class ProtocolLinksTest : public QObject
{
    Q_OBJECT

    const QString m_launch = "zykdrel://type=ZykLaunch&cmd=YWJj&ext=e30=";
    const QString m_keyFile = os::paths::dataDir() + "/zykdrel/ZykProtocolLocalKey";

private slots:
    void readsParameters()
    {
        QCOMPARE(linkQueryValue("ZYKAPP:////type=a&CMD=b=c/", "cmd"), "b=c");
        QCOMPARE(linkQueryValue("zyklink://type=a&xcmd=b", "type"), "a");
        QCOMPARE(linkQueryValue("zyklink://type=a&xcmd=b&=c", "cmd"), "");
    }

    void tagsTheFirstSuiteLinkOnce()
    {
        const std::pair<const char*, const char*> cases[] = {
            {"zykdrel://a=1", "zykdrel://a=1&business_from=s"},
            {"zykdrel:////a=1/", "zykdrel:////a=1&business_from=s/"},
            {"zykapp://a=1#top/", "zykapp://a=1&business_from=s#top/"},
            {"http://h  zyklink://a zykapp://b", "http://h  zyklink://a&business_from=s zykapp://b"},
            {"zykdrel://business_from=t", "zykdrel://business_from=t"},
            {"http://h/", "http://h/"},
        };
        for (const auto& [link, tagged] : cases)
            QCOMPARE(appendBusinessFrom(link, "s"), tagged);
    }

    void signsLaunchLinksWithAPrivateKey()
    {
        const QString link = signProtocolLink(m_launch);
        QVERIFY(link.startsWith(m_launch + "&cert_token="));
        QVERIFY(verifyProtocolLink(appendBusinessFrom(link, "s")));
        QCOMPARE(QFile::permissions(m_keyFile) & 0x77, QFile::Permissions());
        QCOMPARE(signProtocolLink(link), link);
        QCOMPARE(signProtocolLink("zykdrel://type=open&cmd=YWJj"), "zykdrel://type=open&cmd=YWJj");

        // A command that the reader would read otherwise once the signature follows it, here one whose slashes the
        // reader takes for the scheme's, is not signed at all.
        const QString slashes = "zykdrel://type=zyklaunch&cmd=YWJj:////";
        QCOMPARE(signProtocolLink(slashes), slashes);
        QVERIFY(!verifyProtocolLink(signProtocolLink(slashes)));

        test::writeFile(m_keyFile, "damaged");
        QVERIFY(!verifyProtocolLink(link));
        QVERIFY(verifyProtocolLink(signProtocolLink(m_launch)));
    }

    void refusesAlteredAndExpiredLinks()
    {
        const qint64 soon = QDateTime::currentSecsSinceEpoch() + 3600;
        const QString link = signProtocolLink(m_launch, soon);
        QVERIFY(verifyProtocolLink(link));
        for (const QString& bad : {m_launch, signProtocolLink(m_launch, 1), QString(link).replace("YWJj", "YWJk"),
                                   QString(link).remove("&expire_time=" + QString::number(soon)),
                                   m_launch + "&cert_token=&cert_type=local&iv="})
            QVERIFY2(!verifyProtocolLink(bad), qPrintable(bad));
    }

    void theTokenHasItsPublishedForm()
    {
        // The expected text was worked out with the openssl program.
        test::writeFile(m_keyFile, QByteArray("0123456789abcdef").toBase64());
        QCOMPARE(computeLinkCertToken("YWJj", "5", "fedcba9876543210"),
                 "HwEAg7IX7NyE7604nPkgA1iqVEp55GsyAxGqOgf+F8g6AHXxof5eeMOfRkjv3hog");
    }

    void suiteLinksGoToTheLauncherAndWebLinksToTheDesktop()
    {
        test::FakeLauncher launcher;
        test::FakeDesktop desktop;
        QVERIFY(!openLink("zykdrel://a=1", ""));
        QVERIFY(!openLink("file:///etc/passwd", "s"));
        QVERIFY(!openLink("https:///no-host", "s"));
        QVERIFY(openLink("https://host.test/a", "s"));
        QCOMPARE(desktop.next(), "https://host.test/a");
        QVERIFY(openLink("zykdrel:////Type=Open/", "s"));
        QCOMPARE(launcher.next(), QStringList{"zykdrel:////Type=Open&business_from=s/"});
        QVERIFY(startTessaryWithLink("/tessary zykapp://a=1", "s"));
        QCOMPARE(launcher.next(), (QStringList{"/tessary", "zykapp://a=1&business_from=s"}));
    }
};

NARVBOX_TEST(ProtocolLinksTest)
#include "protocol_links_test.moc"
