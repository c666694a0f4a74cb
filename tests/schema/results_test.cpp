/*
 * Checks that any result can stand in for a failure: a bare status must decode as another result
 * type, which works only if results share their first two fields and require none. One test tries
 * it on bytes, the other searches the definition's text.
 */
#include "schema/encoding.h"
#include "schema/results_types.h"
#include "support/base/runner.h"

#include <QFile>
#include <QRegularExpression>

class ResultsTest : public QObject
{
    Q_OBJECT

private slots:
    void aBareStatusReadsAsAnotherResult()
    {
        StatusResult failure;
        failure.state = ResultState::NotFound;
        failure.message = "gone";
        QCOMPARE(test::encode(failure), QByteArray::fromHex("08 0001 00000004  0b 0002 00000004 676f6e65  00"));

        // This result nests a record that has required fields.
        const auto result = test::decode<RenameResult>(test::encode(failure));
        QCOMPARE(result.state, failure.state);
        QCOMPARE(result.message, failure.message);
    }

    // Read from the definition, so that it also holds for results that are added later.
    void everyResultBeginsWithTheStatusAndRequiresNothing()
    {
        QFile file(":/results.thrift");
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The body ends at the first closing brace, so a field whose default contains braces would
        // cut it short.
        auto results = QRegularExpression(R"(struct (\w+Result) \{([^}]*)\})").globalMatch(file.readAll());
        // Without a match the loop would check nothing and pass.
        QVERIFY(results.hasNext());
        while (results.hasNext()) {
            const auto result = results.next();
            const QString fields = result.captured(2).simplified();
            QVERIFY2(fields.startsWith("1: i32 state, 2: string message,") && !fields.contains(": required "),
                     qPrintable(result.captured(1)));
        }
    }
};

NARVBOX_TEST(ResultsTest)
#include "results_test.moc"
