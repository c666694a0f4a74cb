/*
 * Tests how the detection keeps two records of a source's files in step: its own nodes and the
 * rows of the model registered for that source. Reports enter through the slots for added, deleted
 * and modified files, or directly through addNodes() and delNodePath(), and most tests then
 * compare both records. The detection is one instance for the whole process, so Downloads clears
 * its source and registers a fresh model before each test. Deletions are gathered and applied a
 * little later, so their effects are awaited, while the other changes are checked at once.
 */
#include "features/radar/file_detection.h"
#include "features/radar/radar_file_list.h"
#include "features/radar/refresh_model.h"
#include "routers/radar_router.h"
#include "support/base/files.h"
#include "support/client/client.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr int kDownloads = 3;

QStringList modelPaths(const RadarFileListViewModel& model)
{
    QStringList paths;
    for (int row = 0; row < model.rowCount(); ++row)
        paths << model.index(row).data(RadarFileRole::Path).toString();
    // Sorted, so that the tests compare which files are there and not the order of the rows.
    paths.sort();
    return paths;
}

QStringList treePaths(int type)
{
    NarvBoxFileDetection::FileList files;
    // Reads the detection's own nodes, independently of any model.
    NarvBoxFileDetection::instance()->getNodeList(type, files);
    QStringList paths;
    for (const DetectionFileInfo& file : files)
        paths << file.filePath;
    paths.sort();
    return paths;
}

QString base64(const QString& path)
{
    // Base64 has no '|' in its alphabet, so a path in this form cannot break up the fields of a
    // rename report.
    return QString::fromLatin1(path.toUtf8().toBase64());
}

} // namespace

/// The radar's known files by source, as the service's reports of added, deleted and renamed files change them.
class FileDetectionTest : public QObject
{
    Q_OBJECT

    /// The downloads' list, empty, with its model registered and a folder for its files.
    struct Downloads : test::Client
    {
        Downloads()
        {
            // Nodes from an earlier test would still be in the shared instance. The members below
            // are ready by now, as they are initialised before this body runs.
            detection->clearNode(kDownloads);
            RefreshModel::setFileModel(kDownloads, &model);
        }
        QString file(const QString& name) { return test::writeFile(dir.path() + '/' + name); }
        void add(const QStringList& paths)
        {
            // The report maps paths to sources. A QMap iterates by key, so files arrive in the
            // order of their paths and a path given twice counts once.
            QMap<QString, int> map;
            for (const QString& path : paths)
                map.insert(path, kDownloads);
            detection->onRadarFileAdd(map);
        }

        NarvBoxFileDetection* detection = NarvBoxFileDetection::instance();
        QTemporaryDir dir;
        RadarFileListViewModel model;
    };

private slots:
    void aBatchKeepsGoingPastExcludedAndKnownFiles()
    {
        Downloads d;
        const QString known = d.file("b.docx");
        d.add({known});
        // Set up after the first add, so it counts the signals of the batch alone.
        QSignalSpy sorted(NarvBoxRadarRouter::instance(), &NarvBoxRadarRouter::sigSortRadarFileListView);
        // The excluded a.tmp and the already known b.docx stand in the middle: a loop that stopped
        // at either would lose c.xlsx and d.png.
        const QStringList batch{d.file("a.pdf"), d.file("a.tmp"), known, d.file("c.xlsx"), d.file("d.png")};
        d.add(batch);

        const QStringList expected{batch[0], known, batch[3], batch[4]};
        QCOMPARE(modelPaths(d.model), expected);
        QCOMPARE(treePaths(kDownloads), expected);
        // One sort for the whole batch, not one for each of its three new files.
        QCOMPARE(sorted.count(), 1);
        const QModelIndex row = d.model.index(0);
        QCOMPARE(row.data(RadarFileRole::ExtraText).toString(), "3");
        QCOMPARE(row.data(RadarFileRole::SizeText).toString().isEmpty(), false);
    }

    void aFolderDeletionTakesOnlyWhatLiesBelowIt()
    {
        Downloads d;
        const QString folder = d.dir.path() + "/a";
        const QStringList below{d.file("a/x.pdf"), d.file("a/deep/y.pdf")};
        // Both paths begin with the letters of the folder "a", yet neither lies in it. A bare
        // prefix comparison would take them along.
        const QStringList beside{d.file("ab/x.pdf"), d.file("a.txt")};
        d.add(below + beside);

        // An empty path is a prefix of every path, so it has to delete nothing.
        d.detection->delNodePath(kDownloads, "");
        QCOMPARE(d.model.rowCount(), 4);
        d.detection->delNodePath(kDownloads, folder);
        QStringList rest = beside;
        rest.sort();
        QCOMPARE(modelPaths(d.model), rest);
        QCOMPARE(treePaths(kDownloads), rest);
    }

