/*
 * Drives the folder selector from request to outcome: the cases put files and folders into a cloud
 * account, open the selector with an encoded request text, work its web page by click and key, and
 * read the cloud back to see what the choice did. The manager gives the dialog, a LocalPage steers
 * the page in it, and m_cloud stands for the service's side. One case lets a separate process own
 * the modal link and reads the answer from its standard output. All cases share one core, so init
 * waits for a signed-in user and cleanup clears dialog and cloud in between.
 */
#include "features/transfer/selector/dialog.h"
#include "features/transfer/selector/dialog_manager.h"
#include "support/base/files.h"
#include "support/base/runner.h"
#include "support/cloud/cloud.h"
#include "support/core/test_core.h"
#include "support/web/local_page.h"
#include "tests/features/transfer/selector/support.h"

#include <QProcess>

namespace {

// Operation 1 is a move. The parser refuses it without fileId or groupId, so both are taken from
// the uploaded item.
QJsonObject moveRequest(const test::Cloud::Item& file)
{
    return {{"operation", 1},
            {"fileId", QString::fromStdString(file.id)},
            {"groupId", QString::fromStdString(file.groupId)},
            {"fileName", QString::fromStdString(file.name)}};
}

NarvboxFolderSelectorDlgMgr& selectors()
{
    return *NarvboxFolderSelectorDlgMgr::instance();
}

/// Whether the dialog has closed and gone.
bool closes(const QPointer<NarvboxFolderSelectorDialog>& dialog)
{
    // A QPointer turns null only when its object is destroyed, so a dialog that is merely hidden
    // does not pass. It is captured by reference for each check to see the present value.
    return test::waitFor([&] { return !dialog; });
}

} // namespace

/// The selector through its real page and the real service, as another module of the suite uses it.
class JourneysTest : public QObject
{
    Q_OBJECT

    test::TestCore m_core;
    // Must stay below m_core: members are initialised in the order of declaration, and this one
    // already calls m_core.cloudSvr().
    test::Cloud m_cloud{m_core.cloudSvr()};

private slots:
    void initTestCase() { QVERIFY(m_core.waitUntilConnected()); }

    // A selector closes when its user signs out, as the service seems to do while it starts again.
    void init()
    {
        // The list itself is dropped. The call is made for its trip to the service, before the
        // wait for the signed-in user.
        m_cloud.names();
        QVERIFY(test::waitFor([&] { return m_core.cloudSvr()->isLogined(); }));
    }

    void cleanup()
    {
        // A failed check returns from its case at once and leaves the dialog open, so it is
        // deleted here, before the reset takes the service's state from under its page. After a
        // case that closed its dialog there is nothing to delete.
        delete selectors().nonModalDialog();
        m_cloud.reset();
    }

    void movesAFileIntoANewFolder()
    {
        const test::Cloud::Item file = m_cloud.upload("report.txt", "draft");
        QVERIFY(selectors().showDialog(requestText(moveRequest(file))));
        const QPointer<NarvboxFolderSelectorDialog> dialog = selectors().nonModalDialog();
        QCOMPARE(dialog->windowTitle(), "Move To");
        test::LocalPage page(dialog);
        QVERIFY(page.waitFor(".title-bar text=Move to"));
        // report.txt does lie here, yet the page calls the place empty: only folders count as
        // targets of a move.
        QVERIFY(page.waitFor(".state.empty text=No folders here"));

        QVERIFY(page.click("#new-folder"));
        QVERIFY(page.type("#new-folder-name", "a/b"));
        page.press(Qt::Key_Return);
        QVERIFY(page.waitFor("#new-folder-problem text=cannot contain"));
        // The field is still open after the refusal, and typing has to replace its text:
        // "a/bArchive" would still hold the slash and be refused again.
        QVERIFY(page.type("#new-folder-name", "Archive"));
        page.press(Qt::Key_Return);
        // The new folder becomes the current place by itself, so the choice below goes into it
        // without another click.
        QVERIFY(page.waitFor("[aria-current] text=Archive"));
        QVERIFY(page.waitFor(".page-footer text=Archive"));

        QVERIFY(page.click("#choose"));
        QVERIFY(closes(dialog));
        QCOMPARE(m_cloud.names(m_cloud.find("Archive")), QStringList("report.txt"));
        // The top level holds only the folder now, which tells a move from a copy.
        QCOMPARE(m_cloud.names(), QStringList("Archive"));
    }

