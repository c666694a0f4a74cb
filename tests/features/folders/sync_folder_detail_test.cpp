/*
 * Checks the folder-detail window and the object behind its page: which folder they follow, what
 * the page is told when details cannot be had, and when the window closes. Some tests open the
 * real window and look for text in its loaded page; the others put the object on a bare container
 * and play the page themselves. The object remembers the folder it is aimed at and that folder's
 * local path, and pushes from the service are matched against these two.
 */
#include "features/folders/sync_folder_detail_js_api.h"
#include "features/folders/sync_folder_detail_page.h"
#include "folders_fixture.h"
#include "platform/web/container.h"
#include "support/keyboard/keyboard.h"
#include "support/web/direct_page.h"
#include "support/web/local_page.h"
#include "web/calls/answers.h"

#include <QApplication>
#include <QSignalSpy>

namespace {

// Both folders are in the same group, so the group id cannot tell them apart; the file id has to.
const QVariantMap kReports{{"fileId", "f1"}, {"groupId", "g1"}, {"fileName", "Reports"}};
const QVariantMap kPhotos{{"fileId", "f2"}, {"groupId", "g1"}, {"fileName", "Photos"}};

// The values are put into the JSON as they are, without escaping, so they must not contain quotes
// or backslashes.
QString detailOf(const QString& fileId, const QString& localPath)
{
    return QString(R"({"fileId":"%1","localPath":"%2","syncStatus":0,"fileCount":12})").arg(fileId, localPath);
}

/// Stands in for the sync assistant's handler of its main page, which the detail page borrows.
class MainWinHandler : public KxWebViewJSApiHandler
{
    Q_OBJECT

public:
    // The owner is also the QObject parent, so the handler is deleted along with it.
    MainWinHandler(SyncFolderDetailJsApi* owner, QWidget* window)
        : KxWebViewJSApiHandler(owner, owner)
        , window(window)
    {
    }

    QPointer<QWidget> window;

public slots:
    // Answers with the owner's file id, which shows that the handler was attached to the right
    // object. The cast is not checked, as the maker below is only given owners of this type.
    void shownFolder(KxWebViewJSContext& context)
    {
        context.result()["fileId"] = qobject_cast<SyncFolderDetailJsApi*>(jsObject())->fileId().toStdString();
    }
};

/// Plugs the stand-in in for as long as it lives, and keeps what it made.
struct PluggedMainWinHandler
{
    // The maker is set for the whole class, not for one object, and captures this. The struct
    // therefore has to stay where it is and outlive each use of the maker.
    PluggedMainWinHandler()
    {
        SyncFolderDetailJsApi::setMainWinHandlerMaker([this](SyncFolderDetailJsApi* owner, QWidget* window) {
            made << new MainWinHandler(owner, window);
            return made.last().data();
        });
    }
    // Without this, objects made later would call a lambda whose struct is gone.
    ~PluggedMainWinHandler() { SyncFolderDetailJsApi::setMainWinHandlerMaker({}); }

    // Does not own the handlers. An entry turns null when its handler is deleted, which is how the
    // tests see that it went with its object.
    QList<QPointer<MainWinHandler>> made;
};

/// The object on a bare container, which the page of the test plays.
struct DetailObject : FoldersFixture
{
    DetailObject() { container.setJavaScriptObject("clientAPI", api); }

    QWidget window;
    KxWebViewContainer container{&window, 0, "detail"};
    SyncFolderDetailJsApi* api = new SyncFolderDetailJsApi(nullptr, &container);
    test::DirectPage page{&container};
};

} // namespace

