#include "programs/service/store/checkpointer.h"
#include "programs/service/store/database.h"
#include "programs/service/store/storage.h"
#include "support/base/runner.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>

using namespace service;

namespace {

constexpr qint64 kPageSize = 4096;
/// The sizes of the log's header, and of the header of each page in it.
constexpr qint64 kLogHeader = 32;
constexpr qint64 kFrameHeader = 24;
/// A row fills about a page.
const QVariant kRow = QByteArray(4000, 'x');

/// Commits of a few pages each, as a sync's batches come, until the log has taken \a pages more.
void writePages(Database& database, int pages)
{
    constexpr int kRowsACommit = 50;
    for (int written = 0; written < pages; written += kRowsACommit) {
        database.transaction([&] {
            for (int row = 0; row < kRowsACommit; ++row)
                database.insert("INSERT INTO rows VALUES (?)", {kRow});
        });
    }
}

/// The count that the log's header keeps of its restarts, big-endian after the magic number, the format and the page
/// size.
quint32 restartsOf(const QString& path)
{
    QFile log(path + "-wal");
    if (!log.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray header = log.read(16);
    return header.size() < 16 ? 0 : qFromBigEndian<quint32>(header.constData() + 12);
}

} // namespace

class StoreTest : public QObject
{
    Q_OBJECT

private slots:
    // What a commit writes into the log goes back into the file while the writer goes on, and the log then starts
    // over rather than growing with all that was ever written.
    void theLogGoesBackIntoTheFileAndStartsOver()
    {
        const QTemporaryDir folder;
        const QString path = folder.filePath("store.db");
        Database database(path);
        database.run("CREATE TABLE rows (bytes BLOB)");
        const qint64 before = QFileInfo(path).size();

        // Past the point where the copy starts, and short of the writer's own.
        writePages(database, Checkpointer::kPages + 500);
        QVERIFY(test::waitFor([&] { return QFileInfo(path).size() - before > Checkpointer::kPages * kPageSize; }));

        // The log starts over once it is all in the file, with a commit after that: its header then counts one more.
        // The copy goes on beside the writer, and a busy disk may keep it behind the writer's last large commit:
        // small commits follow until one comes after the copy has caught up.
        const quint32 restarts = restartsOf(path);
        int written = 0;
        QElapsedTimer sinceCommit;
        sinceCommit.start();
        QVERIFY(test::waitFor([&] {
            if (written < Checkpointer::kPages) {
                writePages(database, 50);
                written += 50;
            } else if (sinceCommit.hasExpired(50)) {
                database.transaction([&] { database.insert("INSERT INTO rows VALUES (?)", {QByteArray("x")}); });
                sinceCommit.restart();
            }
            return restartsOf(path) != restarts;
        }));
        // The log never grew to the writer's own copy: the copy beside it made room.
        QVERIFY(QFileInfo(path + "-wal").size()
                < kLogHeader + Checkpointer::kBackstopPages * (kFrameHeader + kPageSize));
    }

    // The bytes in use are those of the stored files, after steps and transactions that were undone, and a
    // transaction counts those of its own new files: a file past the quota is refused in the middle of a batch.
    void theBytesInUseAreThoseOfTheStoredFiles()
    {
        const QTemporaryDir folder;
        Storage storage(folder.path());
        Database& database = storage.database;
        FileStore& files = storage.files;
        const Item root = files.personalRoot();
        const auto stored = [&] {
            return database.value("SELECT coalesce(sum(size), 0) FROM items WHERE removed = 0").toLongLong();
        };
        const auto store = [&](const QString& name, qint64 size) { files.createFile(root, name, {size, name}); };
        files.setQuota(1000);

        database.transaction([&] {
            store("a", 400);
            QVERIFY(database.attempt([&] {
                store("b", 300);
                throw Failure{ErrorCode::Failed, "undone"};
            }));
            store("c", 500);
            QCOMPARE(files.usedBytes(), 900);
            QVERIFY_EXCEPTION_THROWN(store("d", 200), Failure);
        });
        QCOMPARE(files.usedBytes(), 900);
        QCOMPARE(stored(), 900);

        QVERIFY_EXCEPTION_THROWN(database.transaction([&] {
            store("e", 50);
            throw Failure{ErrorCode::Failed, "undone"};
        }),
                                 Failure);
        store("f", 100);
        QCOMPARE(files.usedBytes(), 1000);
        QCOMPARE(stored(), 1000);
        QCOMPARE(database.value("SELECT bytes FROM usage").toLongLong(), 1000);
    }
};

NARVBOX_TEST(StoreTest)
#include "store_test.moc"
