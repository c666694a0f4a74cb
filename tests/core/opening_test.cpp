#include "core/helpers/conversions.h"
#include "core/helpers/open_cloud.h"
#include "core/helpers/open_local.h"
#include "core/helpers/shell_pages.h"
#include "platform/os/desktop.h"
#include "platform/runtime/json_helper.h"
#include "platform/runtime/product.h"
#include "support/base/files.h"
#include "support/base/runner.h"
#include "support/core/test_core.h"
#include "support/desktop/fake_desktop.h"
#include "support/scripted/scripted_service.h"

using namespace narvbox::NarvBoxHelper;
using qzr::configs::overrideValue;

class OpeningTest : public QObject
{
    Q_OBJECT

    test::FakeDesktop m_desktop;
    test::FakeLauncher m_launcher;

    QString nextPage() { return m_launcher.next().value(1); }
    QString nextBrowserUrl()
    {
        return JsonHelper::convertStringToQJson(fromBase64(nextPage().section('?', 1))).value("url").toString();
    }

private slots:
    void localFilesGoToTheProgramForTheirKind()
    {
        const QString sheet = test::writeFile("a \"b\" %1 \\.xlsx");
        QVERIFY(openLocalFile(sheet));
        QCOMPARE(m_launcher.next(), (QStringList{"/ux", sheet}));

        const QString picture = test::writeFile("云 $(id).png");
        QVERIFY(openLocalFile(picture));
        QCOMPARE(m_launcher.next(), (QStringList{"/photo", "/view", picture}));

        const QString archive = test::writeFile("docs/a.zip");
        QVERIFY(openLocalFile(archive));
        QCOMPARE(m_desktop.next(), archive);
        QVERIFY(openContainingFolder(test::homePath("docs/deleted.txt")));
        QCOMPARE(m_desktop.next(), test::homePath("docs"));
        QVERIFY(!openFile("/dev/zero"));
    }

    /// A page may ask to open any path: no program for a kind of file is given one that the desktop would run.
    void aProgramIsOnlyShownInItsFolder()
    {
        const test::ScriptedService service;
        const test::TestCore core;
        const QString script = test::writeFile("in/run.sh", "#!/bin/sh\ntrue\n");
        QFile::setPermissions(script, QFile::ReadOwner | QFile::ExeOwner);
        const QString binary = test::homePath("in/photo.png");
        QVERIFY(QFile::copy("/bin/true", binary));
        const QStringList programs = {
            script,
            binary,
            test::writeFile("in/a.desktop", "[Desktop Entry]\nExec=true\n"),
            test::writeFile("in/letter.docx", "#!/bin/sh\ntrue\n"),
            test::writeFile("in/notes.txt", "# by hand\n[Desktop Entry]\nExec=true\n"),
        };
        const qsizetype launches = m_launcher.starts().size();
        for (const QString& program : programs) {
            QVERIFY(!openLocalFile(program));
            QCOMPARE(m_desktop.next(), test::homePath("in"));
        }
        QCOMPARE(core.messages.size(), programs.size());
        QVERIFY(core.messages.first().contains("is a program"));
        QCOMPARE(m_launcher.starts().size(), launches);
        // Whoever else asks the desktop for it.
        QVERIFY(!os::openPath(script));
        QVERIFY(os::openPath(test::homePath("in")));
        QCOMPARE(m_desktop.next(), test::homePath("in"));
        QCOMPARE(m_desktop.opened().count(script), 0);
    }

    void whatIsGoneIsSaidSo()
    {
        const test::ScriptedService service;
        const test::TestCore core;
        QVERIFY(!openLocalFile(test::homePath("gone.docx")));
        QVERIFY(!openContainingFolder(test::homePath("gone/a.docx")));
        QCOMPARE(core.messages, (QStringList{"The file does not exist or has been deleted.",
                                             "The folder does not exist or has been deleted."}));
    }

