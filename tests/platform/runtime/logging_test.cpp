/*
 * Writes to the log and to the usage reporter, then reads their files back to check masking, line
 * structure, filtering of Qt's messages and the size limit. Both flush() calls return the path of
 * the file, and most tests call one right before reading so that pending entries are in it.
 */
#include "platform/runtime/logger.h"
#include "platform/runtime/usage_reporter.h"
#include "support/base/files.h"
#include "support/base/runner.h"

#include <QLoggingCategory>

class LoggingTest : public QObject
{
    Q_OBJECT

private slots:
    void secretsReachNeitherFile()
    {
        KxLoggerLite::hideSecret("hush1");
        // The secrets come in different shapes: a word registered beforehand, a plain assignment,
        // a quoted JSON value and a URL parameter; the event adds one under a telling key. The
        // kept=1 right behind the token shows that masking stops at the ampersand.
        const QString text = R"(a hush1 narv_sid=hush2; {"sessionId": "hush3"} x://cert_token=hush4&kept=1)";
        KxLoggerLite::writeInfo("test", text);
        KDcInfoC::instance()->postGeneralEvent("clicked", {{"detail", text}, {"session_id", "hush5"}});
        for (const QString& path : {KxLoggerLite::flush(), KDcInfoC::flush()}) {
            const QByteArray written = test::readFile(path);
            QVERIFY2(written.contains("kept=1") && !written.contains("hush"), written);
        }
    }

    void anEntryIsOneLineAndArrivesUnasked()
    {
        const QString path = KxLoggerLite::flush();
        KxLoggerLite::writeInfo("test", "first %1\nforged");
        // Nothing flushes after the write, so the entry must reach the file unasked. Its %1 stays
        // as it is, and its line break becomes a backslash and an n, so "forged" cannot pass for
        // an entry of its own.
        QVERIFY(test::waitFor([&] { return test::readFile(path).endsWith("[test] first %1\\nforged\n"); }));
    }

    void qtsOwnMessagesReachTheLogAsItsRulesSay()
    {
        KxLoggerLite::takeQtMessages();
        KxLoggerLite::hideSecret("hush6");
        // Qt turns debug output off by default for categories whose names start with "qt.", which
        // is why the first debug message below must stay out.
        const QLoggingCategory category("qt.test.relay");
        qCWarning(category) << "warned hush6";
        qCDebug(category) << "silent by default";
        // The same rules as QT_LOGGING_RULES.
        QLoggingCategory::setFilterRules("qt.test.relay.debug=true");
        qCDebug(category) << "asked for";
        // Filter rules hold for the whole process, so they are cleared again for the tests that
        // follow.
        QLoggingCategory::setFilterRules({});
        KxLoggerLite::writeToConsole("console only");

        const QByteArray written = test::readFile(KxLoggerLite::flush());
        QVERIFY2(written.contains("warning [qt.test.relay] warned ***") && !written.contains("hush6"), written);
        QVERIFY(written.contains("debug [qt.test.relay] asked for"));
        QVERIFY(!written.contains("silent by default") && !written.contains("console only"));
    }

    void theLogIsBounded()
    {
        // 4000 entries of over 1000 characters come to about 4 MB, twice the limit, so old entries
        // have to go while the newest stays. The limit covers the current file and its ".1"
        // predecessor together.
        for (int i = 0; i < 4000; ++i)
            KxLoggerLite::writeInfo("test", QString(1000, 'x') + QString::number(i));
        const QString path = KxLoggerLite::flush();
        QVERIFY(QFileInfo(path).size() + QFileInfo(path + ".1").size() <= 2 * 1024 * 1024);
        QVERIFY(test::readFile(path).endsWith("x3999\n"));
    }
};

NARVBOX_TEST(LoggingTest)
#include "logging_test.moc"
