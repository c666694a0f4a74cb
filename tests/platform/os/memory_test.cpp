#include "platform/os/memory.h"
#include "support/base/runner.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

constexpr int kPages = 4;

/// A file mapped into the process as the loader maps a library's parts, privately.
class Mapping
{
public:
    Mapping(const QString& path, int protection)
    {
        const int descriptor = ::open(QFile::encodeName(path), O_RDONLY | O_CLOEXEC);
        m_size = size_t(kPages) * size_t(::sysconf(_SC_PAGESIZE));
        m_data = static_cast<char*>(::mmap(nullptr, m_size, protection, MAP_PRIVATE, descriptor, 0));
        ::close(descriptor);
    }
    ~Mapping() { ::munmap(m_data, m_size); }
    Q_DISABLE_COPY_MOVE(Mapping)

    bool isValid() const { return m_data != MAP_FAILED; }
    char* data() const { return m_data; }
    size_t size() const { return m_size; }

    /// Reads every page, as running code does.
    void touch() const
    {
        for (size_t offset = 0; offset < m_size; offset += size_t(::sysconf(_SC_PAGESIZE)))
            static_cast<void>(*static_cast<volatile const char*>(m_data + offset));
    }

    /// What the system has of it in this process's map, in kB.
    qint64 residentKiB() const
    {
        QFile smaps("/proc/self/smaps");
        if (!smaps.open(QIODevice::ReadOnly))
            return -1;
        const QByteArray start = QByteArray::number(quintptr(m_data), 16) + '-';
        bool inside = false;
        for (const QByteArray& line : smaps.readAll().split('\n')) {
            if (!line.isEmpty() && !line.left(line.indexOf(' ')).endsWith(':'))
                inside = line.startsWith(start);
            else if (inside && line.startsWith("Rss:"))
                return line.mid(4).trimmed().split(' ').value(0).toLongLong();
        }
        return -1;
    }

private:
    size_t m_size = 0;
    char* m_data = nullptr;
};

} // namespace

/// What a process that waits unseen gives back of what it has mapped.
class MemoryTest : public QObject
{
    Q_OBJECT

private slots:
    void librariesLetGoOfWhatTheFileHoldsAndKeepWhatTheProcessWrote()
    {
        QTemporaryDir folder;
        const QString library = folder.filePath("libprobe.so.1");
        const QString data = folder.filePath("probe.dat");
        for (const QString& path : {library, data}) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(kPages * int(::sysconf(_SC_PAGESIZE)), 'a'));
        }

        // The code and constants of a library; its data that the loader relocated and then made read-only, as the
        // engine's tables are; and a file that is no library, such as a font.
        const Mapping code(library, PROT_READ);
        const Mapping relocated(library, PROT_READ | PROT_WRITE);
        const Mapping font(data, PROT_READ);
        QVERIFY(code.isValid() && relocated.isValid() && font.isValid());
        std::fill(relocated.data(), relocated.data() + relocated.size(), 'b');
        QCOMPARE(::mprotect(relocated.data(), relocated.size(), PROT_READ), 0);
        code.touch();
        font.touch();
        QVERIFY(code.residentKiB() > 0 && font.residentKiB() > 0);

        QVERIFY(os::releaseMappedLibraries() > 0);
        QCOMPARE(code.residentKiB(), 0);
        QVERIFY(font.residentKiB() > 0);
        QVERIFY(relocated.residentKiB() > 0);
        // Each reads as before: the code from its file again, the relocated data as it was written.
        QCOMPARE(QByteArray(code.data(), int(code.size())), QByteArray(int(code.size()), 'a'));
        QCOMPARE(QByteArray(relocated.data(), int(relocated.size())), QByteArray(int(relocated.size()), 'b'));
        // And the process's own libraries run on.
        QCOMPARE(QString::number(42).toUtf8(), QByteArray("42"));
    }
};

NARVBOX_TEST(MemoryTest)
#include "memory_test.moc"
