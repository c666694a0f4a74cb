/*
 * Drives the local search add-on against real files in a temporary folder, through the process's
 * one wrapper and, in two tests, through engines of their own. A search takes two steps: the text
 * and its finished signal, then a request for a page and its answer. The test functions run in the
 * order they are declared and depend on it: the first needs an engine not yet started, the second
 * starts it, and later ones use that engine and the files that earlier ones left behind.
 */
#include "add_on_engine.h"
#include "core/settings/search_settings.h"
#include "features/search/local_search_wrapper.h"
#include "support/base/odd_names.h"
#include "support/base/runner.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

namespace {

using Wrapper = KNarvBoxMiniEverythingSearchWrapper;

// Makes missing parent folders too. A modified of 0 leaves the file with the current time; any
// other value is set after the close, so that the write itself cannot move it again.
void write(const QString& path, int size = 1, qint64 modified = 0)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(size, 'x'));
    file.close();
    if (modified) {
        const utimbuf times{modified, modified};
        QCOMPARE(::utime(QFile::encodeName(path).constData(), &times), 0);
    }
}

} // namespace

/// The local search engine add-on, loaded as the product loads it, through the wrapper that drives it.
class LocalEngineTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;
    Wrapper* m_wrapper = Wrapper::instance();

    // A folder below the temporary one, so that "odd" and "missing", made beside it, stay outside
    // the wrapper's roots.
    QString root() const { return m_home.filePath("home"); }

    /// The hits of a search, asked for in one page.
    QList<KSearchResultInfo> search(const QString& text, int start = 0, int count = 50)
    {
        // Both spies are in place before the call, so no signal can slip by between a step and its
        // wait.
        QSignalSpy finished(m_wrapper, &Wrapper::sig_localSearchFinshed);
        QSignalSpy results(m_wrapper, &Wrapper::sig_localSearchResult);
        m_wrapper->search(text);
        // Never inside the call.
        if (finished.count() != 0)
            return {};
        // A search that times out or reports false gives an empty list, just like one without
        // hits; a test that expects no hits cannot tell these apart through this helper.
        if (!finished.wait() || !finished.at(0).at(0).toBool())
            return {};
        m_wrapper->requestResults(start, count);
        if (!results.wait() || results.count() != 1)
            return {};
        // The answer repeats the start and count it was asked for, which ties the page to this
        // request.
        if (results.at(0).at(0).toInt() != start || results.at(0).at(1).toInt() != count)
            return {};
        return results.at(0).at(2).value<QList<KSearchResultInfo>>();
    }

    static QStringList namesOf(const QList<KSearchResultInfo>& hits)
    {
        QStringList names;
        for (const KSearchResultInfo& hit : hits)
            names << hit.name;
        return names;
    }

