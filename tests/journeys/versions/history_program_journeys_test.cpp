#include "support/base/files.h"
#include "support/program/journey.h"
#include "support/program/narvbox_window.h"
#include "support/program/remote_page.h"
#include "support/program/sibling.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using narv::drel::CloudItem;

/// A module of the suite opens the history of a file, which the real program shows for it with the real service.
class HistoryProgramJourneysTest : public QObject
{
    Q_OBJECT

    std::optional<test::Journey> m_journey;
    CloudItem m_file;
    QString m_local;

    /// The version numbers, newest first.
    QStringList versions()
    {
        const auto answer = m_journey->cloud.ask("listVersions", {{"fileId", QString::fromStdString(m_file.id)}});
        QStringList numbers;
        const QJsonObject data = QJsonDocument::fromJson(cloud::entry(answer.resultMap, "data").toUtf8()).object();
        for (const QJsonValue version : data["versions"].toArray())
            numbers << version["historyId"].toString();
        return numbers;
    }

private slots:
    void initTestCase() { m_journey.emplace(); }

    void init()
    {
        for (const char* contents : {"one", "two", "three"})
            m_file = m_journey->cloud.upload("report.txt", contents);
        m_local = m_journey->cloud.open(m_file);
    }

    void cleanup() { m_journey->startOver(); }

    void aModuleOpensTheHistoryAndAnOlderVersionIsRestored()
    {
        test::NarvboxWindow narvbox;
        QVERIFY(narvbox.waitUntilShown());
        // The module names the file by its path in the cloud documents.
        test::Sibling sibling;
        QVERIFY(sibling.show("HistoryDlg path=report.txt entrance=journey"));
        test::RemotePage page("entrance=journey");
        QVERIFY(page.waitFor("[role=row] text=Version 3 >> text=Current"));
        QCOMPARE(page.count("[role=row][data-index]"), 3);

        // Unsynced edits are asked about first, and kept as a version of their own.
        QVERIFY(test::writeFile(m_local, "not synced yet") == m_local);
        QVERIFY(page.click("[role=row] text=Version 1"));
        QVERIFY(page.click("[role=row] text=Version 1 >> [aria-label=Restore]"));
        QVERIFY(page.waitFor("[role=alertdialog] text=not in the cloud yet"));
        QCOMPARE(versions().size(), 3);
        QVERIFY(page.click("[role=alertdialog] #dialog-confirm"));
        QVERIFY(page.waitFor("text=Version restored"));
        QVERIFY(page.waitFor("[role=row] text=Version 5 >> text=Current"));

        QByteArrayList kept;
        for (const QString& number : versions())
            kept << m_journey->cloud.download(m_file, number.toInt());
        QCOMPARE(kept, (QByteArrayList{"one", "not synced yet", "three", "two", "one"}));
        QCOMPARE(test::readFile(m_local), QByteArray("one"));
    }

    /// A module that shows the add-on's dialog itself, with no core of Narvbox in its process, reaches the service
    /// through its own link to it.
    void aModuleThatShowsTheHistoryItselfRestoresAnOlderVersion()
    {
        test::Sibling sibling(QStringList{});
        sibling.tell("show HistoryDlg path=report.txt entrance=module");
        const QString shown = sibling.nextEvent();
        QVERIFY2(shown.startsWith("shown HistoryDlg"), qPrintable(shown));
        test::RemotePage page("entrance=module");
        QVERIFY(page.waitFor("[role=row] text=Version 3 >> text=Current"));

        QVERIFY(page.click("[role=row] text=Version 1"));
        QVERIFY(page.click("[role=row] text=Version 1 >> [aria-label=Restore]"));
        QVERIFY(page.waitFor("text=Version restored"));
        QVERIFY(page.waitFor("[role=row] text=Version 4 >> text=Current"));
        QCOMPARE(versions().size(), 4);
        QCOMPARE(m_journey->cloud.download(m_file), QByteArray("one"));
        QCOMPARE(test::readFile(m_local), QByteArray("one"));
    }

    /// A menu closes when its window loses the focus or changes its size, as the history's may while the window manager
    /// still places it: the menu is opened once the history has stayed active and as it is for a while, and its command
    /// is chosen rather than a row's own button of the same words.
    static bool chooseFromTheMenu(test::RemotePage& page, const QString& row, const QString& command)
    {
        return historySettles(page) && page.rightClick(row) && page.click("[role=menuitem] text=" + command);
    }