    void aNameClashKeepsItOpenUntilAnotherNameIsGiven()
    {
        const test::Cloud::Item archive = m_cloud.createFolder("Archive");
        m_cloud.upload("report.txt", "old", archive);
        const test::Cloud::Item file = m_cloud.upload("report.txt", "new");
        QVERIFY(selectors().showDialog(requestText(moveRequest(file))));
        const QPointer<NarvboxFolderSelectorDialog> dialog = selectors().nonModalDialog();
        test::LocalPage page(dialog);
        QVERIFY(page.doubleClick(".list-row text=Archive"));
        QVERIFY(page.waitFor("[aria-current] text=Archive"));
        // The move is first tried under its own name. The service's report of the clash is what
        // brings up the question.
        QVERIFY(page.click("#choose"));

        QVERIFY(page.waitFor(".dialog text=This name is taken"));
        QVERIFY(dialog && dialog->isVisible());
        QVERIFY(page.type("#dialog-name", "report 2.txt"));
        QVERIFY(page.click("#dialog-confirm"));
        QVERIFY(closes(dialog));
        QCOMPARE(m_cloud.names(archive), QStringList({"report 2.txt", "report.txt"}));
        // The two names alone do not tell which file is which. The text "new" shows that the moved
        // one took the second name.
        QCOMPARE(m_cloud.download(m_cloud.find("Archive/report 2.txt")), "new");
    }

    void uploadsKeepBothWhereNamesAreTaken()
    {
        const test::Cloud::Item archive = m_cloud.createFolder("Archive");
        m_cloud.upload("one.txt", "old", archive);
        // one.txt clashes with the file already in Archive and two.txt does not, so the batch is
        // mixed.
        const QJsonArray files{test::writeFile("up/one.txt", "new"), test::writeFile("up/two.txt", "2")};
        QVERIFY(selectors().showDialog(requestText({{"operation", 3}, {"files", files}})));
        const QPointer<NarvboxFolderSelectorDialog> dialog = selectors().nonModalDialog();
        test::LocalPage page(dialog);
        QVERIFY(page.doubleClick(".list-row text=Archive"));
        QVERIFY(page.waitFor("[aria-current] text=Archive"));
        QVERIFY(page.click("#choose"));
        QVERIFY(page.waitFor(".dialog text=Some names are taken"));
        QVERIFY(page.click("#dialog-confirm"));
        QVERIFY(closes(dialog));
        // The uploads may end after the dialog has gone, hence the wait. One old file and two new
        // ones make 3; had one.txt been overwritten, the count would stop at 2.
        QVERIFY(test::waitFor([&] { return m_cloud.names(archive).size() == 3; }));
        QVERIFY(m_cloud.names(archive).contains("two.txt"));
    }

    void sendsAFileToANewSharedFolder()
    {
        const test::Cloud::Item file = m_cloud.upload("report.txt", "draft");
        // Operation 7 takes its files as one text, not as an array. This case writes nothing at
        // that path; the cloud file is named by fileId and groupId.
        const QJsonObject request{{"operation", 7},
                                  {"fileId", QString::fromStdString(file.id)},
                                  {"groupId", QString::fromStdString(file.groupId)},
                                  {"files", "/home/ada/report.txt"}};
        QVERIFY(selectors().showDialog(requestText(request)));
        const QPointer<NarvboxFolderSelectorDialog> dialog = selectors().nonModalDialog();
        test::LocalPage page(dialog);
        QVERIFY(page.click("text=New shared folder"));
        QVERIFY(page.type("#new-folder-name", "Team"));
        page.press(Qt::Key_Return);
        QVERIFY(page.waitFor("[aria-current] text=Team"));
        QVERIFY(page.click("#choose"));
        QVERIFY(closes(dialog));

        const auto groups = m_cloud.call<GetGroupInfoListResult>("getGroupInfoList").groups;
        const auto team = std::ranges::find(groups, std::string("Team"), &narv::drel::GroupInfo::name);
        // Must come before team is read, since the search gives end() when no group has the name.
        QVERIFY(team != groups.end());
        QCOMPARE(team->type, "normal");
        // A shared folder is a group of its own, so its top level is addressed by the group's id
        // together with the folder id "0".
        test::Cloud::Item root;
        root.groupId = team->id;
        root.id = std::to_string(0);
        QCOMPARE(m_cloud.names(root), QStringList("report.txt"));
        // Sending leaves the original where it was.
        QVERIFY(m_cloud.names().contains("report.txt"));
    }

