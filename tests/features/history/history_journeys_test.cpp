/*
 * Drives the history dialog and the restore dialog the way a person would, and checks each outcome
 * on the page, in the service's list of versions and in the local copy on disk. One core and one
 * cloud serve the whole class, and the cloud is reset after each test, so a test that needs a file
 * uploads its own first. Most tests then open the dialog, attach a page driver to it and click its
 * rows by their text. File choosers and questions are answered by handlers that have to be set
 * before the click that opens those windows.
 */
#include "features/history/history_dialog.h"
#include "features/history/history_js_obj.h"
#include "features/history/restore_dialog.h"
#include "sharedwindows/modal/window_modal.h"
#include "support/base/files.h"
#include "support/cloud/cloud.h"
#include "support/core/test_core.h"
#include "support/desktop/modal_windows.h"
#include "support/keyboard/keyboard.h"
#include "support/web/local_page.h"
#include "uikit/skin/narvbox_skin.h"
#include "uikit/state_sheet.h"
#include "uikit/widgets/flat_button.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>

using narv::drel::CloudItem;

namespace {

/// The sentence that the restore dialog shows on its page in sight, below its title.
QString shownSentence(const QWidget& dialog)
{
    // Only a visible label with word wrap counts as the sentence. Several matches are joined with
    // a bar and none gives an empty text, so a failing comparison shows what was really on the
    // page instead of one label picked by chance.
    QStringList shown;
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        if (label->isVisible() && label->wordWrap())
            shown << label->text();
    }
    return shown.size() == 1 ? shown.first() : shown.join(" | ");
}

QString text(const std::string& utf8)
{
    return QString::fromStdString(utf8);
}

// The marker keeps a file that cannot be opened apart from an empty one, which gives an empty
// array.
QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// True only when the file opened and took every byte. Former contents are cut off first, and the
// file is closed on return, so the next reader finds the new contents complete.
bool write(const QString& path, const QByteArray& contents)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(contents) == contents.size();
}

// The least that names a file to the dialogs. Tests that need a version, a person or a time insert
// these into the returned map.
QMap<QString, QString> fileArguments(const CloudItem& file)
{
    return {{"fileId", text(file.id)}, {"groupId", text(file.groupId)}, {"fileName", text(file.name)}};
}

} // namespace

/// A person's way through the history of a file, with the real page, object and service.
class HistoryJourneysTest : public QObject
{
    Q_OBJECT

    /// A file with the versions "one", "two" and "three", the last in the local copy at \a localCopy.
    CloudItem fileWithThreeVersions(QString* localCopy)
    {
        // The three uploads share one name, so each adds a version to the same file, and the item
        // kept is the one the last upload returned. The path of the local copy goes out through
        // the pointer, which must not be null.
        CloudItem file;
        for (const char* contents : {"one", "two", "three"})
            file = m_cloud.upload("report.txt", contents);
        *localCopy = m_cloud.open(file);
        return file;
    }

    // Asks the service itself, so that a test does not rely on what the page shows. The numbers
    // come newest first: after "one", "two" and "three", index 0 is the version "three" and index
    // 2 is "one". An answer without readable data gives an empty list, which fails the size
    // comparisons of the callers.
    QStringList versions(const CloudItem& file)
    {
        const auto answer = m_cloud.ask("listVersions", {{"fileId", text(file.id)}, {"groupId", text(file.groupId)}});
        QStringList numbers;
        // The answer carries its data as JSON text inside a string entry, hence the second
        // parsing.
        const QJsonObject data = QJsonDocument::fromJson(cloud::entry(answer.resultMap, "data").toUtf8()).object();
        for (const QJsonValue version : data["versions"].toArray())
            numbers << version["historyId"].toString();
        return numbers;
    }

