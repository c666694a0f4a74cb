/*
 * Checks that the binding carries calls, flags, results and signals between the program and a
 * small library made for the tests. initTestCase() points the configuration at that library before
 * any binding is made. The library notes the calls that reach it in a list, which libraryCalls()
 * obtains through an exported function. There is one list for the whole process, so init() empties
 * it before each test.
 */
#include "core/cloud_svr.h"
#include "features/home/recent/narvbox_recent_file.h"
#include "platform/runtime/product.h"
#include "support/base/files.h"
#include "support/base/runner.h"
#include "support/core/test_core.h"
#include "support/scripted/scripted_service.h"

#include <QLibrary>
#include <QSignalSpy>

namespace {

/// What reached the small recent-record library of the tests.
QStringList& libraryCalls()
{
    // Resolved once; resolve() leaves the library loaded, so the pointer stays valid. It is the
    // library's own list and not a copy, so clearing it clears what the library appends to.
    static QStringList* calls = [] {
        const QString path = test::testProgram("plugins/krecentrecord/libkrecentrecord.so");
        return reinterpret_cast<QStringList* (*)()>(QLibrary::resolve(path, "RecentRecordCallLog"))();
    }();
    return *calls;
}

QVariantMap record(const QString& path, const QString& cloudFileId = {})
{
    QVariantMap values{{"filePath", path}, {"name", QFileInfo(path).fileName()}};
    // A null id leaves the key out, while "" stores an empty one. The table of cloud files needs
    // both cases, so isEmpty() would not do.
    if (!cloudFileId.isNull())
        values.insert("cloudFileId", cloudFileId);
    return values;
}

} // namespace

class RecentBindingTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Must come before the first binding, whose constructor already starts the library.
        qzr::configs::overrideValue("Plugins/krecentrecord", test::testProgram("plugins/krecentrecord"));
        QVERIFY(m_core.waitUntilConnected());
        QVERIFY(test::waitFor([&] { return m_core.cloudSvr()->isLogined(); }));
    }

    void init() { libraryCalls().clear(); }

    void theLibraryStartsAndStopsWithTheBinding()
    {
        // The binding is made and destroyed in one statement, so the list holds just what its
        // constructor and destructor call.
        std::make_unique<NarvBoxRecentFile>().reset();
        QCOMPARE(libraryCalls(), QStringList({"InitRecentFile(0)", "UninitRecentFile()"}));
    }

    void callsReachTheLibraryWithTheirFlagsAndResults()
    {
        NarvBoxRecentFile binding;
        const QString path = test::homePath("Documents/plan.txt");
        binding.addRecentRecord(record(path));
        QVERIFY(binding.containsRecord(path));
        QCOMPARE(binding.recentRecords(RecordType::Files, 10, true), RecordInfoList({RecordInfo{record(path)}}));

        binding.setRecordFixed(path, true);
        QVERIFY(binding.recordFixedStatus(path));
        binding.updateRecentRoamingFiles(true, "roaming", false);
        binding.loadRecentRecords(RecordType::Roaming);
        QVERIFY(binding.isRecordLoaded(RecordType::Roaming));
        binding.checkLocalRecordExist(RecordType::Folders);
        binding.clearInvalidRecords(RecordType::Files);
        binding.removeRecentRecord(path);
        QVERIFY(!binding.containsRecord(path));

        // mid(1) drops the constructor's InitRecentFile. The expected texts show what the binding
        // does on the way: the types arrive as 0 for files, 1 for folders and 2 for roaming, the
        // roaming name moves before its flag, and fixing and removing gain flags that the caller
        // did not give. The yes-or-no questions asked above leave no line.
        QCOMPARE(libraryCalls().mid(1), QStringList({
                                            "AddRecentRecord(" + path + ")",
                                            "RecentRecords(0,10,true)",
                                            "SetRecordFixed(" + path + ",true,true)",
                                            "UpdateRecentRoamingFiles(roaming,true,false)",
                                            "LoadRecentRecords(2)",
                                            "CheckLocalRecordExist(1)",
                                            "ClearInvalidRecords(0)",
                                            "RemoveRecentRecord(" + path + ",true,false)",
                                        }));
    }

    void theLibrarysSignalsComeFromTheBinding()
    {
        NarvBoxRecentFile binding;
        QSignalSpy added(&binding, &KRecentFileProxy::sigRecentRecordsAdded);
        QSignalSpy changed(&binding, &KRecentFileProxy::sigRecentRecordsInfoChanged);
        QSignalSpy removed(&binding, &KRecentFileProxy::sigRecentRecordsRemoved);
        QSignalSpy initialised(&binding, &KRecentFileProxy::sigInitFinished);
        const QVariantMap first = record(test::homePath("a.txt"));
        // The path stays the same, as it identifies the record; only the name differs.
        QVariantMap renamed = first;
        renamed.insert("name", "b.txt");

        binding.addRecentRecord(first);
        QVERIFY(binding.updateRecentRecord(renamed));
        binding.removeRecentRecord(test::homePath("a.txt"));
        binding.loadRecentRecords(RecordType::Files);

        // If no signal came, value(0) yields an empty list and the comparison fails, where an
        // index would be out of range.
        QCOMPARE(added.value(0).value(0).value<RecordInfoList>(), RecordInfoList({RecordInfo{first}}));
        QCOMPARE(changed.value(0).value(0).value<RecordInfoList>(), RecordInfoList({RecordInfo{renamed}}));
        // The removal reports the record as last updated, with the name b.txt, though only its
        // path was passed.
        QCOMPARE(removed.value(0).value(0).value<RecordInfoList>(), RecordInfoList({RecordInfo{renamed}}));
        // The spies were attached after the constructor ran, so this one signal belongs to the
        // calls above.
        QCOMPARE(initialised.size(), 1);
    }

    void cloudFilesAreAddedNeverAndUpdatedOnlyWithTheirCloudId_data()
    {
        QTest::addColumn<QVariantMap>("record");
        QTest::addColumn<bool>("added");
        QTest::addColumn<bool>("updated");
        // What makes the file a cloud file here is its place under the Cloud folder; both files
        // have the same name.
        const QString cloud = test::homePath("Cloud/notes/plan.txt");
        const QString local = test::homePath("Documents/plan.txt");
        QTest::newRow("local") << record(local) << true << true;
        QTest::newRow("local with a cloud id") << record(local, "77") << true << true;
        // Without a path the record counts as local, and its line in the list is
        // "AddRecentRecord()".
        QTest::newRow("without a path") << QVariantMap{{"name", "plan.txt"}} << true << true;
        QTest::newRow("cloud") << record(cloud) << false << false;
        // An empty id is treated like no id at all.
        QTest::newRow("cloud, empty cloud id") << record(cloud, "") << false << false;
        QTest::newRow("cloud with its cloud id") << record(cloud, "77") << false << true;
    }

    void cloudFilesAreAddedNeverAndUpdatedOnlyWithTheirCloudId()
    {
        QFETCH(QVariantMap, record);
        QFETCH(bool, added);
        QFETCH(bool, updated);
        NarvBoxRecentFile binding;
        const QString key = record.value("filePath").toString();

        binding.addRecentRecord(record);
        QCOMPARE(libraryCalls().contains("AddRecentRecord(" + key + ")"), added);
        // The library answers whether it knew the record, so one that was never added is false there too.
        QCOMPARE(binding.updateRecentRecord(record), added && updated);
        // For the cloud file with the id 77 the update reaches the library although the answer
        // above was false. Only the list tells an update held back by the binding from one whose
        // record was unknown.
        QCOMPARE(libraryCalls().contains("UpdateRecentRecord(" + key + ")"), updated);
        // Several rows use the same path, so a record left behind would be known to the next row.
        binding.removeRecentRecord(key);
    }

private:
    test::ScriptedService m_service;
    test::TestCore m_core;
};

NARVBOX_TEST(RecentBindingTest)
#include "recent_binding_test.moc"