    void worksByKeyboardAlone()
    {
        m_cloud.createFolder("Archive");
        const test::Cloud::Item file = m_cloud.upload("report.txt", "draft");
        QVERIFY(selectors().showDialog(requestText(moveRequest(file))));
        const QPointer<NarvboxFolderSelectorDialog> dialog = selectors().nonModalDialog();
        test::LocalPage page(dialog);
        QVERIFY(page.waitFor(".list-row text=Archive"));
        // activateWindow is only a request to the window system and may take effect late, so it is
        // repeated until the window is active.
        QVERIFY(test::waitFor([&] {
            dialog->activateWindow();
            return dialog->isActiveWindow();
        }));
        QVERIFY(page.waitUntil("document.activeElement.getAttribute('role') === 'grid'"));
        page.press(Qt::Key_Down);
        // The arrow key marks the row without opening it, and the footer already names it as the
        // target. The closing quote in the text pins the end of the path.
        QVERIFY(page.waitFor(".page-footer text=Documents / Archive”"));
        // One stop lies between the list and the button, so a change in the tab order fails here.
        page.press(Qt::Key_Tab);
        page.press(Qt::Key_Tab);
        QVERIFY(page.waitUntil("document.activeElement.id === 'choose'"));
        page.press(Qt::Key_Return);
        QVERIFY(closes(dialog));
        QCOMPARE(m_cloud.names(m_cloud.find("Archive")), QStringList("report.txt"));
    }

    void asAModalDialogOfAnotherProgramItReturnsTheChoice()
    {
        m_cloud.createFolder("Archive");
        QProcess requester;
        // The peer's errors go to the test's own error output, so the lines read below are only
        // what it prints on purpose.
        requester.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        requester.start(test::testProgram("selector-peer"), QStringList());
        QVERIFY(test::waitFor([&] { return requester.canReadLine(); }));
        // Everything after the first space is the name: "link abc" gives "abc".
        const QString link = QString::fromUtf8(requester.readLine()).trimmed().section(' ', 1);

        const QJsonObject request{{"operation", 5}, {"filePath", "/tmp/a.txt"}, {"modalConnectName", link}};
        QVERIFY(selectors().showDialog(requestText(request)));
        const QPointer<NarvboxFolderSelectorDialog> dialog = selectors().modalDialog(link);
        QVERIFY(dialog);
        test::LocalPage page(dialog);
        QVERIFY(page.doubleClick(".list-row text=Archive"));
        QVERIFY(page.waitFor("[aria-current] text=Archive"));
        // The peer prints "linked" once its window is blocked by the dialog. Choosing waits for
        // that, so that the answer has a link to travel over.
        QVERIFY(test::waitFor([&] { return requester.canReadLine(); }));
        QCOMPARE(requester.readLine().trimmed(), "linked");
        QVERIFY(page.click("#choose"));
        QVERIFY(closes(dialog));

        QVERIFY(test::waitFor([&] { return requester.canReadLine(); }));
        const QString line = QString::fromUtf8(requester.readLine()).trimmed();
        QVERIFY2(line.startsWith("result "), qPrintable(line));
        // The section runs to the end of the line, so spaces within the JSON survive.
        const QJsonObject choice = QJsonDocument::fromJson(line.section(' ', 1).toUtf8()).object();
        QCOMPARE(choice.value("targetGroupName"), "Archive");
        QCOMPARE(choice.value("restPath"), "Archive");
        // The peer quits after it has printed the answer. Its exit code would be 1 had it failed
        // to open the link.
        QVERIFY(test::waitFor([&] { return requester.state() == QProcess::NotRunning; }));
        QCOMPARE(requester.exitStatus(), QProcess::NormalExit);
        QCOMPARE(requester.exitCode(), 0);
        // For a modal request the selector only reports the choice; nothing is uploaded to the
        // folder.
        QVERIFY(m_cloud.names(m_cloud.find("Archive")).isEmpty());
    }

    void refusesALinkOfAnotherForm()
    {
        // Operation 8 needs no file, so it is the form of the link that gets this request refused.
        const QJsonObject request{{"operation", 8}, {"modalConnectName", "../../elsewhere"}};
        QVERIFY(!selectors().showDialog(requestText(request)));
        QVERIFY(!selectors().modalDialog("../../elsewhere"));
    }
};

NARVBOX_X11_TEST(JourneysTest)
#include "journeys_test.moc"