    /// A menu closes when its window loses the focus or changes its size, as a dialog just shown may while the
    /// window manager still places it, and as its page does when the dialog puts it in place of its loading view. The
    /// page's rows are there before that, so the menu is opened once the dialog has stayed active and as it is for a
    /// while with its page shown and holding the keyboard, where a person's click would find it.
    static bool chooseFromTheMenu(QWidget* dialog, test::LocalPage& page, const QString& row, const QString& command)
    {
        // Starts out as a null rectangle, which differs from the geometry of a shown dialog, so
        // the first pass that gets to compare them starts the timer. The elapsed time is therefore
        // not read before the timer runs.
        QRect placed;
        QElapsedTimer still;
        const bool settled = test::waitFor([&] {
            // Asked for again at each poll, since the page may have no input widget yet while it
            // loads.
            const QWidget* input = page.inputWidget();
            const bool pageShown = input && input->isVisible() && QApplication::focusWidget() == input;
            // Any disturbance starts the wait afresh. If the dialog is resized 200 ms into a quiet
            // spell, the new geometry is remembered and another full 300 ms must pass from there.
            if (!dialog->isActiveWindow() || !pageShown || dialog->geometry() != placed) {
                placed = dialog->geometry();
                still.start();
                return false;
            }
            return still.elapsed() >= 300;
        });
        // If the dialog never settled, nothing is clicked and the result is false. The row is
        // given as a selector, the command as the text of its menu entry.
        return settled && page.rightClick(row) && page.click("[role=menuitem] text=" + command);
    }

    // The caller has to delete the dialog. The tests hold it in a QPointer, which turns null if
    // the dialog is destroyed earlier, so that their closing delete does no harm.
    KHistoryDialog* openHistory(const CloudItem& file)
    {
        auto* dialog = new KHistoryDialog(0, nullptr, {});
        dialog->initByArguments(fileArguments(file));
        dialog->show();
        return dialog;
    }

    // Has to stand before the cloud, which is built from this core's service. Members are
    // destroyed in reverse order, so the cloud also goes before the core it uses.
    test::TestCore m_core;
    test::Cloud m_cloud{m_core.cloudSvr()};

private slots:
    // The skin is loaded once, before the first dialog is built. If the connection fails here, Qt
    // Test runs none of the tests.
    void initTestCase()
    {
        NarvBoxSkin::instance()->initSkin();
        QVERIFY(m_core.waitUntilConnected());
    }

    // Runs after a failed test too. Several tests upload the same file name and count its versions
    // from 1, so nothing may remain from the test before.
    void cleanup() { m_cloud.reset(); }

    // A restore adds a version and takes none away: with three versions, restoring version 1 makes
    // a version 4 that holds "one", and the list grows to four.
    void restoringAnOlderVersionMakesItCurrentEverywhereAndLosesNone()
    {
        QString local;
        const CloudItem file = fileWithThreeVersions(&local);
        const QPointer<KHistoryDialog> dialog = openHistory(file);
        test::LocalPage page(dialog);
        // The rows appear only once the list has arrived, and the count on the next line does not
        // wait, so the newest row is awaited first.
        QVERIFY(page.waitFor("[role=row] text=Version 3 >> text=Current"));
        QCOMPARE(page.count("[role=row][data-index]"), 3);

        QVERIFY(page.click("[role=row] text=Version 1"));
        QVERIFY(page.click("[role=row] text=Version 1 >> [aria-label=Restore]"));
        QVERIFY(page.waitFor("text=Version restored"));
        QVERIFY(page.waitFor("[role=row] text=Version 4 >> text=Current"));
        // These comparisons do not wait either. They come after the page has shown version 4 as
        // the current one, when the restore has been carried through.
        QCOMPARE(versions(file).size(), 4);
        QCOMPARE(m_cloud.download(file), QByteArray("one"));
        QCOMPARE(contentsOf(local), QByteArray("one"));
        delete dialog;
    }

