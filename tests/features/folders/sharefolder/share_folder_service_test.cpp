/*
 * Takes a shared folder through its whole life against a running service: created, listed, filled,
 * renamed, emptied and removed. initTestCase connects the core, waits for the login and puts the
 * object on the bridge; the tests then share that one core, account and page. Events pushed to the
 * page queue up and are taken one at a time, so a step that causes an event has to take it before
 * a later step waits for the same kind.
 */
#include "cloudclient/cloud_file_proxy.h"
#include "cloudclient/drel_util.h"
#include "features/folders/sharefolder/share_folder_js_api.h"
#include "platform/web/container.h"
#include "support/base/runner.h"
#include "support/cloud/cloud.h"
#include "support/core/test_core.h"
#include "support/web/direct_page.h"

#include <QJsonArray>

namespace {

/// A name that quoting, markers, markup and other scripts would each spoil.
const QString kAwkwardName = QStringLiteral("Plans & <b> \"%1\" \\ 季度");

// Gives the first record whose name matches, or an empty object if there is none, so callers can
// test for absence with isEmpty(). Links keep their name under "share_name", files under "fname".
QJsonObject findByName(const QJsonValue& records, const QString& name, const char* nameKey = "fname")
{
    for (const QJsonValue& record : records.toArray()) {
        if (record[nameKey].toString() == name)
            return record.toObject();
    }
    return {};
}

} // namespace

/// The shared-folder page's object before the real service.
class ShareFolderServiceTest : public QObject
{
    Q_OBJECT

    test::TestCore m_core;
    // Built from the core's service, so m_core must stay declared above it. In the same way
    // m_container needs m_window first.
    test::Cloud m_cloud{m_core.cloudSvr()};
    QWidget m_window;
    KxWebViewContainer m_container{&m_window, 0, "drelsharefolder"};
    ShareFolderJsApi* m_api = nullptr;
    std::optional<test::DirectPage> m_page;

    QString userId() const { return m_core.cloudSvr()->loginInfo().userId; }

private slots:
    // The order matters: the core must be connected before the helpers are initialised. The result
    // of names() is not used; the wait after it ensures that there is a login, from which userId()
    // reads.
    void initTestCase()
    {
        QVERIFY(m_core.waitUntilConnected());
        PyraLiteUi::KDrelUtil::instance()->init();
        KCloudFileProxy::instance()->init();
        m_api = new ShareFolderJsApi(&m_container, nullptr);
        m_container.setJavaScriptObject("clientAPI", m_api);
        m_page.emplace(&m_container);
        m_cloud.names();
        QVERIFY(test::waitFor([&] { return m_core.cloudSvr()->isLogined(); }));
    }

