/*
 * Checks which request texts OperationDataParser accepts and which keys it reads for each
 * operation. The table and the last case go in through parse with encoded text, while the middle
 * case calls fromJson directly and looks at single fields of the record. A parser keeps its record
 * between calls, which the last case relies on.
 */
#include "features/transfer/selector/operation_data.h"
#include "support/base/runner.h"
#include "tests/features/transfer/selector/support.h"

class RequestsTest : public QObject
{
    Q_OBJECT

private slots:
    void whatIsUsable_data()
    {
        QTest::addColumn<QJsonObject>("request");
        QTest::addColumn<bool>("usable");
        const QJsonObject file{{"fileId", "5"}, {"groupId", "1"}};
        // Takes the request by value, so file itself never gains an operation and can serve as the
        // row without a code.
        const auto with = [](QJsonObject request, int operation) {
            request.insert("operation", operation);
            return request;
        };
        QTest::newRow("a move with its file") << with(file, 1) << true;
        QTest::newRow("a move without") << with({}, 1) << false;
        QTest::newRow("a move without its group") << with({{"fileId", "5"}}, 1) << false;
        QTest::newRow("sync to needs no file") << with({}, 8) << true;
        QTest::newRow("choosing a file needs none") << with({}, 9) << true;
        QTest::newRow("an upload always has its path") << with({}, 4) << true;
        QTest::newRow("send to always has a list") << with({}, 7) << true;
        QTest::newRow("uploading files needs some") << with({{"files", QJsonArray()}}, 3) << false;
        QTest::newRow("uploading files") << with({{"files", QJsonArray{"/a"}}}, 3) << true;
        // The file's keys are complete here, so only the code can make the request unusable.
        QTest::newRow("an unknown code reads no files") << with(file, 11) << false;
        QTest::newRow("a negative code") << with(file, -2) << false;
        QTest::newRow("no code") << file << false;
    }

    void whatIsUsable()
    {
        QFETCH(QJsonObject, request);
        QFETCH(bool, usable);
        OperationDataParser parser;
        QCOMPARE(parser.parse(requestText(request)), usable);
        // The parser is new for each row, so a refused text leaves the invalid record it began
        // with.
        QCOMPARE(parser.record().isValid(), usable);
    }

    void readsEachOperationsOwnKeys()
    {
        const OperationDataInfo sendTo = OperationDataParser::fromJson(
            {{"operation", 7}, {"fileId", "1;2"}, {"groupId", "3;4"}, {"files", "/a;;/c"}, {"callFrom", "im"}});
        // The text is split at each semicolon and empty parts are kept: "/a;;/c" gives three
        // entries, not two.
        QCOMPARE(sendTo.files, QStringList({"/a", "", "/c"}));
        QCOMPARE(sendTo.callFrom, "im");

        // For operation 6 the flag sits in a JSON text nested within the request, and that text is
        // also kept unchanged.
        const QString handleSource = R"({"isShouldShowPrivateFolderEntry": true})";
        const OperationDataInfo move = OperationDataParser::fromJson(
            {{"operation", 6}, {"handleSource", handleSource}, {"fileName", "a.txt"}, {"filePath", "/x"}});
        QVERIFY(move.showPrivateFolderEntry);
        QCOMPARE(move.handleSource, handleSource);
        // The request has a filePath, but this operation does not read it.
        QCOMPARE(move.files, QStringList());
        QCOMPARE(move.serviceOperation(), int(OperationDataInfo::MoveTo));

        const OperationDataInfo upload = OperationDataParser::fromJson(
            {{"operation", 5}, {"saveToItemType", 10}, {"bShouldShowPrivateFolderEntry", true}, {"fileName", "a"}});
        // Without a filePath the list holds one empty entry instead of none, which is why an
        // upload counts as usable.
        QCOMPARE(upload.files, QStringList(""));
        QCOMPARE(upload.saveToItemType, 10);
        QVERIFY(upload.showPrivateFolderEntry);
        QCOMPARE(upload.fileName, "");
    }

    void anUnusableTextKeepsTheLastRequest()
    {
        OperationDataParser parser;
        QVERIFY(parser.parse(requestText({{"operation", 8}, {"custom", "first"}})));
        // In turn: no text, a text that is not Base64, an object without a code, and a known code
        // without its file.
        for (const QString& text : {QString(), QString("%%%"), requestText({}), requestText({{"operation", 0}})})
            QVERIFY(!parser.parse(text));
        QCOMPARE(parser.record().custom, "first");
    }
};

NARVBOX_TEST(RequestsTest)
#include "requests_test.moc"