    void aLongHistoryComesAPageAtATimeAsTheListScrolls()
    {
        CloudItem file;
        // Sixty versions are more than the page fetches at first, so the oldest can be seen only
        // after scrolling.
        for (int version = 1; version <= 60; ++version)
            file = m_cloud.upload("long.txt", QByteArray("version ") + QByteArray::number(version));
        const QPointer<KHistoryDialog> dialog = openHistory(file);
        test::LocalPage page(dialog);
        QVERIFY(page.waitFor("[role=row] text=Version 60 >> text=Current"));
        // The whole history is counted, though only its first page was fetched.
        QCOMPARE(page.evaluate("document.querySelector('[aria-rowcount]').getAttribute('aria-rowcount')").toString(),
                 QString("60"));
        // The list scrolls within the dialog, and draws only what is in sight.
        QVERIFY(page.count("[role=row][data-index]") < 30);
        // Far beyond the end on purpose: the browser limits the value to the greatest possible
        // offset, so the list goes to its end whatever its height.
        page.evaluate("document.querySelector('.list').scrollTop = 1e6");
        // Rows count from 0 with the newest first, so version v of 60 stands at index 60 - v, and
        // version 1 at 59. The index also keeps the text from matching version 10 or 11. The wait
        // covers the fetching of the older entries.
        QVERIFY(page.waitFor("[role=row][data-index=\"59\"] text=Version 1"));
        // Only the active window gives its widgets the keyboard focus, so the dialog is activated
        // before its keys are tried.
        QApplication::setActiveWindow(dialog);
        const QStringList faults = test::keyboardFaults(dialog);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
        delete dialog;
    }

    void unsyncedEditsAskFirstAndAreKeptWhenThePersonGoesOn()
    {
        QString local;
        const CloudItem file = fileWithThreeVersions(&local);
        // The edit is still on its way to the cloud when the person restores, however long the dialog takes.
        m_cloud.setSpeedLimit(1);
        // Written straight into the local copy, so the cloud knows of this text only after a sync,
        // which the speed limit above holds back.
        QVERIFY(write(local, "not synced yet"));
        const QPointer<KHistoryDialog> dialog = openHistory(file);
        test::LocalPage page(dialog);
        QVERIFY(page.click("[role=row] text=Version 2"));
        QVERIFY(page.click("[role=row] text=Version 2 >> [aria-label=Restore]"));
        QVERIFY(page.waitFor("[role=alertdialog] text=not in the cloud yet"));
        // The question comes before anything has changed: neither the restore nor the edit has
        // made a version yet.
        QCOMPARE(versions(file).size(), 3);
        // The edit must reach the cloud to be kept as a version, so the link is freed before the
        // person confirms.
        m_cloud.setSpeedLimit(0);

        QVERIFY(page.click("[role=alertdialog] #dialog-confirm"));
        QVERIFY(page.waitFor("text=Version restored"));
        QCOMPARE(contentsOf(local), QByteArray("two"));
        // Downloads each version by its number, in the order of the list, so that a lost version
        // and a wrong order both show up.
        QByteArrayList kept;
        for (const QString& number : versions(file))
            kept << m_cloud.download(file, number.toInt());
        // Newest first, the edit stands as the fourth version on top of the three uploads, and the
        // restored "two" is the fifth. The edit is thus saved before the restore replaces it.
        QCOMPARE(kept, (QByteArrayList{"two", "not synced yet", "three", "two", "one"}));
        delete dialog;
    }

