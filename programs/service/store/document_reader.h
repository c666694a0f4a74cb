#pragma once

#include <QByteArray>
#include <QStringList>

#include <memory>
#include <optional>

namespace os {
class ChildProgram;
}

namespace service {

/// Reads the text of documents, as documentText() gives it, in a process of its own: a document whose reading crashed,
/// hung or grew out of bounds would cost that process alone. Such a document is unreadable, and a new process reads
/// the next one. Plain text, which takes no parser, is read here. For one thread: the process is killed when the
/// thread that started it ends, so that it never outlives what waits for it.
class DocumentReader
{
public:
    /// The reading process is the service's program with the switch that serve() answers; tests may name another.
    DocumentReader();
    DocumentReader(QString program, QStringList arguments);
    ~DocumentReader();
    Q_DISABLE_COPY_MOVE(DocumentReader)

    /// Nothing when the document could not be read. Throws Failure when no reading process can be started.
    std::optional<QByteArray> read(const QString& path, const QString& name);
    /// Of the process that read the last document; 0 when none is running.
    qint64 processId() const;

    /// The switch of the service's program that makes it a reading process.
    static constexpr char kSwitch[] = "--read-documents";
    /// The reading process: reads the documents named on the standard input, and writes their texts to the
    /// standard output, until the input ends. Returns the exit code.
    static int serve();

private:
    const QString m_program;
    const QStringList m_arguments;
    std::unique_ptr<os::ChildProgram> m_child;
};

} // namespace service
