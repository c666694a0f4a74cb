#include "programs/service/store/document_reader.h"
#include "support/base/documents.h"
#include "support/base/files.h"
#include "support/base/profile.h"
#include "support/base/runner.h"

#include <QElapsedTimer>

#include <csignal>

#if defined(__SANITIZE_ADDRESS__)
#define SANITIZED_ADDRESSES 1
#endif

namespace {

/// The most that the reading of a document of at most 1 MiB may cost.
constexpr qint64 kMostMemoryKiB = 64 * 1024;
constexpr qint64 kMostMs = 1000;

} // namespace

/// The content index's reading of documents that the person received from anywhere, made to hurt their reader.
class HostileDocumentsTest : public QObject
{
    Q_OBJECT

private slots:
    void noDocumentCostsItsReaderMoreThanItsBounds()
    {
        for (const test::HostileDocument& document : test::hostileDocuments()) {
            const QString path = test::writeFile("documents/" + document.name, document.bytes);
            // A process of its own for each document, so that its peak is that document's.
            service::DocumentReader reader;
            QElapsedTimer time;
            time.start();
            const auto text = reader.read(path, document.name);
            const qint64 ms = time.elapsed();
            QVERIFY2(text, qPrintable(document.name));
            QVERIFY2(ms <= kMostMs * test::slowdown(),
                     qPrintable(QStringLiteral("%1: %2 ms").arg(document.name).arg(ms)));
#ifndef SANITIZED_ADDRESSES
            // Under the sanitizer, its shadow and the memory that it holds back would be what is measured.
            const qint64 peak = test::peakMemoryKiB(reader.processId());
            QVERIFY2(peak > 0 && peak <= kMostMemoryKiB,
                     qPrintable(QStringLiteral("%1: %2 KiB").arg(document.name).arg(peak)));
#endif
            QCOMPARE(text->startsWith("ledger"), !document.word.isEmpty());
        }
    }

    void aReaderThatCrashesOrHangsCostsOneDocument()
    {
        const QString path = test::writeFile("documents/minutes.docx", test::docx("ledger"));
        // In place of the reading process, one that dies at once, and one that never answers.
        service::DocumentReader crashing("/bin/sh", {"-c", "kill -SEGV $$"});
        QCOMPARE(crashing.read(path, "minutes.docx"), std::nullopt);
        QCOMPARE(crashing.read(path, "minutes.docx"), std::nullopt);
        QCOMPARE(crashing.processId(), 0);

        service::DocumentReader hanging("/bin/sleep", {"600"});
        QCOMPARE(hanging.read(path, "minutes.docx"), std::nullopt);
        QCOMPARE(hanging.processId(), 0);
        QVERIFY(test::processes("sleep 600").isEmpty());

        qint64 process = 0;
        {
            service::DocumentReader reader;
            QCOMPARE(reader.read(path, "minutes.docx"), QByteArray("ledger"));
            QCOMPARE(reader.read(path, "minutes.docx"), QByteArray("ledger"));
            process = reader.processId();
            QVERIFY(process > 0);
        }
        // The reading process ends with the reader, and is collected.
        QVERIFY(::kill(pid_t(process), 0) != 0);
    }
};

NARVBOX_TEST(HostileDocumentsTest)
#include "hostile_documents_test.moc"