    void savingAsAsksBeforeItReplacesAFile()
    {
        QString local;
        const CloudItem file = fileWithThreeVersions(&local);
        const QTemporaryDir folder;
        const QString target = folder.filePath("kept.txt");
        // The target exists beforehand, since the question about replacing it is what the test is
        // after.
        QVERIFY(write(target, "the person's own"));
        const QPointer<KHistoryDialog> dialog = openHistory(file);
        test::LocalPage page(dialog);
        bool asked = false;
        // Both handlers are set before the menu click, because a modal window can keep that call
        // from returning until it is answered. The handler for the question is set before the file
        // is chosen, as choosing a file that exists is what raises it. They refer to local
        // variables, which therefore have to outlive the windows.
        test::whenOpen<QFileDialog>([&](QFileDialog& chooser) {
            test::whenOpen<QMessageBox>([&](QMessageBox& question) {
                asked = true;
                question.button(QMessageBox::Yes)->click();
            });
            test::choose(chooser, target);
        });
        QVERIFY(chooseFromTheMenu(dialog, page, "[role=row] text=Version 2", "Save as…"));
        QVERIFY(page.waitFor("text=The version was saved"));
        // Checked on its own, since replacing the file without asking would leave the same
        // contents in the target.
        QVERIFY(asked);
        QCOMPARE(contentsOf(target), QByteArray("two"));
        // Saving version 2 elsewhere must not restore it: the local copy still holds the newest
        // text.
        QCOMPARE(contentsOf(local), QByteArray("three"));
        delete dialog;
    }

    void aNewVersionIsUploadedOnlyFromAFileOfTheSameKind()
    {
        QString local;
        const CloudItem file = fileWithThreeVersions(&local);
        const QTemporaryDir folder;
        // The file in the history is a .txt, so the first of these is of another kind and the
        // second of the same.
        QVERIFY(write(folder.filePath("notes.md"), "other kind") && write(folder.filePath("mine.txt"), "mine"));
        const QPointer<KHistoryDialog> dialog = openHistory(file);
        test::LocalPage page(dialog);
        QVERIFY(page.waitFor("[role=row] text=Version 3"));

        // Answers just the next chooser and must be set before the click. The second attempt below
        // therefore sets its own.
        test::chooseInNextFileDialog(folder.filePath("notes.md"));
        QVERIFY(page.click("text=Upload a new version…"));
        QVERIFY(page.waitFor("text=Choose a file of the same kind as this one."));
        // The refused file must not have reached the cloud, so the count is still three.
        QCOMPARE(versions(file).size(), 3);

        test::chooseInNextFileDialog(folder.filePath("mine.txt"));
        QVERIFY(page.click("text=Upload a new version…"));
        QVERIFY(page.waitFor("text=The new version is uploaded"));
        QVERIFY(page.waitFor("[role=row] text=Version 4 >> text=Current"));
        QCOMPARE(m_cloud.download(file), QByteArray("mine"));
        // The upload also replaces the contents of the local copy, not only the version in the
        // cloud.
        QCOMPARE(contentsOf(local), QByteArray("mine"));
        delete dialog;
    }

    /// The add-on's own selector stands for the one that the service is asked to show.
    QJsonObject selectorRequest()
    {
        // Takes the oldest recorded command line and reads the part after "/param=" as Base64 of a
        // JSON object, so "/param=eyJhIjoxfQ==" gives an object with "a" set to 1. No command line
        // in time, or unreadable JSON, gives an empty object. Although it stands among the slots,
        // it is not run as a test, because Qt Test runs only slots that return nothing.
        if (!test::waitFor([&] { return !m_core.commandLines.isEmpty(); }))
            return {};
        const QString commandLine = m_core.commandLines.takeFirst();
        const QString parameter = commandLine.section("/param=", 1);
        return QJsonDocument::fromJson(QByteArray::fromBase64(parameter.toLatin1())).object();
    }

