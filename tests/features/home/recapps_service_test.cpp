/*
 * Opens a new cloud document in a small script installed as a desktop application, and checks
 * which local path the script is given. The test signs in, creates the file through the service
 * and triggers the application's action twice: with the cached copy in place, and after deleting
 * it. The path comes back through a log file that the script writes, so the check covers the way
 * from the action to the started program.
 */
#include "cloudclient/drel_util.h"
#include "core/cloud_svr.h"
#include "core/request.h"
#include "features/home/recapps/app_platform.h"
#include "features/home/recapps/rec_app_manager.h"
#include "features/home/recapps/rec_app_task.h"
#include "support/base/files.h"
#include "support/base/runner.h"
#include "support/core/test_core.h"

#include <QStandardPaths>
#include <QWidgetAction>

/// A recommended application opens a cloud file through the real service of the profile, which puts the file into
/// its cache and reports the download's states.
class RecAppsServiceTest : public QObject
{
    Q_OBJECT

private slots:
    void aCloudFileOpensFromTheServicesCache()
    {
        // The script writes its first argument to opened.txt in the home directory; the desktop
        // entry below passes the file's path as that argument through %f.
        const QString program =
            test::writeFile("bin/note-arguments", "#!/bin/sh\necho \"$1\" > \"$HOME/opened.txt\"\n");
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        test::writeFile(QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation)
                            + "/libreoffice-writer.desktop",
                        ("[Desktop Entry]\nType=Application\nName=Writer\nExec=" + program + " %f\n").toUtf8());

        test::TestCore core;
        QVERIFY(core.waitUntilConnected());
        PyraLiteUi::KDrelUtil::instance()->init();
        PyraLiteUi::KDrelUtil::instance()->login();
        QVERIFY(test::waitFor([&] { return core.cloudSvr()->isLogined(); }));

        narv::drel::CreateFileArg arg;
        arg.userId = core.cloudSvr()->loginInfo().userId.toStdString();
        arg.fileName = "Report.docx";
        std::optional<narv::drel::CloudItem> created;
        QObject receiver;
        typedRequest<CreateFileResult>("createFile", arg)
            .send(&receiver, [&](bool ok, const QString&, const CreateFileResult& result) {
                // A failed check leaves this callback, not the test; created then stays empty and
                // the wait below fails.
                QVERIFY(succeeded(ok, result));
                created = result.item;
            });
        QVERIFY(test::waitFor([&] { return created.has_value(); }));

        KRecAppManager* manager = KRecAppManager::instance();
        QVERIFY(test::waitFor([] { return KAppMgr::getInstance()->isLoaded(); }));
        const RecAppFileInfo file{.fileName = "Report.docx",
                                  .fileId = QString::fromStdString(created->fileId),
                                  .groupId = QString::fromStdString(created->groupId),
                                  .isCloudFile = true};
        const QList<RecAppStruct> apps = manager->getRecAppList(file, 4);
        // Up to four apps are asked for, and one is installed above.
        QCOMPARE(apps.size(), 1);
        QWidgetAction action(nullptr);
        // The signal carries no app, so the app has to travel with the action.
        action.setProperty("__KRecAppStruct__", QVariant::fromValue(apps.first()));
        connect(&action, &QAction::triggered, manager, &KRecAppManager::onRecAppAction);
        const QString log = test::homePath("opened.txt");
        const auto openedPath = [&] {
            // A log left from an earlier opening would end the wait at once. The shell creates the
            // file before echo writes to it, so the wait is for content, not for the file to
            // exist.
            QFile::remove(log);
            action.trigger();
            return test::waitFor([&] { return !test::readFile(log).isEmpty(); })
                       ? QString::fromUtf8(test::readFile(log)).trimmed()
                       : QString();
        };

        // The new file's copy is in the cache from the start; once that is gone, the service downloads it again.
        const QString opened = openedPath();
        QCOMPARE(QFileInfo(opened).fileName(), "Report.docx");
        QCOMPARE(manager->cachedLocalPath(file.fileId), opened);
        QVERIFY(QFile::remove(opened));
        // Lets the first opening's task end, so that the second opening does not meet it.
        QVERIFY(test::waitFor([&] { return manager->tasks().isEmpty(); }));
        QCOMPARE(openedPath(), opened);
        QVERIFY(QFileInfo::exists(opened));
        QVERIFY(test::waitFor([&] { return manager->tasks().isEmpty(); }));
    }
};

NARVBOX_TEST(RecAppsServiceTest)
#include "recapps_service_test.moc"