    /// Whether the history becomes the active window and stays as it is for a while, its page laid out at the size of
    /// the window. The page loads behind the loading view, with no size of its own, and takes the window's only once
    /// it is shown: under load that may come a while after the window is active and in its place, and it closes a
    /// menu opened before it. A person sees none of the page's rows until then.
    static bool historySettles(test::RemotePage& page)
    {
        const QString window = test::theWindowNamed("History Version");
        const auto viewport = [&] {
            const QStringList size =
                page.evaluate(
                        "`${Math.round(innerWidth * devicePixelRatio)}x${Math.round(innerHeight * devicePixelRatio)}`")
                    .toString()
                    .split('x');
            return QSize(size.value(0).toInt(), size.value(1).toInt());
        };
        QRect placed;
        QElapsedTimer still;
        const bool settled = !window.isEmpty() && test::waitFor([&] {
            const QRect now = test::windowGeometry(window);
            if (test::xdotool({"getactivewindow"}) != window || now != placed || viewport() != now.size()) {
                placed = now;
                still.start();
                return false;
            }
            return still.elapsed() >= 300;
        });
        return settled;
    }

    /// Types \a path into the file dialog of the program with the title \a title, and confirms it; the dialog's
    /// window, or empty.
    static QString choose(const QString& title, const QString& path)
    {
        const QString chooser = test::theWindowNamed(title);
        if (chooser.isEmpty())
            return {};
        test::pressIn(chooser, {"ctrl+a"});
        test::xdotool({"type", "--delay", "20", path});
        test::xdotool({"key", "Return"});
        return chooser;
    }

    void aVersionIsSavedAsALocalFileAndANewVersionIsUploaded()
    {
        test::NarvboxWindow narvbox;
        QVERIFY(narvbox.waitUntilShown());
        test::Sibling sibling;
        QVERIFY(sibling.show("HistoryDlg path=report.txt entrance=journey"));
        test::RemotePage page("entrance=journey");

        // Saved over a file of the person's, who is asked first.
        const QString target = test::writeFile("saved/kept.txt", "the person's own");
        QVERIFY(chooseFromTheMenu(page, "[role=row] text=Version 2", "Save as…"));
        const QString chooser = choose("Save file", target);
        QVERIFY(!chooser.isEmpty());
        // The question has the chooser's title.
        QString question;
        QVERIFY(test::waitFor([&] {
            const QStringList named = test::windowsNamed("Save file");
            question = named.size() == 2 ? named.at(named.at(0) == chooser ? 1 : 0) : QString();
            return !question.isEmpty();
        }));
        test::pressIn(question, {"alt+y"});
        QVERIFY(page.waitFor("text=The version was saved"));
        QCOMPARE(test::readFile(target), QByteArray("two"));
        QCOMPARE(test::readFile(m_local), QByteArray("three"));

        // A file of another kind is refused; one of the same kind is the next version.
        const QString other = test::writeFile("picked/notes.md", "other kind");
        const QString same = test::writeFile("picked/mine.txt", "mine");
        QVERIFY(page.click("text=Upload a new version…"));
        QVERIFY(!choose("Upload file", other).isEmpty());
        QVERIFY(page.waitFor("text=Choose a file of the same kind as this one."));
        QCOMPARE(versions().size(), 3);
        QVERIFY(page.click("text=Upload a new version…"));
        QVERIFY(!choose("Upload file", same).isEmpty());
        QVERIFY(page.waitFor("text=The new version is uploaded"));
        QVERIFY(page.waitFor("[role=row] text=Version 4 >> text=Current"));
        QCOMPARE(m_journey->cloud.download(m_file), QByteArray("mine"));
        QCOMPARE(test::readFile(m_local), QByteArray("mine"));
    }

