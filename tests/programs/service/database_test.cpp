#include "programs/service/store/checkpointer.h"
#include "programs/service/store/database.h"
#include "support/base/runner.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>

using namespace service;

namespace {

constexpr qint64 kPageSize = 4096;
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

class DatabaseTest : public QObject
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
        const quint32 restarts = restartsOf(path);
        int written = 0;
        QVERIFY(test::waitFor([&] {
            if (written < Checkpointer::kPages) {
                writePages(database, 50);
                written += 50;
            }
            return restartsOf(path) != restarts;
        }));
    }
};

NARVBOX_TEST(DatabaseTest)
#include "database_test.moc"