private slots:
    void initTestCase()
    {
        // The times set the expected order: the first file is newest, and the next two share
        // 1700000200, so that their paths have to decide between them.
        write(root() + "/Report 2024.docx", 10, 1700000300);
        write(root() + "/projects/report draft.txt", 20, 1700000200);
        write(root() + "/projects/deep/a/b/annual REPORT.pdf", 30, 1700000200);
        write(root() + "/notes.txt", 5, 1700000100);
        write(root() + "/2024年度财政预算报告.xlsx", 5, 1700000100);
        write(root() + "/งบประมาณประจำปี.docx", 5, 1700000100);
        write(root() + "/.hidden/report secret.txt");
        write(root() + "/.report dotfile");
        QVERIFY(QFile::link(root() + "/Report 2024.docx", root() + "/report link.docx"));
        QDir().mkpath(root() + "/report folder");
        // The roots are set before any test starts the engine.
        narvbox::localSearchRoots.set({root()});
    }

    void cleanupTestCase() { m_wrapper->slot_aboutToQuit(); }

    void aSearchBeforeTheEngineIsReadyIsAnsweredAfterTheCall()
    {
        // Holds only while no earlier test has called initEngine() on the shared wrapper.
        QVERIFY(!m_wrapper->isEngineReady());
        QSignalSpy finished(m_wrapper, &Wrapper::sig_localSearchFinshed);
        m_wrapper->search("report");
        QCOMPARE(finished.count(), 0);
        QVERIFY(finished.wait());
        // The search is answered with false rather than kept until the engine is ready.
        QCOMPARE(finished.at(0).at(0).toBool(), false);
        QCOMPARE(m_wrapper->resultCount(), 0);
    }

    void initialisesOnceIntoAReadyEngine()
    {
        QSignalSpy initing(m_wrapper, &Wrapper::sig_localSearchIniting);
        QSignalSpy inited(m_wrapper, &Wrapper::sig_localSearchInited);
        // True means that this call began a start. Both later calls return false, one while the
        // start is under way and one when the engine is ready.
        QVERIFY(m_wrapper->initEngine());
        QCOMPARE(initing.count(), 1);
        // A second call while it starts begins nothing, and is not answered on its own.
        QVERIFY(!m_wrapper->initEngine());
        QVERIFY(inited.wait());
        QCOMPARE(inited.count(), 1);
        QCOMPARE(inited.at(0).at(0).toBool(), true);
        QVERIFY(m_wrapper->isEngineReady());
        QVERIFY(!m_wrapper->initEngine());
        m_wrapper->setEngineOption(8);
        m_wrapper->setEngineLimit(5000);
    }

    void findsRegularFilesByEveryWordNewestFirst()
    {
        // Blanks around the text and its letter case make no difference to the hits.
        const auto hits = search("  REPORT  ");
        // Hidden entries, links and folders are left out; ties go by path.
        QCOMPARE(namesOf(hits), QStringList({"Report 2024.docx", "annual REPORT.pdf", "report draft.txt"}));
        QCOMPARE(hits[0].path, root() + "/Report 2024.docx");
        QCOMPARE(hits[0].size, 10);
        QCOMPARE(KSearchResultInfo::unixSecondsOf(hits[0].modifiedTime), 1700000300);
        // The time counts ten million ticks a second from a point 11644473600 seconds before the
        // Unix epoch: 1700000300 becomes 13344473900 seconds, or 133444739000000000 ticks.
        QCOMPARE(hits[0].modifiedTime, (1700000300 + 11644473600LL) * 10000000LL);
        // Words match as parts of a name and all must be there: "annual REPORT.pdf" has "rep" but
        // not "draft".
        QCOMPARE(namesOf(search("rep draft")), QStringList{"report draft.txt"});
        // A word of a language written without blanks, anywhere inside a name.
        QCOMPARE(namesOf(search("预算")), QStringList{"2024年度财政预算报告.xlsx"});
        // The order of the words is free, as the name has 2024 first. "Report 2024.docx" has the
        // number but not the other word.
        QCOMPARE(namesOf(search("报告 2024")), QStringList{"2024年度财政预算报告.xlsx"});
        QCOMPARE(namesOf(search("ประมาณ")), QStringList{"งบประมาณประจำปี.docx"});
        // Only the file's own name is searched, so a folder in its path gives no hit.
        QCOMPARE(namesOf(search("projects")), QStringList());
        QCOMPARE(namesOf(search("  ")), QStringList());
    }

    void findsWhatAReadingOfEveryNameFinds()
    {
        // Names of every kind of letter, some not even text, and words of them of every length.
        const QString odd = m_home.filePath("odd");
        // File names are bytes on this system: \xff\xfe is not valid UTF-8, and a tab may stand
        // inside a name.
        QList<QByteArray> names = {"tab\there.txt", "bad \xff\xfe name.txt", "sub/deeper/Ärger again.txt",
                                   "sub/预算.txt"};
        for (const QString& name : test::oddNames())
            names << QFile::encodeName(name);
        for (const QByteArray& name : names) {
            const QByteArray path = QFile::encodeName(odd) + '/' + name;
            QDir().mkpath(QFile::decodeName(path.left(path.lastIndexOf('/'))));
            // Opened by its raw bytes, so the name on disk is not changed by a way through
            // QString.
            const int descriptor = ::open(path.constData(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
            QVERIFY(descriptor >= 0);
            ::close(descriptor);
        }
        const test::AddOnEngine engine = test::makeAddOnEngine({odd});
        QVERIFY(engine);
        // The limit equals the count that paths() asks for, so whole lists are compared and not
        // just a first page.
        engine->setLimit(100000);
        QSignalSpy ready(engine.get(), &KEverythingEngineHelper::initialized);
        engine->initialize(true, "test", true);
        QVERIFY(ready.wait());
        // Takes the same two steps as search(), but on this engine and with paths for a result. A
        // step without an answer gives a text that is no path, so the comparison in check() fails
        // instead of reading it as no hits.
        const auto paths = [&](const QString& text) {
            QSignalSpy finished(engine.get(), &KEverythingEngineHelper::searchFinished);
            QSignalSpy page(engine.get(), &KEverythingEngineHelper::getSearchResultsFinished);
            engine->search(text);
            if (!finished.wait())
                return QStringList{"not answered"};
            engine->requestResults(0, 100000);
            if (!page.wait())
                return QStringList{"not answered"};
            QStringList found;
            for (const KSearchResultInfo& hit : page.at(0).at(2).value<QList<KSearchResultInfo>>())
                found << hit.path;
            return found;
        };
        // Every file below the folder whose name holds each word of the text, as white space parts it, in any letter
        // case, newest first, then by path; the names as the system gives them, whether they are text or not.
        const auto scan = [&](const QString& text) {
            // simplified() turns each run of white space into one blank, the tab and the wide
            // blank U+3000 included. The query "\t" is thus left without words, and the one with
            // U+3000 becomes two.
            const QStringList words = text.simplified().split(' ', Qt::SkipEmptyParts);
            QList<std::pair<qint64, QString>> found;
            QList<QByteArray> folders{QFile::encodeName(odd)};
            // Folders still to be read wait in a list. The order of the walk does not matter,
            // because the result is sorted at the end.
            while (!folders.isEmpty()) {
                const QByteArray folder = folders.takeLast();
                DIR* dir = ::opendir(folder.constData());
                while (const dirent* entry = dir ? ::readdir(dir) : nullptr) {
                    const QByteArray path = folder + '/' + entry->d_name;
                    struct stat info;
                    // Skipping names with a leading dot drops hidden entries and also "." and
                    // "..", which would keep the walk going round. lstat() describes a link
                    // itself, so links count neither as folders nor as regular files.
                    if (entry->d_name[0] == '.' || ::lstat(path.constData(), &info) != 0)
                        continue;
                    if (S_ISDIR(info.st_mode))
                        folders << path;
                    const QString name = QFile::decodeName(entry->d_name);
                    // all_of is true for an empty list, so without the check for words a blank
                    // query would match every file.
                    if (S_ISREG(info.st_mode) && !words.isEmpty()
                        && std::ranges::all_of(
                            words, [&](const QString& word) { return name.contains(word, Qt::CaseInsensitive); }))
                        found.append({-qint64(info.st_mtim.tv_sec), QFile::decodeName(folder) + '/' + name});
                }
                if (dir)
                    ::closedir(dir);
            }
            // Times are stored negated, so the ascending sort puts the newest first, and pairs
            // with equal times fall back to the path. Times are whole seconds, so files written
            // within the same second are ordered by path.
            std::sort(found.begin(), found.end());
            QStringList sorted;
            for (const auto& [time, path] : found)
                sorted << path;
            return sorted;
        };
        const QStringList queries =
            test::oddNameWords() + QStringList{"\t", "bad", "name", "many", "turn", "空白\u3000全角"};
        const auto check = [&] {
            for (const QString& query : queries) {
                const QStringList expected = scan(query);
                const QStringList found = paths(query);
                // Lists the paths in the first list that the second lacks. Called both ways round,
                // it shows in a failure what was found wrongly and what was not found.
                const auto missing = [](const QStringList& some, const QStringList& others) {
                    QStringList left;
                    for (const QString& path : some)
                        left << (others.contains(path) ? "" : path);
                    return left.join(' ').simplified();
                };
                QVERIFY2(found == expected, qPrintable(QString("%1: found %2 in place of %3; order %4")
                                                           .arg(query, missing(found, expected),
                                                                missing(expected, found), found.mid(0, 5).join(','))
                                                           .remove(odd + '/')));
            }
        };
        check();
        // Makes sure the reference walk finds files at all; two empty lists would agree as well.
        QVERIFY(!scan("txt").isEmpty());

        // Files that come later, in a folder read again and again until the index numbers its files anew.
        const QString many = odd + "/many";
        for (int i = 0; i < 1000; ++i)
            write(many + QString("/many %1.txt").arg(i));
        for (int turn = 0; turn < 70; ++turn) {
            // Each turn waits for its file before the next is written, so the changes reach the
            // index one after another instead of as one batch.
            write(many + QString("/turn %1.txt").arg(turn));
            // At turn 1 the words are "turn" and "1.". "turn 11.txt" would match them too, but it
            // is written ten turns later, so one hit is right each time.
            QVERIFY(test::waitFor([&] { return paths(QString("turn %1.").arg(turn)).size() == 1; }, 2000));
        }
        // Compares all queries again, now that "many" and "turn" have the new files to find.
        check();
    }

    void pagesEchoTheirStartAndCountAndStopAtTheEnd()
    {
        // Starts count from 0 in the list of three hits that the test of words and order expects:
        // 1 is the second hit, and 3 is just past the end.
        QCOMPARE(namesOf(search("report", 1, 1)), QStringList{"annual REPORT.pdf"});
        QCOMPARE(namesOf(search("report", 2, 50)), QStringList{"report draft.txt"});
        QCOMPARE(namesOf(search("report", 3, 50)), QStringList());
        // The count is that of the whole search, not of the last page.
        QCOMPARE(m_wrapper->resultCount(), 3);
    }

    void aNewSearchCancelsTheAnswersOfTheOldOne()
    {
        QSignalSpy finished(m_wrapper, &Wrapper::sig_localSearchFinshed);
        QSignalSpy results(m_wrapper, &Wrapper::sig_localSearchResult);
        m_wrapper->search("report");
        QVERIFY(finished.wait());
        m_wrapper->requestResults(0, 50);
        // Follows the request without a return to the event loop, so the page of "report" is still
        // due when the new search begins.
        m_wrapper->search("notes");
        QVERIFY(finished.wait());
        // By the time the second search has finished, a page of the first would have arrived; none
        // may.
        QVERIFY(results.isEmpty());
        QCOMPARE(m_wrapper->resultCount(), 1);
    }

    void followsFilesAsTheyComeAndGo()
    {
        write(root() + "/projects/new/fresh report.txt");
        // Changes reach the index some time after the write, so the search is repeated until it
        // shows them or the time is up.
        QVERIFY(test::waitFor([&] { return namesOf(search("fresh")) == QStringList{"fresh report.txt"}; }, 2000));
        // Takes the new file and both older reports below projects with it, so from here on
        // "report" finds a single file.
        QVERIFY(QDir(root() + "/projects").removeRecursively());
        QVERIFY(test::waitFor([&] { return namesOf(search("report")) == QStringList{"Report 2024.docx"}; }, 2000));
    }

    void findsEveryFileOfNestedFoldersMadeAndWrittenAtOnce()
    {
        // A folder is watched before it is read: a file written into a folder just made, while the index reads the
        // folder above it, comes in either way. The race is narrow, so the test runs it a number of times.
        constexpr int kRuns = 16;
        constexpr int kTrees = 25;
        for (int run = 0; run < kRuns; ++run) {
            const QString top = root() + QString("/burst%1").arg(run);
            QStringList expected;
            for (int tree = 0; tree < kTrees; ++tree) {
                const QString folder = top + QString("/t%1/a/b/c").arg(tree);
                QVERIFY(QDir().mkpath(folder));
                const QString name = QString("burst%1 %2.txt").arg(run).arg(tree);
                write(folder + '/' + name);
                expected << name;
            }
            // Hits come newest first, an order that depends on timing here, so both lists are
            // sorted before they are compared.
            expected.sort();
            const auto found = [&] {
                // The blank at the end only parts words, so "burst1 " would match "burst10 0.txt"
                // as well. Runs go upwards, so the longer numbers do not exist yet. The count of
                // 100 leaves room for all 25 names.
                QStringList names = namesOf(search(QString("burst%1 ").arg(run), 0, 100));
                names.sort();
                return names;
            };
            QVERIFY2(test::waitFor([&] { return found() == expected; }, 3000),
                     qPrintable(QString("run %1: %2 of %3 found").arg(run).arg(found().size()).arg(kTrees)));
        }
        for (int run = 0; run < kRuns; ++run)
            QVERIFY(QDir(root() + QString("/burst%1").arg(run)).removeRecursively());
    }

    void aWriteIntoAKnownFileShowsItsNewSizeAndTime()
    {
        const QString path = root() + "/growing log.txt";
        // The old time makes the append below a visible change of time as well as of size.
        write(path, 1, 1700000000);
        const auto hit = [&] {
            const auto hits = search("growing");
            return hits.size() == 1 ? hits[0] : KSearchResultInfo{};
        };
        QVERIFY(test::waitFor([&] { return hit().size == 1; }, 2000));
        QFile file(path);
        QVERIFY(file.open(QIODevice::Append));
        file.write(QByteArray(99, 'y'));
        file.close();
        // One byte from write() and 99 appended make 100.
        QVERIFY(test::waitFor([&] { return hit().size == 100; }, 2000));
        QVERIFY(KSearchResultInfo::unixSecondsOf(hit().modifiedTime) > 1700000000);
        QVERIFY(QFile::remove(path));
    }

    void aFolderRemovedAndMadeAgainIsFollowedStill()
    {
        const QString folder = root() + "/again";
        // The file's own name has to hold "again", as the folder's name is not searched.
        write(folder + "/first again.txt");
        QVERIFY(test::waitFor([&] { return namesOf(search("again")) == QStringList{"first again.txt"}; }, 2000));
        QVERIFY(QDir(folder).removeRecursively());
        QVERIFY(QDir().mkpath(folder));
        // Written only once the index has read the folder anew, into the folder made again.
        QVERIFY(test::waitFor([&] { return namesOf(search("again")).isEmpty(); }, 2000));
        // Found only if the new folder is followed in its own right, since it has the path of the
        // removed one but is another folder.
        write(folder + "/second again.txt");
        QVERIFY(test::waitFor([&] { return namesOf(search("again")) == QStringList{"second again.txt"}; }, 2000));
        QVERIFY(QDir(folder).removeRecursively());
    }

    void anEngineWithoutReadableRootFailsAndMayBeStartedAgain()
    {
        // The engine of the process is ready; a second one, as the add-on's factory makes it, shows the failure.
        const test::AddOnEngine engine = test::makeAddOnEngine({m_home.filePath("missing")});
        QVERIFY(engine);
        QSignalSpy failed(engine.get(), &KEverythingEngineHelper::initializedError);
        QSignalSpy ready(engine.get(), &KEverythingEngineHelper::initialized);
        engine->initialize(true, "test", true);
        QVERIFY(failed.wait());
        QVERIFY(!engine->isReady());
        // Once the root exists, the same engine object can start; it need not be made anew.
        QDir().mkpath(m_home.filePath("missing"));
        engine->initialize(true, "test", true);
        QVERIFY(ready.wait());
        // Still the one failure of the first attempt: the second start reported none.
        QCOMPARE(failed.count(), 1);
    }
};

NARVBOX_TEST(LocalEngineTest)
#include "local_engine_test.moc"