    void aCopyIsSavedInTheCloudThroughTheSelector()
    {
        m_journey->cloud.createFolder("Copies");
        test::NarvboxWindow narvbox;
        QVERIFY(narvbox.waitUntilShown());
        test::Sibling sibling;
        QVERIFY(sibling.show("HistoryDlg path=report.txt entrance=journey"));
        test::RemotePage page("entrance=journey");
        QVERIFY(chooseFromTheMenu(page, "[role=row] text=Version 1", "Save a copy in the cloud…"));

        // The program's own selector, over the history.
        test::RemotePage selector("folderselector/dist/index.html");
        QVERIFY(selector.doubleClick(".list-row text=Copies"));
        QVERIFY(selector.waitFor("[aria-current] text=Copies"));
        QVERIFY(selector.click("#choose"));
        CloudItem copy;
        QVERIFY(test::waitFor([&] { return !(copy = m_journey->cloud.find("Copies/report.txt")).id.empty(); }));
        QCOMPARE(m_journey->cloud.download(copy), QByteArray("one"));
        QCOMPARE(versions().size(), 3);
        QVERIFY(page.waitFor("text=The copy is on its way to the folder you chose."));
    }

    void escapeFromThePageClosesTheHistory()
    {
        test::NarvboxWindow narvbox;
        QVERIFY(narvbox.waitUntilShown());
        test::Sibling sibling;
        QVERIFY(sibling.show("HistoryDlg path=report.txt entrance=escape"));
        test::RemotePage page("entrance=escape");
        QVERIFY(page.waitFor("[role=row] text=Version 2"));
        QVERIFY(historySettles(page));
        // What the page shows over its list takes the key first.
        QVERIFY(page.click("text=Upload a new version…"));
        const QString chooser = test::theWindowNamed("Upload file");
        QVERIFY(!chooser.isEmpty());
        test::pressIn(chooser, {"Escape"});
        QVERIFY(test::waitFor([] { return test::windowsNamed("Upload file").isEmpty(); }));
        QVERIFY(!test::windowsNamed("History Version").isEmpty());

        page.press(Qt::Key_Escape);
        QVERIFY(test::waitFor([] { return test::windowsNamed("History Version").isEmpty(); }));
    }

    void aSecondModuleRaisesTheOneDialogAndTheRestoreDialogRestores()
    {
        test::NarvboxWindow narvbox;
        QVERIFY(narvbox.waitUntilShown());
        test::Sibling first({"--delegate", "--level", "5"}), second({"--delegate", "--level", "5"});
        QVERIFY(first.show("HistoryDlg path=report.txt entrance=journey"));
        const QString dialog = test::theWindowNamed("History Version");
        QVERIFY(!dialog.isEmpty());
        QCOMPARE(test::xdotool({"getwindowpid", dialog}).toLongLong(), narvbox.processId());

        // Another window comes over it; the second request brings the same dialog back to the front.
        test::xdotool({"windowactivate", "--sync", narvbox.id()});
        QVERIFY(test::waitFor([&] { return test::xdotool({"getactivewindow"}) != dialog; }));
        QVERIFY(second.show("HistoryDlg path=report.txt entrance=journey"));
        QVERIFY(test::waitFor([&] { return test::xdotool({"getactivewindow"}) == dialog; }));
        QCOMPARE(test::windowsNamed("History Version"), QStringList{dialog});

        // The restore dialog of one version, which says with a toast that the restore made a new version.
        QVERIFY(first.show("RestroreHistoryVersionDlg path=report.txt historyId=1 userName=Ada modifyTime=Monday"));
        const QString restore = test::theWindowNamed("Restoring historical versions");
        QVERIFY(!restore.isEmpty());
        test::pressIn(restore, {"space"});
        QVERIFY(!test::theWindowNamed("Restored as a new version. The version it replaced stays in the history.")
                     .isEmpty());
        QVERIFY(test::waitFor([&] { return test::windowsNamed("Restoring historical versions").isEmpty(); }));
        QCOMPARE(versions().size(), 4);
        QCOMPARE(m_journey->cloud.download(m_file), QByteArray("one"));
        QCOMPARE(test::readFile(m_local), QByteArray("one"));

        // The history that stayed open follows, also a version that comes from elsewhere.
        test::RemotePage page("entrance=journey");
        QVERIFY(page.waitFor("[role=row] text=Version 4 >> text=Current"));
        m_journey->cloud.upload("report.txt", "five");
        QVERIFY(page.waitFor("[role=row] text=Version 5 >> text=Current"));
        QCOMPARE(page.count("[role=row][data-index]"), 5);
    }
};

NARVBOX_X11_TEST(HistoryProgramJourneysTest)
#include "history_program_journeys_test.moc"
