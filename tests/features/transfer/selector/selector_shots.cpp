/*
 * Takes pictures of the selector's page with a scripted service behind it, so that folders,
 * clashes, delays and failures come on demand. listing builds the answer to listFolder, show opens
 * a dialog for a request, and shot waits for the page to paint before it grabs the dialog. One
 * case goes through the operation codes, the other through the states of the page. Scripted
 * answers stay in force until replaced, so the order of the steps in states matters.
 */
#include "features/transfer/selector/dialog.h"
#include "features/transfer/selector/dialog_manager.h"
#include "support/base/runner.h"
#include "support/base/scaled_shots.h"
#include "support/core/test_core.h"
#include "support/scripted/scripted_service.h"
#include "support/web/local_page.h"
#include "tests/features/transfer/selector/support.h"

namespace {

// Every item lies in group "1" right under the top folder "0", which matches the groups and the
// trail that listing gives.
QJsonObject item(const QString& id, const QString& name, const QString& type = "folder", qint64 size = 0)
{
    return {{"id", id}, {"groupId", "1"}, {"parentId", "0"}, {"name", name}, {"type", type}, {"size", size}};
}

QString listing(const QJsonArray& items)
{
    const QJsonArray groups{QJsonObject{{"id", "1"}, {"name", "My documents"}, {"type", "special"}},
                            QJsonObject{{"id", "2"}, {"name", "Design team"}, {"type", "normal"}}};
    // The trail holds just the top folder, so the page shows that place whichever folder it asked
    // for.
    const QJsonObject data{{"groups", groups}, {"trail", QJsonArray{item("0", "My documents")}}, {"items", items}};
    return QString::fromUtf8(QJsonDocument(data).toJson(QJsonDocument::Compact));
}

const QJsonArray kFolders{item("11", "Contracts"),
                          item("12", "Photos 2026"),
                          item("13", "Quarterly reports"),
                          item("14", "Travel"),
                          item("20", "Budget.xlsx", "file", 48000),
                          item("21", "Launch plan.docx", "file", 230000)};

} // namespace

class SelectorShots : public QObject
{
    Q_OBJECT

    test::ScriptedService m_service;
    // Declared after m_service, so the scripted service is there before the core starts and is
    // still there while the core is destroyed.
    test::TestCore m_core;

    QPointer<NarvboxFolderSelectorDialog> show(const QJsonObject& request)
    {
        NarvboxFolderSelectorDlgMgr::instance()->showDialog(requestText(request));
        return NarvboxFolderSelectorDlgMgr::instance()->nonModalDialog();
    }

    static void shot(test::LocalPage& page, QWidget* dialog, const QString& name)
    {
        // A failed check returns from this function only: the test is marked as failed, but the
        // caller goes on.
        QVERIFY(page.waitForPaint());
        test::scaledShot(dialog->grab(), "selector-" + name);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_core.waitUntilConnected());
        // This answer serves each listFolder call until states puts another in its place.
        m_service.replyTo("listFolder", {{"data", listing(kFolders)}});
    }

    void everyOperation()
    {
        // Carries the keys of all the operations at once, since the parser reads only those that
        // belong to the code.
        const QJsonObject file{{"fileId", "20"},
                               {"groupId", "1"},
                               {"fileName", "Budget.xlsx"},
                               {"filePath", "/home/ada/Budget.xlsx"},
                               {"files", "/home/ada/Budget.xlsx"}};
        for (int operation = 0; operation <= 10; ++operation) {
            QJsonObject request = file;
            request.insert("operation", operation);
            // Operation 3 wants an array of files, where the others get a single text.
            if (operation == 3)
                request.insert("files", QJsonArray{"/home/ada/a.txt", "/home/ada/b.txt"});
            const QPointer<NarvboxFolderSelectorDialog> dialog = show(request);
            test::LocalPage page(dialog);
            // What is sent starts among the shared folders.
            QVERIFY(page.waitFor(operation == 7 ? ".list-row text=Design team" : ".list-row text=Quarterly reports"));
            shot(page, dialog, QString("operation-%1").arg(operation));
            // Deleted in each round, so that the next request opens a new dialog.
            delete dialog.data();
        }
    }

    void states()
    {
        const QJsonObject move{{"operation", 1}, {"fileId", "20"}, {"groupId", "1"}, {"fileName", "Budget.xlsx"}};
        QPointer<NarvboxFolderSelectorDialog> dialog = show(move);
        test::LocalPage page(dialog);
        QVERIFY(page.waitFor(".list-row text=Quarterly reports"));
        QVERIFY(page.click("#new-folder"));
        QVERIFY(page.type("#new-folder-name", "Archive"));
        shot(page, dialog, "new-folder");
        delete dialog.data();

        // Each state from a fresh start, so that nothing of the one before shows in it.
        dialog = show(move);
        test::LocalPage problem(dialog);
        QVERIFY(problem.waitFor(".list-row text=Quarterly reports"));
        QVERIFY(problem.click("#new-folder"));
        QVERIFY(problem.type("#new-folder-name", "a/b"));
        problem.press(Qt::Key_Return);
        QVERIFY(problem.waitFor("#new-folder-problem text=cannot contain"));
        shot(problem, dialog, "new-folder-problem");
        delete dialog.data();

        // The same answer as the real service gives for a taken name: state 3 with
        // isDuplicatedName set to "true". It stays in force, but no later step presses the button.
        m_service.on("operationFile", [](const cloud::Call& call) {
            DrelIpcResult clash;
            clash.state = 3;
            clash.resultMap["isDuplicatedName"] = "true";
            call.fail(clash);
        });
        dialog = show(move);
        test::LocalPage clash(dialog);
        QVERIFY(clash.waitFor(".list-row text=Quarterly reports"));
        QVERIFY(clash.click("#choose"));
        QVERIFY(clash.waitFor(".dialog text=This name is taken"));
        shot(clash, dialog, "name-taken");
        delete dialog.data();

        m_service.replyTo("listFolder", {{"data", listing({})}});
        dialog = show(move);
        test::LocalPage empty(dialog);
        QVERIFY(empty.waitFor(".state.empty"));
        shot(empty, dialog, "empty");
        delete dialog.data();

        // Takes the calls already answered off the record, so that the next one taken is the call
        // held below. The count is read once, before the loop begins to take them.
        for (qsizetype answered = m_service.calls("listFolder").size(); answered > 0; --answered)
            m_service.next("listFolder");
        // From here a call to listFolder stays unanswered until it is taken with next, which keeps
        // the page in its loading state.
        m_service.hold("listFolder");
        dialog = show(move);
        test::LocalPage loading(dialog);
        QVERIFY(loading.waitFor(".state.loading"));
        // It fades in, so that a quick answer causes no flicker.
        QVERIFY(loading.waitUntil("getComputedStyle(document.querySelector('.state.loading')).opacity === '1'"));
        shot(loading, dialog, "loading");
        // The held call gets its answer while the dialog still exists, so that none is left
        // waiting for the next state.
        m_service.next("listFolder").fail("The service has gone.");
        delete dialog.data();

        // Replaces the hold: the call now fails at once, and the page goes on to its error state.
        m_service.on("listFolder", [](const cloud::Call& call) { call.fail("The service has gone."); });
        dialog = show(move);
        test::LocalPage failed(dialog);
        QVERIFY(failed.waitFor(".state.error"));
        shot(failed, dialog, "error");
        delete dialog.data();
    }

    void atScaleTwo() { QVERIFY(test::shootAtScaleTwo("selector_shots")); }
};

NARVBOX_TEST(SelectorShots)
#include "selector_shots.moc"