    void deletionsAreReadWholeAndGatheredBriefly()
    {
        Downloads d;
        const QString piped = d.file("report|2|draft.pdf");
        const QString other = d.file("other.pdf");
        const QString kept = d.file("kept.pdf");
        d.add({piped, other, kept});
        QSignalSpy emptied(NarvBoxRadarRouter::instance(), &NarvBoxRadarRouter::sigShowRadarFileEmptyGuide);

        // An entry reads source, kind, path, and 2 is the kind for a deletion. "3|2" has no path
        // and "3|3|" is another kind, so both are passed over. The path is all that follows the
        // second bar, which keeps "report|2|draft.pdf" in one piece.
        d.detection->onRadarFileDelete({"3|2", "3|3|" + kept, "3|2|" + piped, "3|2|" + other});
        QCOMPARE(d.model.rowCount(), 3); // not yet
        QTRY_COMPARE(modelPaths(d.model), QStringList{kept});
        QCOMPARE(treePaths(kDownloads), QStringList{kept});
        // One file is still listed, so the empty guide is not asked for until that one goes too.
        QCOMPARE(emptied.count(), 0);

        d.detection->onRadarFileDelete({"3|2|" + kept});
        QTRY_COMPARE(emptied.count(), 1);
        QCOMPARE(emptied.at(0).at(0).toInt(), kDownloads);
    }

    void aFileDeletedAndMadeAgainStays()
    {
        Downloads d;
        const QString path = d.file("again.docx");
        d.add({path});
        d.detection->onRadarFileDelete({"3|2|" + path});
        // The file is back before the gathered deletion has been applied, and adding it has to
        // cancel what is pending.
        d.add({path});
        // Gives a deletion that is still pending time to act. Checked at once, the test would pass
        // even if the row vanished a moment later.
        QTest::qWait(100);
        QCOMPARE(modelPaths(d.model), QStringList{path});
        QCOMPARE(treePaths(kDownloads), QStringList{path});
    }

    void aRenameLeavesOneRowOfTheNewPath()
    {
        Downloads d;
        const QString first = d.file("first.pdf");
        const QString second = d.file("second.pdf");
        d.add({first, second});

        const QString renamed = d.file("first final.pdf");
        // An entry reads new path, old path, source. The last one lacks a path and has to be
        // ignored without harm to the others.
        d.detection->onRadarFileModify({
            base64(renamed) + '|' + base64(first) + "|3",
            base64(second) + '|' + base64(second) + "|3", // saved in place
            base64(renamed) + '|' + base64(first) + "|7", // a source without a list
            base64(second) + "|3",
        });
        QStringList expected{renamed, second};
        expected.sort();
        QCOMPARE(modelPaths(d.model), expected);
        QCOMPARE(treePaths(kDownloads), expected);

        // Moved over a listed file: still one row of it.
        d.detection->onRadarFileModify({base64(second) + '|' + base64(renamed) + "|3"});
        QCOMPARE(modelPaths(d.model), QStringList{second});
        QCOMPARE(treePaths(kDownloads), QStringList{second});
    }

    void aScanReplacesKnownFilesOfItsPaths()
    {
        Downloads d;
        NarvBoxFileDetection::FileList untouched{{"x", "pdf", 1, "/x.pdf", {}, {}}};
        // A source without nodes gives false and leaves the caller's list as it was.
        QVERIFY(!d.detection->findNode(99, untouched));
        QCOMPARE(untouched.size(), 1);

        const DetectionFileInfo a{"a.pdf", "pdf", 1, "/s/a.pdf", {}, {}};
        const DetectionFileInfo b{"b.pdf", "pdf", 1, "/s/b.pdf", {}, {}};
        // A first scan, with its paths gathered elsewhere, becomes the source's files as it is.
        const quint64 changes = d.detection->changeCount();
        QVERIFY(d.detection->addNodes(kDownloads, {a, b}, {a.filePath, b.filePath}));
        QVERIFY(d.detection->changeCount() > changes);
        // False, because the path is known already.
        QVERIFY(!d.detection->addNode(kDownloads, a));
        DetectionFileInfo newerA = a;
        newerA.fileSize = 5;
        // The node of the same path is replaced, not doubled, and the return value is false
        // although the size changes from 1 to 5.
        QVERIFY(!d.detection->addNodes(kDownloads, {newerA}, {newerA.filePath}));
        NarvBoxFileDetection::FileList files;
        QVERIFY(d.detection->findNode(kDownloads, files));
        QCOMPARE(files.size(), 2);
        // The replaced file moves behind the untouched one: b comes first, then a with its new
        // size.
        QCOMPARE(files.at(0).filePath, b.filePath);
        QCOMPARE(files.at(1).fileSize, 5);
        // b was not among the paths of the second scan, so it stays known.
        QVERIFY(!d.detection->addNode(kDownloads, b));
    }
};

NARVBOX_TEST(FileDetectionTest)
#include "file_detection_test.moc"