    // Each step builds on the ids and names left by the ones before, so the steps cannot be
    // reordered.
    void aSharedFolderIsListedRenamedFilledAndEmptied()
    {
        test::DirectPage& page = *m_page;
        const auto created = m_cloud.ask("createLinkFolder", {{"name", kAwkwardName}});
        // The key is checked first because at() throws when it is missing.
        QVERIFY(created.ok && created.resultMap.count("groupid"));
        const QString groupId = QString::fromStdString(created.resultMap.at("groupid"));

        // The service tells the page of its new link, and lists it among the person's own.
        const QJsonObject pushed = page.takeEvent("onNotifyShareFolderAction");
        QCOMPARE(pushed["action"], "link");
        QCOMPARE(pushed["myLinkInfos"][0]["share_name"], kAwkwardName);
        const QJsonObject links =
            page.call("getLinkInfoList", {{"userId", userId()}, {"linkType", 0}, {"needSync", true}});
        QCOMPARE(links["result"], true);
        const QJsonObject link = findByName(links["myLinkInfos"], kAwkwardName, "share_name");
        QCOMPARE(link["share_type"], "linkfolder");
        QCOMPARE(link["file"]["groupid"], groupId);
        QCOMPARE(links["linkInfos"], QJsonArray());

        // An item filled in by hand for the top level of the new group. The page names the same
        // place with metaId "0".
        test::Cloud::Item root;
        root.groupId = groupId.toStdString();
        root.id = "0";
        // The folder is made before the file and is therefore the older one, yet it must be listed
        // first: kind goes before age. The size of 5 is the length of "first".
        const test::Cloud::Item folder = m_cloud.createFolder("Older folder", root);
        const test::Cloud::Item file = m_cloud.upload("notes.txt", "first", root);
        const QJsonObject listed = page.call("getInfoList", {{"groupId", groupId}, {"metaId", "0"}});
        QCOMPARE(listed["result"], true);
        QCOMPARE(listed["files"].toArray().size(), 2);
        QCOMPARE(listed["files"][0]["fname"], "Older folder");
        QCOMPARE(listed["files"][1]["fname"], "notes.txt");
        QCOMPARE(listed["files"][1]["fsize"], 5);

        const QJsonObject renamed = page.call("renameCloudFile", {{"groupId", groupId},
                                                                  {"metaId", QString::fromStdString(file.id)},
                                                                  {"fileId", QString::fromStdString(file.fileId)},
                                                                  {"newName", kAwkwardName}});
        QCOMPARE(renamed["result"], true);
        QCOMPARE(renamed["file"]["fname"], kAwkwardName);
        // The file took this name a moment ago, so the folder beside it cannot have it. A refusal
        // carries an error text and leaves "file" out altogether.
        const QJsonObject taken =
            page.call("renameCloudFile",
                      {{"groupId", groupId}, {"metaId", QString::fromStdString(folder.id)}, {"newName", kAwkwardName}});
        QCOMPARE(taken["result"], false);
        QVERIFY(!taken["errString"].toString().isEmpty());
        QVERIFY(!taken.contains("file"));

        const QJsonObject group = page.call("renameGroup", {{"groupId", groupId}, {"newName", "Plans"}});
        QCOMPARE(group["result"], true);
        QCOMPARE(group["groupId"], groupId);
        QCOMPARE(group["newName"], "Plans");
        QVERIFY(group["cache"].toString().endsWith("/Plans"));

        const QJsonObject removed = page.call(
            "remove", {{"groupId", groupId}, {"metaId", QString::fromStdString(file.id)}, {"removeCompletely", true}});
        QCOMPARE(removed, QJsonObject({{"result", true}, {"errormsg", ""}}));
        // Taking this event also clears the way for the next one of the same kind, which must be
        // about the whole group.
        const QJsonObject gone = page.takeEvent("onNotifyShareFolderRemoveItem");
        QCOMPARE(gone["itemList"][0]["metaId"], QString::fromStdString(file.id));
        const QJsonObject after = page.call("getInfoList", {{"groupId", groupId}, {"metaId", "0"}});
        QCOMPARE(after["files"].toArray().size(), 1);

        // Removing the shared folder itself takes all that it holds along.
        const QJsonObject whole = page.call("remove", {{"groupId", groupId}, {"metaId", "0"}, {"fileId", groupId}});
        QCOMPARE(whole["result"], true);
        const QJsonObject groupGone = page.takeEvent("onNotifyShareFolderRemoveItem");
        QCOMPARE(groupGone["itemList"][0]["groupId"], groupId);
        const QJsonObject emptied = page.call("getLinkInfoList", {{"userId", userId()}});
        QVERIFY(findByName(emptied["myLinkInfos"], "Plans", "share_name").isEmpty());
        QCOMPARE(page.call("getInfoList", {{"groupId", groupId}, {"metaId", "0"}})["result"], false);

        // The person's own documents are no shared folder.
        const QString personal = QString::fromStdString(m_cloud.upload("own.txt", "mine").groupId);
        QCOMPARE(page.call("remove", {{"groupId", personal}, {"metaId", "0"}, {"fileId", personal}})["result"], false);
        QCOMPARE(m_cloud.names(), QStringList{"own.txt"});
    }

    void whatThisServiceCannotDoFailsOpenly()
    {
        const QJsonObject identity = m_page->call("getIdentityState", {{"userId", userId()}});
        QCOMPARE(identity["callstatus"], "error");
        // Only a code other than 0 is required, so the test does not depend on which error the
        // service picks.
        QVERIFY(identity["state"].toInt() != 0);
        QVERIFY(!m_cloud.ask("showCancelShareFolderDlg", {{"groupId", "1"}}).ok);
    }
};

NARVBOX_TEST(ShareFolderServiceTest)
#include "share_folder_service_test.moc"
