#include "support/base/display.h"
#include "support/base/files.h"
#include "support/base/runner.h"
#include "support/program/journey.h"
#include "support/program/narvbox_window.h"
#include "support/program/remote_page.h"
#include "support/program/screen.h"

namespace {

/// The row of tools at the top right of the file dialog of \a title (back, forward, up, new folder, the views), and
/// the folder row below it, as the screen shows them with none pointed at; then the dialog is closed. Null when no
/// such dialog came.
QImage toolsOfTheDialog(const QString& title)
{
    const QString dialog = test::theWindowNamed(title);
    if (dialog.isEmpty())
        return {};
    test::xdotool({"mousemove", "0", "0"});
    QTest::qWait(500);
    const QRect window = test::windowGeometry(dialog);
    const QImage tools = test::screenPicture(QRect(window.right() - 220, window.top(), 220, 110));
    test::pressIn(dialog, {"Escape"});
    return test::waitFor([&] { return test::windowsNamed(title).isEmpty(); }) ? tools : QImage();
}

} // namespace

/// The file dialogs of the program, whichever of its processes shows them, through the real programs: the launcher's,
/// which chooses a sync folder, and the program's own, which chooses where an export goes, draw one set of icons.
class FileDialogsJourneyTest : public QObject
{
    Q_OBJECT

    std::optional<test::Journey> m_journey;

private slots:
    void initTestCase() { m_journey.emplace(); }

    void cleanupTestCase() { m_journey->end(); }

    void theFileDialogsOfEveryProcessDrawTheSameIcons()
    {
        // The same folder shows in both, with a folder and a file in it.
        test::writeFile(test::homePath("Trip notes/day one.txt"), "We left early.");
        const auto made = m_journey->cloud.ask("createLinkFolder", {{"name", "Family photos"}});
        QVERIFY(made.ok);

        test::NarvboxWindow narvbox;
        QVERIFY(narvbox.waitUntilShown());
        test::RemotePage home("mine/index.html");
        QVERIFY(home.click("#add-sync-folder"));
        const QImage launchers = toolsOfTheDialog("Choose a Folder to Sync");
        QVERIFY(!launchers.isNull());

        QVERIFY(narvbox.command({"/options=sharefolder"}));
        test::RemotePage shares("sharefolder/index.html");
        QVERIFY(shares.rightClick(".list-row text=Family photos"));
        QVERIFY(shares.click("[role=menuitem] text=Export to"));
        const QImage programs = toolsOfTheDialog("Choose a Folder to Export To");
        QVERIFY(!programs.isNull());
        QVERIFY2(launchers == programs, "The two file dialogs draw different icons");
    }
};

NARVBOX_X11_TEST(FileDialogsJourneyTest)
#include "file_dialogs_journey_test.moc"
