#include "programs/service/store/document_reader.h"

#include "platform/os/paths.h"
#include "platform/os/programs.h"
#include "programs/service/failure.h"
#include "programs/service/store/document_text.h"

#include <QCoreApplication>
#include <QFile>

#include <sys/resource.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define NARVBOX_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define NARVBOX_ADDRESS_SANITIZER 1
#endif
#endif

namespace service {
namespace {

using namespace std::chrono_literals;

/// A document is read in well under a second; one that takes this long has made the reading process hang.
constexpr auto kPatience = 5s;
/// What a reading process may take of memory, far above what a document costs it: that it runs out shows a fault.
constexpr rlim_t kMostMemory = 512 * 1024 * 1024;
/// A path, a name, or a text: the text of a document is cut at 8 MiB.
constexpr quint32 kMostFieldBytes = 16 * 1024 * 1024;

// A request is the path and the name, an answer the text, each as its length in four bytes and then its bytes.
QByteArray field(const QByteArray& bytes)
{
    const auto size = quint32(bytes.size());
    return QByteArray(reinterpret_cast<const char*>(&size), sizeof size) + bytes;
}

bool readAll(int descriptor, char* into, qint64 size)
{
    for (qint64 done = 0; done < size;) {
        const ssize_t got = ::read(descriptor, into + done, size_t(size - done));
        if (got == 0 || (got < 0 && errno != EINTR))
            return false;
        done += std::max<ssize_t>(got, 0);
    }
    return true;
}

bool writeAll(int descriptor, const QByteArray& bytes)
{
    for (qint64 done = 0; done < bytes.size();) {
        const ssize_t written = ::write(descriptor, bytes.constData() + done, size_t(bytes.size() - done));
        if (written < 0 && errno != EINTR)
            return false;
        done += std::max<ssize_t>(written, 0);
    }
    return true;
}

std::optional<QByteArray> readField(int descriptor)
{
    quint32 size = 0;
    if (!readAll(descriptor, reinterpret_cast<char*>(&size), sizeof size) || size > kMostFieldBytes)
        return std::nullopt;
    QByteArray bytes(int(size), Qt::Uninitialized);
    return readAll(descriptor, bytes.data(), size) ? std::optional(bytes) : std::nullopt;
}

/// A fault in reading ends the process with no more than the memory above, and leaves no core file behind.
void limitResources()
{
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
#ifndef NARVBOX_ADDRESS_SANITIZER
    // The sanitizer's own reservations would count.
    const rlimit memory{kMostMemory, kMostMemory};
    ::setrlimit(RLIMIT_DATA, &memory);
#endif
}

} // namespace

DocumentReader::DocumentReader()
    : DocumentReader(os::paths::program("narvbox-service"), {kSwitch})
{
}

DocumentReader::DocumentReader(QString program, QStringList arguments)
    : m_program(std::move(program))
    , m_arguments(std::move(arguments))
{
}

DocumentReader::~DocumentReader() = default;

qint64 DocumentReader::processId() const
{
    return m_child ? m_child->processId() : 0;
}

std::optional<QByteArray> DocumentReader::read(const QString& path, const QString& name)
{
    if (isPlainText(name))
        return documentText(path, name);
    if (!m_child)
        m_child = os::ChildProgram::start(m_program, m_arguments);
    if (!m_child)
        throw Failure{ErrorCode::Failed, QCoreApplication::translate("service::DocumentReader",
                                                                     "Documents cannot be read: %1 does not start.")
                                             .arg(m_program)};
    const QDeadlineTimer deadline(kPatience);
    quint32 size = 0;
    if (m_child->write(field(QFile::encodeName(path)) + field(name.toUtf8()), deadline)
        && m_child->read(reinterpret_cast<char*>(&size), sizeof size, deadline) && size <= kMostFieldBytes) {
        QByteArray text(int(size), Qt::Uninitialized);
        if (m_child->read(text.data(), size, deadline))
            return text;
    }
    // Whatever became of the process, it goes, with what it held.
    m_child.reset();
    return std::nullopt;
}

int DocumentReader::serve()
{
    os::endWithParent();
    limitResources();
    for (;;) {
        const auto path = readField(STDIN_FILENO);
        const auto name = path ? readField(STDIN_FILENO) : std::nullopt;
        if (!name)
            return EXIT_SUCCESS;
        if (!writeAll(STDOUT_FILENO, field(documentText(QFile::decodeName(*path), QString::fromUtf8(*name)))))
            return EXIT_FAILURE;
    }
}

} // namespace service