class SyncFolderDetailTest : public QObject
{
    Q_OBJECT

private slots:
    void oneWindowFollowsTheLatestFolder()
    {
        FoldersFixture f;
        f.service.on("getSyncFolderDetailInfo", [](const cloud::Call& call) {
            call.reply({{"detailInfo", detailOf(call.entries().value("fileId"), "/home/ada/Photos")}});
        });
        QPointer<SyncFolderDetailPage> window;
        SyncFolderDetailPage::showFor(window, kReports);
        SyncFolderDetailPage* first = window;
        // Asked for before the page has loaded, so the window is reused and Photos replaces
        // Reports. Only f2 is then requested from the service.
        SyncFolderDetailPage::showFor(window, kPhotos);
        QCOMPARE(window.data(), first);
        QCOMPARE(window->windowTitle(), "Photos-" + SyncFolderDetailPage::tr("Tamsel"));

        // The page hears of the folder once it is ready, and of the latest one only.
        test::LocalPage page(window);
        QVERIFY(page.waitFor("text=/home/ada/Photos"));
        QCOMPARE(f.service.calls("getSyncFolderDetailInfo").size(), 1);
        QCOMPARE(f.service.calls("getSyncFolderDetailInfo").first().entries().value("fileId"), "f2");
        QVERIFY(page.waitFor("text=Up to date"));

        // The path changes by a push here, and the cancellation at the end names this new path.
        // The window closes only if the object took the change over.
        const QString moved = QString("/home/ada/Pictures").toUtf8().toBase64();
        f.pushActions({{"type", "notifySyncFolderDetailChange"},
                       {"detailInfo", QString(R"({"fileId":"f2","localPath":"%1","syncStatus":1})").arg(moved)}});
        QVERIFY(page.waitFor("text=Syncing"));
        QVERIFY(page.waitFor("text=/home/ada/Pictures"));
        // Keyboard focus needs an active window.
        QApplication::setActiveWindow(window);
        const QStringList faults = test::keyboardFaults(window);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));

        // Stopping the sync stops it in the service, which then says so, and the window goes. The service tells of it
        // only once the confirmation's click is over: a window that went with its page's click would leave the click
        // unanswered.
        f.service.on("doSyncFolderAction", [](const cloud::Call& call) {
            call.reply({{"code", "0"}, {"action", call.entries().value("action")}});
        });
        // The first click only opens the confirmation; the request goes to the service after the
        // second.
        QVERIFY(page.click("#stop-sync"));
        QVERIFY(page.click("#dialog-confirm"));
        const cloud::TextMap stop = f.service.next("doSyncFolderAction").entries();
        QCOMPARE(stop.value("action"), "3");
        QCOMPARE(stop.value("fileId"), "f2");
        f.service.push(&KDrelEventObject::signal_notifyActionsMapDefault,
                       {{"type", "notifyCancelFolderSync"}, {"cancelPath", moved}});
        QTRY_VERIFY(!window);
    }

    void theSyncAssistantsHandlerServesThePageOnceItIsPluggedIn()
    {
        const QJsonObject unknown = answers::errorResult("no such method");
        {
            DetailObject d;
            // With no maker set, the method does not exist for the page.
            QCOMPARE(d.page.call("syncAssist.mainwin.shownFolder"), unknown);
        }

        PluggedMainWinHandler plugged;
        {
            DetailObject d;
            d.api->setDetailParams(kReports);
            QCOMPARE(d.page.call("syncAssist.mainwin.shownFolder"), QJsonObject({{"fileId", "f1"}}));
            // The second call must reuse the first handler, which the count below confirms.
            QCOMPARE(d.page.call("syncAssist.mainwin.shownFolder"), QJsonObject({{"fileId", "f1"}}));
            QCOMPARE(plugged.made.size(), 1);
            QCOMPARE(plugged.made.first()->parent(), d.api);
            // A method outside the borrowed part is still answered by the object's other handlers.
            QVERIFY(d.page.call("narvbox.resource.getIcon", {{"icons", QJsonArray()}}) != unknown);
        }
        // The object went at the end of the block and took the handler with it.
        QVERIFY(plugged.made.first().isNull());

        // The handler of a real window's page is given the window.
        FoldersFixture f;
        f.service.on("getSyncFolderDetailInfo", [](const cloud::Call& call) {
            call.reply({{"detailInfo", detailOf(call.entries().value("fileId"), "/home/ada/Reports")}});
        });
        QPointer<SyncFolderDetailPage> window;
        SyncFolderDetailPage::showFor(window, kReports);
        test::LocalPage page(window);
        QVERIFY(page.waitFor("text=/home/ada/Reports"));
        // One handler from the bare object above and one from this window.
        QCOMPARE(plugged.made.size(), 2);
        QCOMPARE(plugged.made.last()->window.data(), window.data());
        window->close();
        QTRY_VERIFY(!window);
    }

    void theDetailsAnswerTellsWhatWentWrong()
    {
        DetailObject d;
        // call() and request() pass arguments in different forms, and this method accepts only the
        // latter. Even without a file id, request() gets as far as the service, which then sees an
        // empty one.
        QCOMPARE(d.page.call("getSyncFolderDetailInfo", {{"fileId", "f1"}}), answers::inputJsonInvalidResult());

        d.service.on("getSyncFolderDetailInfo", [](const cloud::Call& call) { call.fail("no", 3); });
        QCOMPARE(d.page.request("getSyncFolderDetailInfo"), answers::ipcErrorResult(3));
        QCOMPARE(d.service.calls("getSyncFolderDetailInfo").first().entries().value("fileId"), "");
        // A reply with no details and one with details that are not valid JSON are told apart,
        // each by its own error text.
        d.service.replyTo("getSyncFolderDetailInfo");
        QCOMPARE(d.page.request("getSyncFolderDetailInfo", {{"fileId", "f1"}}),
                 answers::errorResult("detail info empty"));
        d.service.replyTo("getSyncFolderDetailInfo", {{"detailInfo", "{broken"}});
        QCOMPARE(d.page.request("getSyncFolderDetailInfo", {{"fileId", "f1"}}),
                 answers::errorResult("detail info parse error"));

        // A reply's path is plain, a push's is Base64.
        d.service.replyTo("getSyncFolderDetailInfo", {{"detailInfo", detailOf("f1", "/home/ada/Reports")}});
        QCOMPARE(d.page.request("getSyncFolderDetailInfo", {{"fileId", "f1"}})["localPath"], "/home/ada/Reports");
        // The object keeps the path from the reply, not just the page.
        QCOMPARE(d.api->localPath(), "/home/ada/Reports");

        // With the login gone, the request that has just worked is refused for want of a user id.
        d.setLogin({});
        QCOMPARE(d.page.request("getSyncFolderDetailInfo", {{"fileId", "f1"}}),
                 answers::errorResult("userId is empty"));
    }

    void theWindowClosesWhenItsFolderStopsSyncing()
    {
        DetailObject d;
        QSignalSpy closing(d.api, &SyncFolderDetailJsApi::sig_closeWindow);
        d.api->setDetailParams(kReports);
        // Aiming the object at a folder is itself reported to the page, with no call to the
        // service needed.
        const QJsonObject told = d.page.takeEvent("SyncFolderDetail.Event.Notify");
        QCOMPARE(told["notifyType"], "syncFolderInfoChange");
        QCOMPARE(told["notifyData"], QJsonObject({{"fileName", "Reports"}, {"fileId", "f1"}, {"groupId", "g1"}}));

        const auto push = [&](const QString& fileId, const QString& path) {
            const QString detail = QString(R"({"fileId":"%1","localPath":"%2"})").arg(fileId, path.toUtf8().toBase64());
            d.pushActions({{"type", "notifySyncFolderDetailChange"}, {"detailInfo", detail}});
        };
        const auto cancel = [&](const QString& path) {
            d.pushActions({{"type", "notifyCancelFolderSync"}, {"cancelPath", path.toUtf8().toBase64()}});
        };
        // A push for a folder that is not shown is ignored, so no path is known yet.
        push("f9", "/home/ada/Other");
        QCOMPARE(d.api->localPath(), "");
        push("f1", "/home/ada/Reports");
        // Cancelling another path leaves the window open.
        cancel("/home/ada/Other");
        QCOMPARE(closing.size(), 0);
        // Paths are compared without regard to case, so this one matches /home/ada/Reports.
        cancel("/HOME/ada/reports");
        QCOMPARE(closing.size(), 1);

        // Aimed at another folder, it no longer knows the old folder's path.
        d.api->setDetailParams(kPhotos);
        cancel("/home/ada/Reports");
        // Still 1, the count from before: the old folder's cancellation no longer closes anything.
        QCOMPARE(closing.size(), 1);
    }
};

NARVBOX_TEST(SyncFolderDetailTest)
#include "sync_folder_detail_test.moc"