    void savingACopyInTheCloudGoesThroughTheSelectorModalToTheDialog()
    {
        QString local;
        const CloudItem file = fileWithThreeVersions(&local);
        const QPointer<KHistoryDialog> dialog = openHistory(file);
        test::LocalPage page(dialog);
        QVERIFY(chooseFromTheMenu(dialog, page, "[role=row] text=Version 1", "Save a copy in the cloud…"));
        const QJsonObject request = selectorRequest();
        QCOMPARE(request.value("callFrom").toString(), QString("historydialog"));

        QDialog selector;
        selector.show();
        // The chosen name ends in a dot and has no suffix. The copy is looked up below as "first
        // draft.txt", so the suffix has to be added on the way.
        const QJsonObject chosen{{"result", 0},
                                 {"targetGroupId", text(file.groupId)},
                                 {"targetParentId", text(file.parentId)},
                                 {"targetFileName", "first draft."},
                                 {"duplicatedNameModel", ""}};
        // The selector joins under the connection name that came with the request, so the request
        // must be read first. Its answer is produced by the callback, which refers to the object
        // above; that object has to live until the link is done.
        QVERIFY(KWindowModal::instance()->startClient(
            &selector, request.value("modalConnectName").toString(),
            [&] { return QString::fromUtf8(QJsonDocument(chosen).toJson(QJsonDocument::Compact)); }, 3000, false));
        // Keeps the event loop running with the selector still open, so that the link can do its
        // work before the selector closes.
        QTest::qWait(200);
        selector.close();

        CloudItem copy;
        // The copy is made after the selector has answered, so it is polled for. The item found is
        // kept by the assignment inside the condition, and an empty id means that there is no such
        // file yet.
        QVERIFY(test::waitFor([&] { return !(copy = m_cloud.find("first draft.txt")).id.empty(); }));
        QCOMPARE(m_cloud.download(copy), QByteArray("one"));
        // A copy is a file of its own and adds no version to the one it came from.
        QCOMPARE(versions(file).size(), 3);
        delete dialog;
    }

    void aSelectorThatNeverConnectsIsReportedToThePage()
    {
        QString local;
        const CloudItem file = fileWithThreeVersions(&local);
        const QPointer<KHistoryDialog> dialog = openHistory(file);
        test::LocalPage page(dialog);
        QVERIFY(chooseFromTheMenu(dialog, page, "[role=row] text=Version 2", "Save a copy in the cloud…"));
        // Shows that a selector was asked for. The test then leaves the connection name unused, so
        // that nobody ever joins.
        QVERIFY(!selectorRequest().isEmpty());
        // The link gives up after its three seconds, and the page hears of it.
        QVERIFY(page.waitFor("text=The copy was not saved in the cloud."));
        delete dialog;
    }