    void cloudFilesBecomeLinks()
    {
        const QString office = "zyknarv://type=open&fileid=1%26x%3D%251&displayname=5LqRLmRvY3g=";
        QVERIFY(openCloudFile("云.docx", "1&x=%1", "2"));
        QCOMPARE(m_launcher.next(), (QStringList{"/narv", office + "&from=yunpan"}));
        QVERIFY(openCloudFile("云.docx", "1&x=%1", "2", "0", "3", false, "list"));
        QCOMPARE(nextPage(), office + "&from=list&historyid=0");
        QVERIFY(openCloudFile("云.docx", "1&x=%1", "2", "12", "3"));
        QCOMPARE(nextPage(), office + "&from=yunpan&historyid=12&fver=3&cloudedit=true&permission=read");

        QVERIFY(openCloudFile("a.zip", "1", "2", "4"));
        QCOMPARE(m_launcher.next(), QStringList{"zykdrel:////type=open&fileid=1&from=clouddriver/&historyid=4"
                                                "&business_from=narvbox::NarvBoxHelper::openCloudFile"});
        QVERIFY(openCloudFile("a.POM", "1", "2"));
        QCOMPARE(m_launcher.next(), (QStringList{"/velarium", "plugin://pageProcesson_Flow?1&2"}));
    }

    void onlineDocumentsNeedTheirSite()
    {
        QVERIFY(!openCloudFile("a.otl", "1", "2"));
        QVERIFY(!openCloudFile("a.docx", "1", "2", {}, {}, true));

        overrideValue("Domains/sarnex_api_spec", "https://docs.test:8443");
        QVERIFY(openCloudFile("a.otl", "../1", "2"));
        QCOMPARE(nextPage(), "plugin://pageCloudDocs?url=https://docs.test:8443/p/..%2F1");
        QVERIFY(openUrlInCloudDocsPageWithToolbar("https://docs.test:8443/云", false));
        QCOMPARE(nextPage(), "plugin://pageCloudDocs?url=https://docs.test&base64url="
                                 + toBase64("https://docs.test:8443/云") + "&fileid=-1&toolbar=0");
    }

    void configuredKindsComeFirst()
    {
        overrideValue("Domains/sarnex", "https://docs.test");
        overrideValue("OnlineFiles/pdf/online", true);
        overrideValue("OnlineFiles/pdf/history", true);
        overrideValue("OnlineFiles/pdf/pluginPage", "pageBoard");
        overrideValue("OnlineFiles/pdf/pluginLink", "name={filename}&group={groupid}");

        QVERIFY(!openCloudFile("a.pdf", "1", "", "3"));
        QVERIFY(openCloudFile("a.pdf", "1", "2", "3"));
        QCOMPARE(nextPage(), "plugin://pageCloudDocs?url=https://docs.test/history/2/1/3");
        QVERIFY(openCloudFile("\"{groupid} &.pdf", "1", "2"));
        QCOMPARE(nextPage(), "plugin://pageBoard?name=%22%7Bgroupid%7D%20%26.pdf&group=2");
    }

    void webPagesTravelWhole()
    {
        QVERIFY(!openUrlInHostBrowser("readme.txt"));
        QVERIFY(!openFeedbackPage("a", "1", "p", "", false, true));

        QVERIFY(openUrlInHostBrowser("https://host.test/\"云\\"));
        QCOMPARE(nextBrowserUrl(), "https://host.test/\"云\\");

        overrideValue("Domains/get", "https://get.test");
        QVERIFY(openFeedbackPage("a b", "1", "p&q", "", true, true));
        const QString address = nextBrowserUrl();
        QVERIFY(address.startsWith(
            "https://get.test/feedback/pc?app_type=client&app_name=a%20b&product_id=1&product_name=p%26q&app_dist="));
        QVERIFY(address.endsWith("&tofeedback=true") && !address.contains("unit_id"));
    }

    void withoutALauncherNothingIsReportedOpen()
    {
        overrideValue("Programs/Launcher", test::homePath("absent"));
        QVERIFY(!openLocalFile(test::writeFile("a.docx")));
        for (const char* name : {"a.docx", "a.zip", "a.pof", "a.otl"})
            QVERIFY2(!openCloudFile(name, "1", "2"), name);
    }
};

NARVBOX_TEST(OpeningTest)
#include "opening_test.moc"
