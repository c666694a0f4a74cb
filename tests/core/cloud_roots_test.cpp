/*
 * Checks which paths count as lying below the cloud, drive and secret folders of the signed-in
 * user. The roots come from the login that the scripted service gives to the core.
 */
#include "core/helpers/cloud_roots.h"
#include "platform/runtime/product.h"
#include "support/base/runner.h"
#include "support/core/test_core.h"
#include "support/scripted/scripted_service.h"

using namespace narvbox::NarvBoxHelper;

class CloudRootsTest : public QObject
{
    Q_OBJECT

private slots:
    void onlyWhatLiesBelowARootCounts()
    {
        // Without a core there are no roots, so nothing lies below one.
        QVERIFY(!isPathUnderCloudRoot("/cloud/a"));
        QVERIFY(!isPathInSecretFolder("/Secret Folder6Z2T5LuU/a"));

        test::ScriptedService service;
        KDrelIpcLoginCache login = service.signedInUser();
        login.cloudFileRoot = "/cloud";
        login.localRoot = "/local/";
        // The empty root must match nothing; taken as a prefix, it would match every path.
        login.driveRoots = QStringList{"", "/drive"};
        service.setLogin(login);
        const test::TestCore core;
        QVERIFY(core.waitUntilConnected());

        for (const char* path : {"/cloud/a", "/cloud/", "/local/b/c"})
            QVERIFY2(isPathUnderCloudRoot(path), path);
        // "/cloud2/a" shares the text of the root but not the folder, case counts, and ".." is
        // resolved before the comparison.
        for (const char* path : {"/backup/cloud/a", "/cloud2/a", "/Cloud/a", "/cloud/../etc", "/drive/a", ""})
            QVERIFY2(!isPathUnderCloudRoot(path), path);
        QVERIFY(isPathInSecretFolder("/local/Secret Folder6Z2T5LuU"));
        // The folder name must match a whole step of the path, not just its beginning.
        QVERIFY(!isPathInSecretFolder("/local/Secret Folder6Z2T5LuU copy/a"));

        qzr::configs::overrideValue("Product/DriveMode", true);
        QVERIFY(isPathUnderDriveRoots("/drive/a"));
        QVERIFY(!isPathUnderDriveRoots("/local/a"));
        QVERIFY(isPathInSecretFolder("/drive/Secret Folder6Z2T5LuU/a"));
    }
};

NARVBOX_TEST(CloudRootsTest)
#include "cloud_roots_test.moc"