    void theRestoreDialogRestoresTheVersionOfItsLatestRequest()
    {
        QString local;
        const CloudItem file = fileWithThreeVersions(&local);
        // Newest first, so index 1 is the version "two" and index 2 is "one".
        const QStringList numbers = versions(file);
        auto* restore = new KRecoverHistoryVersionDlg(0, nullptr, {});
        // The dialog deletes itself after a restore that succeeds, and this pointer is how the
        // test learns of it.
        QPointer<KRecoverHistoryVersionDlg> guard(restore);
        auto arguments = fileArguments(file);
        arguments.insert({{"historyId", numbers.at(1)}, {"userName", "Ada"}, {"modifyTime", "Monday"}});
        restore->initByArguments(arguments);
        restore->show();
        // Inserting a map replaces the values of the keys both maps have. The version and the day
        // change, while "Ada" stays from the first request, as the sentence below expects.
        arguments.insert({{"historyId", numbers.at(2)}, {"modifyTime", "Sunday"}});
        restore->initByArguments(arguments);
        QCOMPARE(shownSentence(*restore), "Restore the file to the version that Ada saved on Sunday?");
        for (auto* button : restore->findChildren<NarvBoxFlatButton*>()) {
            if (button->text() == "Restore") {
                const QString fault = test::accentFaceFault(button);
                QVERIFY2(fault.isEmpty(), qPrintable(fault));
            }
        }

        restore->onBtnRestoreClicked();
        // The progress page shows before the event loop runs again, so no waiting is needed here.
        QCOMPARE(restore->currentPage(), int(KRecoverHistoryVersionDlg::Progress));
        // From here on the dialog is gone and must not be touched through the plain pointer.
        QVERIFY(test::waitFor([&] { return !guard; }));
        // What the person is told once it is done: the restore made a version of its own.
        QVERIFY(test::waitFor([] {
            // The dialog no longer exists, so the message is looked for among the top-level
            // windows, as a visible label with exactly this text.
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (auto* label = qobject_cast<QLabel*>(window);
                    label && label->isVisible()
                    && label->text() == "Restored as a new version. The version it replaced stays in the history.")
                    return true;
            }
            return false;
        }));
        QCOMPARE(versions(file).size(), 4);
        // "one" belongs to the second request. Had the dialog kept the first, this would be "two".
        QCOMPARE(m_cloud.download(file), QByteArray("one"));
        QCOMPARE(contentsOf(local), QByteArray("one"));
    }

    // Name and time may each be empty, and both sentences leave out the words that belong to the
    // empty part. The four rows cover every combination.
    void theRestoreQuestionIsASentenceOfWhatTheCallerTold_data()
    {
        QTest::addColumn<QString>("userName");
        QTest::addColumn<QString>("modifyTime");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("progress");
        QTest::newRow("who and when") << "Ada"
                                      << "Monday"
                                      << "Restore the file to the version that Ada saved on Monday?"
                                      << "Restoring the version that Ada saved on Monday…";
        QTest::newRow("who") << "Ada"
                             << ""
                             << "Restore the file to the version that Ada saved?"
                             << "Restoring the version that Ada saved…";
        QTest::newRow("when") << ""
                              << "2026-12-30 09:41"
                              << "Restore the file to the version saved on 2026-12-30 09:41?"
                              << "Restoring the version saved on 2026-12-30 09:41…";
        QTest::newRow("neither") << ""
                                 << ""
                                 << "Restore the file to this version?"
                                 << "Restoring this version…";
    }

    void theRestoreQuestionIsASentenceOfWhatTheCallerTold()
    {
        QFETCH(QString, userName);
        QFETCH(QString, modifyTime);
        KRecoverHistoryVersionDlg restore(0, nullptr, {});
        // These ids belong to no uploaded file. Only the sentences matter here, not the outcome of
        // the restore.
        restore.initByArguments({{"fileId", "1"},
                                 {"groupId", "2"},
                                 {"historyId", "3"},
                                 {"userName", userName},
                                 {"modifyTime", modifyTime}});
        restore.show();
        QFETCH(QString, question);
        QFETCH(QString, progress);
        QCOMPARE(shownSentence(restore), question);
        // The answer comes from the event loop, after the progress page has shown.
        restore.onBtnRestoreClicked();
        QCOMPARE(shownSentence(restore), progress);
    }

    // At 50 the fill should reach the middle of the bar. The pixel is taken at a quarter of the
    // width and half the height, for example x 50 and y 4 in a bar of 200 by 8, well inside the
    // filled half and away from its edges.
    void theRestoresBarFillsInTheAccent()
    {
        KProgressBar bar(nullptr);
        bar.resize(px(200), px(8));
        bar.setValue(50);
        QCOMPARE(bar.grab().toImage().pixelColor(bar.width() / 4, bar.height() / 2), zoreroz::paletteColor("accent"));
    }

    void aRestoreThatFailsShowsTheFailurePage()
    {
        QString local;
        const CloudItem file = fileWithThreeVersions(&local);
        KRecoverHistoryVersionDlg restore(0, nullptr, {});
        auto arguments = fileArguments(file);
        // The file has three versions and none with this number, so the service has to refuse the
        // restore.
        arguments.insert("historyId", "99");
        restore.initByArguments(arguments);
        restore.show();
        restore.onBtnRestoreClicked();
        QVERIFY(test::waitFor([&] { return restore.currentPage() == KRecoverHistoryVersionDlg::Failure; }));
        // The failed restore left the history as it was.
        QCOMPARE(versions(file).size(), 3);
        // Its way out is reached with the keyboard alone.
        QApplication::setActiveWindow(&restore);
        const QStringList faults = test::keyboardFaults(&restore);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }
};

NARVBOX_TEST(HistoryJourneysTest)
#include "history_journeys_test.moc"
