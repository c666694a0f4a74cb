/*
 * Checks that the binding behaves like an empty store when no library is found: changes are
 * dropped without failing, and questions get false or an empty list.
 */
#include "features/home/recent/narvbox_recent_file.h"
#include "features/home/recent/recent_record_library.h"
#include "support/base/runner.h"

#include <QSignalSpy>

/// No recent-record library is installed in the test's profile.
class RecentMissingLibraryTest : public QObject
{
    Q_OBJECT

private slots:
    void withoutTheLibraryThereAreNoRecordsAndNothingFails()
    {
        NarvBoxRecentFile binding;
        // Confirms the premise first: with a library that merely held no records, some of the
        // checks below would pass just the same.
        QVERIFY(RecentRecordLibrary::instance().fileName.isEmpty());
        binding.addRecentRecord({{"filePath", "/tmp/a.txt"}});
        binding.removeRecentRecord("/tmp/a.txt");
        binding.loadRecentRecords(RecordType::Files);
        binding.setRecordFixed("/tmp/a.txt", true);
        QVERIFY(binding.recentRecords(RecordType::Files, 10, false).isEmpty());
        QVERIFY(!binding.containsRecord("/tmp/a.txt"));
        QVERIFY(!binding.updateRecentRecord({{"filePath", "/tmp/a.txt"}, {"cloudFileId", "7"}}));
        QVERIFY(!binding.isRecordLoaded(RecordType::Files));
        QVERIFY(!binding.recordFixedStatus("/tmp/a.txt"));
    }
};

NARVBOX_TEST(RecentMissingLibraryTest)
#include "recent_missing_library_test.moc"
