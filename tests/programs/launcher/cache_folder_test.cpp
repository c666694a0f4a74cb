#include "core/protocol_links.h"
#include "platform/runtime/runtime.h"
#include "programs/launcher/outcome.h"
#include "support/base/display.h"
#include "support/base/files.h"
#include "support/base/runner.h"
#include "support/cloud/cloud.h"
#include "support/desktop/fake_desktop.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

using launcher::Outcome;

/// The cache-location link with the real launcher, its folder dialog and the real service: the cache moves where the
/// person chose, and Narvbox hears how the move goes.
class CacheFolderTest : public QObject
{
    Q_OBJECT

    test::Cloud m_cloud;

    /// Opens the link, types \a folder into the dialog and presses Return; returns the launcher's exit code.
    int chooseFolder(const QString& folder)
    {
        QProcess process;
        const QString link = ProtocolLinkHlp::cacheFolderLink(m_cloud.proxy().loginInfo().userId, 0, "driveguide");
        process.start(qzr::dirs::launchExePath(), {link});
        if (!test::answerFileDialog("Choose a New Place for the Cache", folder)
            || !test::waitFor([&] { return process.state() == QProcess::NotRunning; }, 60000))
            return -1;
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    static int stateOf(const QStringList& start)
    {
        const QString param = start.value(1).section('=', 1);
        return QJsonDocument::fromJson(QByteArray::fromBase64(param.toLatin1())).object()["currentState"].toInt();
    }

private slots:
    // A web page may hand the launcher any link: the chooser comes only for one that this user's programs made.
    void anUnsignedLinkPutsNoChooserBeforeThePerson()
    {
        QProcess process;
        process.start(qzr::dirs::launchExePath(),
                      {"zykdrel:////type=customcache&userid=" + m_cloud.proxy().loginInfo().userId + "&parentid=0/"});
        QByteArray told;
        const bool refused = test::waitFor(
            [&] {
                told += process.readAllStandardError();
                return told.contains("narvbox-launcher: ");
            },
            20000);
        // The notice, or the chooser, waits for the person.
        process.terminate();
        process.waitForFinished();
        QVERIFY2(refused, "The chooser came for a link that nobody here made");
        QVERIFY2(told.contains("not made here"), told.constData());
    }

    void movesTheCacheIntoTheChosenFolder()
    {
        // Programs are found from where this library lies, so a copy of it makes an installation of the test's own.
        const QString library = qzr::getLibFileName("narvbox-os");
        const QString copy =
            test::writeFile("suite/lib/narvbox/" + library, test::readFile(qzr::dirs::frameworks(library)));
        test::Recorder host(test::homePath("suite/bin/narvbox"));
        m_cloud.open(m_cloud.upload("a.txt", "a"));
        const QString old = m_cloud.proxy().loginInfo().cloudFileRoot;
        const QString chosen = test::writeFile(test::homePath("Documents/mine.txt"), "mine");

        qputenv("LD_LIBRARY_PATH", QFile::encodeName(QFileInfo(copy).path()));
        QCOMPARE(chooseFolder(QFileInfo(chosen).path()), Outcome::Done);
        qunsetenv("LD_LIBRARY_PATH");

        const QStringList moving = host.next();
        QCOMPARE(moving.value(0), "/options=switchcachefinished");
        QCOMPARE(stateOf(moving), 1);
        QCOMPARE(stateOf(host.next()), 2);
        // The chosen folder holds something of the person's, so the cache went into a new one inside it.
        const QString target = test::homePath("Documents/Narvbox Cache");
        QTRY_COMPARE(m_cloud.proxy().loginInfo().cloudFileRoot, target);
        QVERIFY(!QFileInfo::exists(old));
        QCOMPARE(test::readFile(chosen), "mine");
        QCOMPARE(test::readFile(m_cloud.open(m_cloud.find("a.txt"))), "a");
    }
};

NARVBOX_X11_TEST(CacheFolderTest)
#include "cache_folder_test.moc"
