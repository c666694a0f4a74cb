/*
 * Offers files to installed applications and hands them to the chosen one, using desktop entries
 * whose program is a script that logs its arguments. A test picks an application with choose(),
 * feeds download states with push(), and reads the log, the messages or the task's load window.
 * The manager is one object for all tests, so initTestCase() writes the entries before it first
 * asks for the manager, and cleanup() waits until no task is left. Tests that download use
 * different file ids, because the manager remembers the local copy of an id.
 */
#include "cloudclient/drel_util.h"
#include "features/home/recapps/app_platform.h"
#include "features/home/recapps/rec_app_load_window.h"
#include "features/home/recapps/rec_app_manager.h"
#include "features/home/recapps/rec_app_task.h"
#include "platform/cloud/events.h"
#include "platform/ui/skin/skin.h"
#include "support/base/files.h"
#include "support/base/runner.h"
#include "support/client/usage_events.h"
#include "support/core/test_core.h"
#include "support/keyboard/keyboard.h"
#include "support/scripted/scripted_service.h"
#include "uikit/draw/draw_helper.h"

#include <QApplication>
#include <QFileInfo>
#include <QStandardPaths>
#include <QWidgetAction>

using narv::drel::CloudItem;

namespace {

/// What the applications of the tests were given, one line for each start.
QString openedLog()
{
    // The script of writeApp() writes to $HOME/opened.txt, so homePath() and the HOME of a started
    // program must be the same folder.
    return test::homePath("opened.txt");
}

/// A desktop entry whose program notes its arguments, or one whose program is missing.
void writeApp(const QString& id, const QString& name, bool present = true, const QString& arguments = "%f")
{
    // Made once and shared by the entries whose program is present. The script joins its arguments
    // with blanks and appends one line, so comparing the whole log also shows that the application
    // started only once.
    static const QString program = [] {
        const QString path = test::writeFile("bin/note-arguments", "#!/bin/sh\necho \"$@\" >> \"$HOME/opened.txt\"\n");
        // The entry names the script itself as its program, so the script needs the execute bit.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }();
    // The file name without ".desktop" is the id that getRecAppList() reports and choose()
    // compares.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
    // The id goes first among the arguments, so the log tells which application ran:
    // "libreoffice-writer /x/Plan.docx". All four values are filled in by one arg() call, so a
    // percent sign inside one of them is not taken for a place marker.
    test::writeFile(folder + "/" + id + ".desktop",
                    QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nExec=%2 %3 %4\n")
                        .arg(name, present ? program : test::homePath("bin/absent"), id, arguments)
                        .toUtf8());
}

// The local path stays empty, which leaves a download as the way to the contents. The file id ties
// pushed states and remembered copies to the file.
RecAppFileInfo cloudFile(const QString& name, const QString& fileId = "41")
{
    return {.fileName = name, .fileId = fileId, .groupId = "7", .isCloudFile = true};
}

// The transfer's id is the file's with a 9 before it, 956 for file 56, so a test can tell which of
// the two was used. The cache is the folder of the copy, without the file name.
CloudItem state(const QString& fileId, int fileState, int progress, const QString& cache = {})
{
    CloudItem item;
    item.fileId = fileId.toStdString();
    item.taskId = "9" + fileId.toStdString();
    item.fileState = fileState;
    item.progress = progress;
    item.cache = cache.toStdString();
    return item;
}

} // namespace

// The states pushed here act as follows: 2 moves the bar, 6 with a cache folder leads to the
// launch, 5 ends the task, and 1 leaves the task waiting with its time-out running.
class RecAppsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        PyraLiteUi::KDrawHelper::setCurrentSkin(static_cast<KSkin*>(KLiteSkin::current()));
        writeApp("narvbox-thesis-check", "Thesis check");
        writeApp("narvbox-document-translation", "Translate the document");
        writeApp("libreoffice-writer", "Writer");
        // The entry is offered in the lists like the others, but its program does not exist, so a
        // launch of it cannot succeed.
        writeApp("org.gnome.TextEditor", "Text Editor", false);
        writeApp("org.gnome.Evince", "Document Viewer");
        // The one entry with codes other than %f: %u inside a longer argument, %i with no Icon key
        // to fill it, and %% for a percent sign.
        writeApp("org.gnome.eog", "Image Viewer", true, "--view=%u %i 100%%");
        PyraLiteUi::KDrelUtil::instance()->init();
        QVERIFY(m_core.waitUntilConnected());
        m_manager = KRecAppManager::instance();
        // The entries were written above, before the manager was first asked for. A list requested
        // before loading ends could lack some of them.
        QVERIFY(test::waitFor([] { return KAppMgr::getInstance()->isLoaded(); }));
        QCOMPARE(KRecAppManager::instance(), m_manager);
        QCOMPARE(KRecAppProvider::instance(), m_manager);
    }

    void init()
    {
        // The script appends to the log, so a line left by an earlier test would be read as this
        // test's.
        QFile::remove(openedLog());
        // Set before each test, since a test may have put a handler of its own in place. The reply
        // only accepts the download; its progress comes from push().
        m_service.replyTo("downloadFileFromCloud");
        m_service.replyTo("cancelTask");
    }

    void cleanup()
    {
        // A task belongs to the manager and outlives the test that started it, and choose() would
        // then find it in the list. A test must therefore bring its tasks to an end, for example
        // with state 5.
        QVERIFY(test::waitFor([&] { return m_manager->tasks().isEmpty(); }));
    }

    void applicationsByTypeAndName_data()
    {
        // The lists are compared element by element, so the order of the names counts too.
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QStringList>("names");
        // Each list is the table's, less the applications that no desktop entry has.
        QTest::newRow("a thesis in English is no match")
            << "Thesis draft.docx" << QStringList{"Translate the document", "Writer", "Text Editor"};
        // The name has no Latin letters, so the translation is not offered, while the thesis check
        // recognises the Chinese words.
        QTest::newRow("a graduation thesis") << "毕业设计.docx" << QStringList{"Thesis check", "Writer", "Text Editor"};
        QTest::newRow("a paper with Latin letters")
            << "paper.DOC" << QStringList{"Thesis check", "Translate the document", "Writer", "Text Editor"};
        // Without the blank, "report 2024" has ten characters, six of them letters, and that share
        // is too small for the translation. "Annual report" has twelve of twelve and gets it.
        QTest::newRow("six letters in ten") << "report 2024.pdf" << QStringList{"Document Viewer"};
        QTest::newRow("all letters") << "Annual report.pdf" << QStringList{"Translate the document", "Document Viewer"};
        // The suffix is matched without regard to case, as with "paper.DOC" above.
        QTest::newRow("a picture") << "Holiday.JPEG" << QStringList{"Image Viewer"};
        QTest::newRow("no application") << "notes.txt" << QStringList{};
        // A name that merely equals a known suffix, with no dot before it, must not count as
        // having one.
        QTest::newRow("no suffix") << "pdf" << QStringList{};
    }

    void applicationsByTypeAndName()
    {
        QFETCH(QString, fileName);
        QFETCH(QStringList, names);
        QStringList offered;
        for (const RecAppStruct& app : m_manager->getRecAppList(cloudFile(fileName), 4))
            offered << app.name;
        QCOMPARE(offered, names);
    }

    void aLocalFileGoesToTheApplication()
    {
        const QString path = test::writeFile("Documents/Plan.docx", "plan");
        choose("libreoffice-writer", {.fileName = "Plan.docx", .localPath = path});
        // The script runs in a process of its own and writes at some later time, so the log is
        // polled.
        QVERIFY(
            test::waitFor([&] { return test::readFile(openedLog()) == "libreoffice-writer " + path.toUtf8() + "\n"; }));
        // Checked after the launch, when a needed download would already have been asked for.
        QVERIFY(m_service.calls("downloadFileFromCloud").isEmpty());
    }

    void aFileThatWouldRunIsGivenToNoApplication_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("contents");
        // Only the first bytes tell this file from a document; its name gives no hint.
        QTest::newRow("a script named as a document") << "Plan.docx" << QByteArray("#!/bin/sh\nrm -rf \"$HOME\"\n");
        QTest::newRow("a desktop entry") << "Plan.desktop"
                                         << QByteArray("[Desktop Entry]\nType=Application\nExec=sh\n");
        // These are the first bytes of an ELF program. None is zero, so the literal is not cut
        // short.
        QTest::newRow("a program") << "Plan.docx" << QByteArray("\177ELF\2\1\1");
    }

    void aFileThatWouldRunIsGivenToNoApplication()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, contents);
        const QString path = test::writeFile("Downloads/" + name, contents);
        // The wait below expects exactly one message, so those of earlier steps must go.
        m_core.messages.clear();
        // The file name is a document's in each row, so that the application is offered and the
        // launch is tried. The path keeps the real name, such as Plan.desktop, and it is the file
        // there that must be examined.
        choose("libreoffice-writer", {.fileName = "Plan.docx", .localPath = path});
        // The person is told why, as for any file that a page opens, and the application is not started.
        QVERIFY(test::waitFor([&] { return m_core.messages.size() == 1; }));
        QVERIFY2(m_core.messages.first().contains("is a program"), qPrintable(m_core.messages.first()));
        // Nothing signals that a start did not happen, so a script started by mistake gets time to
        // write its line.
        QTest::qWait(300);
        QVERIFY(!QFileInfo::exists(openedLog()));
    }

    void theEntrysCodesGiveThePathAndALiteralPercentSign()
    {
        const QString path = test::writeFile("Pictures/Holiday.jpg", "picture");
        choose("org.gnome.eog", {.fileName = "Holiday.jpg", .localPath = path});
        QVERIFY(test::waitFor(
            [&] { return test::readFile(openedLog()) == "org.gnome.eog --view=" + path.toUtf8() + " 100%\n"; }));
    }

    void aCloudFileIsDownloadedFirstAndOpensFromItsCopyLater()
    {
        const QString cache = test::homePath("cache/Team");
        test::writeFile(cache + "/Roadmap.docx", "roadmap");
        KRecAppTask* task = choose("libreoffice-writer", cloudFile("Roadmap.docx", "52"));
        QVERIFY(task);
        // next() yields the request that the choice caused, so the states below are pushed to a
        // download already under way.
        QCOMPARE(m_service.next("downloadFileFromCloud").argument<narv::drel::DownloadCloudFileArg>()->fileid, "52");
        KRecAppLoadWindow* window = task->loadWindow();
        QVERIFY(window && window->isVisible());
        QCOMPARE(window->titleText(), "Launching app and loading document, please wait");

        // The bar shows the download's 40 unchanged here; for the text editor in the next test it
        // is halved.
        push({state("52", 2, 40)});
        QTRY_COMPARE(window->progress(), 40);
        // The state names only the folder, and the file name is added to it: cache/Team becomes
        // cache/Team/Roadmap.docx.
        push({state("52", 6, 100, cache)});
        const QByteArray opened = "libreoffice-writer " + cache.toUtf8() + "/Roadmap.docx\n";
        QVERIFY(test::waitFor([&] { return test::readFile(openedLog()) == opened; }));
        QCOMPARE(m_manager->cachedLocalPath("52"), cache + "/Roadmap.docx");

        // Otherwise the line of the first launch would satisfy the second wait at once.
        QFile::remove(openedLog());
        choose("libreoffice-writer", cloudFile("Roadmap.docx", "52"));
        QVERIFY(test::waitFor([&] { return test::readFile(openedLog()) == opened; }));
        // Still the one request of the first choice, so the second launch used the remembered
        // copy.
        QCOMPARE(m_service.calls("downloadFileFromCloud").size(), 1);
    }

    void theDownloadHasHalfTheBarWhileTheApplicationMustStillLoad()
    {
        KRecAppTask* task = choose("org.gnome.TextEditor", cloudFile("Minutes.docx", "53"));
        QVERIFY(task);
        KRecAppLoadWindow* window = task->loadWindow();
        // 40 of 100 for the download is 20 of the whole bar, as the other half is kept for the
        // start of the application.
        push({state("53", 2, 40)});
        QTRY_COMPARE(window->progress(), 20);
        push({state("53", 6, 100, test::homePath("cache"))});
        // The program of this entry is missing.
        QTRY_VERIFY(window->isFailed());
        QCOMPARE(window->titleText(), "The app could not be launched");
        // A failed download reads "file failed to load" instead, so the text tells the two
        // failures apart.
        QCOMPARE(window->contentText(), "Network exception, app failed to load");
    }

    void aLaunchIsCountedWhenChosenAndWhenItsWindowShows()
    {
        const test::UsageEvents usage;
        // The last event of that name, less the user type that every event carries.
        const auto latest = [&](const QString& name) {
            QVariantMap fields = usage.last(name);
            fields.remove("_user_type");
            return fields;
        };
        // The name has two dots, which shows that the format is taken from the last one: "docx",
        // not "v2.docx".
        KRecAppTask* task = choose("org.gnome.TextEditor", cloudFile("Agenda.v2.docx", "58"));
        QVERIFY(task);
        const QVariantMap common{{"appid", "org.gnome.TextEditor"},
                                 {"appname", "Text Editor"},
                                 {"filetype", "narv"},
                                 {"fileformat", "docx"},
                                 {"filestore", "cloud"},
                                 {"source", "mainbox"}};
        // The maps are compared whole, so a field too many fails as well as one too few.
        QCOMPARE(latest("narvbox_mainbox_radar_desktop_rightlistappclick"), common);
        // The file is downloaded first, for an application that must still load.
        QVariantMap loading = common;
        loading.insert("loadtype", "fileapp");
        QCOMPARE(latest("narvbox_mainbox_filelistrightlistapploading"), loading);
        // The download would otherwise stay open, and cleanup() would wait in vain for the task to
        // end.
        push({state("58", 5, 0)});
    }

    void theCopyIsNamedByTheLastComponentOfTheFileName_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("copy");
        QTest::newRow("plain") << "Budget.docx"
                               << "Budget.docx";
        // Joined as it stands, this name would lead out of the cache folder:
        // cache/Safe/../../Budget.docx is Budget.docx in the home folder.
        QTest::newRow("a path up") << "../../Budget.docx"
                                   << "Budget.docx";
        // On Linux a backslash is an ordinary character of a file name, so cutting at slashes
        // alone would keep the whole string.
        QTest::newRow("backslashes") << "..\\..\\Budget.docx"
                                     << "Budget.docx";
    }

    void theCopyIsNamedByTheLastComponentOfTheFileName()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, copy);
        const QString cache = test::homePath("cache/Safe");
        KRecAppTask* task = choose("libreoffice-writer", cloudFile(fileName, "54"));
        QVERIFY(task);
        // What the service downloaded is there.
        test::writeFile(cache + "/" + copy, "budget");
        push({state("54", 6, 100, cache)});
        // Waiting for any line, and comparing afterwards, makes a wrong path show in the failure's
        // text instead of a mere time-out.
        QVERIFY(test::waitFor([&] { return !test::readFile(openedLog()).isEmpty(); }));
        QCOMPARE(test::readFile(openedLog()), "libreoffice-writer " + (cache + "/" + copy).toUtf8() + "\n");
        // The rows share the id 54. With the copy still remembered, the next row would open it
        // without a download.
        m_manager->cacheLocalPath("54", {});
    }

    void choosingAgainShowsTheRunningTaskOfTheCloudFileButNotOfAnotherLocalFile()
    {
        KRecAppTask* task = choose("org.gnome.Evince", cloudFile("Scan.pdf", "55"));
        QVERIFY(task);
        // Hidden first, so that the second choice has to show the window again.
        task->loadWindow()->hide();
        QCOMPARE(choose("org.gnome.Evince", cloudFile("Scan.pdf", "55")), task);
        QVERIFY(task->loadWindow()->isVisible());
        QCOMPARE(m_manager->tasks().size(), 1);

        // Local files have no cloud id, so each gets a task of its own, also while another one waits.
        const QString first = test::writeFile("a.docx"), second = test::writeFile("b.docx");
        // Nothing lets the event loop run between these two choices, so the first task is still
        // there when the second file is chosen.
        KRecAppTask* firstTask = choose("org.gnome.TextEditor", {.fileName = "a.docx", .localPath = first});
        KRecAppTask* secondTask = choose("org.gnome.TextEditor", {.fileName = "b.docx", .localPath = second});
        QVERIFY(firstTask && secondTask && firstTask != secondTask);
        // Ends the cloud task, which waits for its download. The two local tasks get no state and
        // end by themselves.
        push({state("55", 5, 0)});
    }

    void aStalledDownloadFailsAndIsCancelledByItsTransfer()
    {
        KRecAppTask* task = choose("org.gnome.Evince", cloudFile("Slow.pdf", "56"));
        QVERIFY(task);
        // The window may be deleted along with its task, and a QPointer then turns null.
        QPointer<KRecAppLoadWindow> window = task->loadWindow();
        auto* timer = task->findChild<QTimer*>();
        // The task hears the state before this listener, which was connected after it.
        bool heard = false;
        // Being the connection's context, it ends the connection when it is destroyed, which
        // happens before "heard" goes.
        QObject listener;
        connect(PyraLiteUi::KDrelUtil::instance(), &PyraLiteUi::KDrelUtil::recentFileStateChanged, &listener,
                [&] { heard = true; });
        push({state("56", 1, 0)});
        QVERIFY(test::waitFor([&] { return heard; }));
        // A state that the task does not follow leaves the time-out running, so the task cannot hang.
        QVERIFY(timer->isActive());
        // The task gives up after kTimeoutMs; three times that leaves room for a slow machine.
        QTRY_VERIFY_WITH_TIMEOUT(window->isFailed(), 3 * KRecAppTask::kTimeoutMs);
        QCOMPARE(window->contentText(), "Network exception, file failed to load");
        // 956 is known only from the state pushed above, so the task keeps the transfer's id even
        // from a state that it does not follow otherwise.
        QCOMPARE(m_service.next("cancelTask").texts(), QStringList("956"));

        // The failure is read and closed with the keyboard alone.
        QApplication::setActiveWindow(window);
        const QStringList faults = test::keyboardFaults(window);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    void aDownloadThatTheServiceProhibitsEndsWithoutAWindow()
    {
        m_service.on("downloadFileFromCloud", [](const cloud::Call& call) {
            DownloadCloudFileResult refused;
            refused.fileId = "57";
            refused.code = DownloadCode::Prohibited;
            call.reply(refused);
        });
        KRecAppTask* task = choose("org.gnome.Evince", cloudFile("Secret.pdf", "57"));
        QVERIFY(task);
        // The refusal is handled only once the event loop runs, so the task and its window can
        // still be reached here.
        QPointer<KRecAppLoadWindow> window = task->loadWindow();
        QTRY_VERIFY(m_manager->tasks().isEmpty());
        // The window may be deleted or just hidden by now; both are fine.
        QVERIFY(!window || !window->isVisible());
    }

private:
    /// Chooses the application in a file menu for \a file. Returns the task that runs for it; null when the file is
    /// not offered the application, or when the task has ended at once.
    KRecAppTask* choose(const QString& id, const RecAppFileInfo& file)
    {
        QWidgetAction action(nullptr);
        for (const RecAppStruct& app : m_manager->getRecAppList(file, 4)) {
            if (app.id == id)
                action.setProperty("__KRecAppStruct__", QVariant::fromValue(app));
        }
        if (!action.property("__KRecAppStruct__").isValid())
            return nullptr;
        // The signal carries no application, so the slot has only the action's property to learn
        // the choice from. The slot runs inside trigger(), while the local action still exists.
        connect(&action, &QAction::triggered, m_manager, &KRecAppManager::onRecAppAction);
        action.trigger();
        // An empty list gives the index -1, for which value() returns null. With several tasks
        // this is the last in the list, not necessarily the one that was shown again.
        return m_manager->tasks().value(m_manager->tasks().size() - 1);
    }

    void push(const QVector<CloudItem>& items)
    {
        // The states travel as the service's own signal does, so a caller has to wait for their
        // effect.
        m_service.push(&KDrelEventObject::signal_notifyRecentFileStateChanged, items);
    }

    // The service is made before the core, which connects to it, and is destroyed after it.
    test::ScriptedService m_service;
    test::TestCore m_core;
    KRecAppManager* m_manager = nullptr;
};

NARVBOX_TEST(RecAppsTest)
#include "recapps_test.moc"
