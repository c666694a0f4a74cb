/*
 * Calls the shared-folder page's object through a bare web container while no core instance
 * exists, and compares each answer with the failure it should carry. No request gets out, so each
 * answer comes from the failure path of the call itself, and its shape differs from call to call.
 */
#include "core/core_base.h"
#include "features/folders/sharefolder/share_folder_js_api.h"
#include "platform/cloud/cloud_svr_proxy.h"
#include "platform/web/container.h"
#include "support/base/runner.h"
#include "support/web/direct_page.h"
#include "web/calls/answers.h"

/// Without a core nothing can be sent, and every call that waits for the service still hears how it went.
class ShareFolderUnsentTest : public QObject
{
    Q_OBJECT

private slots:
    void aCallWhoseRequestCannotBeSentIsAnsweredAsAFailure()
    {
        // The cases below rest on this: with a core in the process, the calls would have something
        // to send through.
        QVERIFY(!NarvBoxCoreBase::instance());
        QWidget window;
        KxWebViewContainer container{&window, 0, "drelsharefolder"};
        container.setJavaScriptObject("clientAPI", new ShareFolderJsApi(&container, nullptr));
        test::DirectPage page{&container};

        // Taken through the proxy's own tr(), so the comparison also holds where a translation is
        // installed.
        const QString unavailable = KCloudSvrProxy::tr("The cloud service is not available.");
        const QJsonObject target{{"targetGroupId", "g1"}, {"targetParentId", "p1"}, {"localPath", "/tmp/a.txt"}};
        QCOMPARE(page.call("uploadLocalFile", target), QJsonObject({{"result", false}, {"errormsg", unavailable}}));
        QCOMPARE(page.call("cancelSyncTask", {{"taskId", "7"}}), QJsonObject({{"result", false}}));
        QCOMPARE(page.call("createFolder", {{"name", "a"}}),
                 QJsonObject({{"result", false}, {"errormsg", unavailable}}));
        QCOMPARE(page.call("createNewFile", {{"fileName", "a"}})["result"], false);
        // The empty msg counts as well: two QJsonObjects differ when a key is missing, not just
        // when a value does.
        QCOMPARE(page.call("createLinkFolder", {{"name", "a"}}),
                 QJsonObject({{"result", false}, {"params", QJsonObject{{"msg", ""}}}}));
        QCOMPARE(page.call("createFolderShareFinished", {{"groupid", "g"}}), QJsonObject({{"result", false}}));
        QCOMPARE(page.call("createOnlineDocument", {{"fileType", 0x10003}}), answers::errorResult("ipc call failed"));
        QCOMPARE(page.call("copyTo", target), QJsonObject({{"result", false}}));
        QCOMPARE(page.call("moveTo", {{"metaId", "1"}})["result"], false);
    }
};

NARVBOX_TEST(ShareFolderUnsentTest)
#include "share_folder_unsent_test.moc"
