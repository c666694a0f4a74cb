/*
 * Holds the streaming JSON writer to the text that Qt's own compact writer gives for the same
 * values. Most slots build a value both ways and compare the results; whole numbers beyond a
 * double's precision are compared with literal text instead.
 */
#include "platform/web/json_text_writer.h"
#include "support/base/runner.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// QJsonObject keeps its names sorted, whereas the writer is expected to keep the order of the
// calls. Tests that compare the two must therefore add members in sorted order.
QString qtText(const QJsonObject& object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

} // namespace

class JsonTextWriterTest : public QObject
{
    Q_OBJECT

private slots:
    void textsAreEscapedAsQtEscapesThem_data()
    {
        QTest::addColumn<QByteArray>("utf8");
        QTest::newRow("plain") << QByteArray("Report 2026.txt");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("quotes and backslashes") << QByteArray(R"(say "hi" \ C:\temp\)");
        QTest::newRow("short escapes") << QByteArray("a\bb\fc\nd\re\tf");
        // The length is given because the text contains a NUL, at which the constructor would
        // otherwise stop: four control characters and "end" make 7.
        QTest::newRow("other control characters") << QByteArray("\x01\x1f\x7f\0end", 7);
        QTest::newRow("markup") << QByteArray("<b>bold</b> & <script>");
        QTest::newRow("Chinese") << QByteArray("季度报告.docx");
        QTest::newRow("beyond the basic plane") << QByteArray("\xF0\x9F\x93\x81 folder");
        QTest::newRow("line separators") << QByteArray("\xE2\x80\xA8\xE2\x80\xA9");
        // The byte ff occurs nowhere in UTF-8, and ed a0 80 would encode half of a surrogate pair.
        // Qt replaces such bytes when it decodes, and the writer has to replace them alike.
        QTest::newRow("no UTF-8") << QByteArray("a\xff\xed\xa0\x80z");
    }

    void textsAreEscapedAsQtEscapesThem()
    {
        QFETCH(QByteArray, utf8);
        const std::string text = utf8.toStdString();
        const QString expected = qtText({{"name", QString::fromStdString(text)}});
        // The UTF-8 and the QString overloads take separate inputs but must give the same text, so
        // both are checked.
        JsonTextWriter fromUtf8;
        fromUtf8.beginObject().member(u"name", text).endObject();
        QCOMPARE(fromUtf8.take(), expected);
        JsonTextWriter fromQt;
        fromQt.beginObject().member(u"name", QString::fromStdString(text)).endObject();
        QCOMPARE(fromQt.take(), expected);
    }

    void namesAndHalvesOfPairsAreEscapedToo()
    {
        const QString high(QChar(0xd83d));
        const QString low(QChar(0xdc00));
        JsonTextWriter writer;
        // The high half is tried before another character and at the end of a text, the low half
        // alone. Halves in neighbouring members must not be joined into a pair.
        writer.beginObject().member(u"a\"b\n", high + "x").member(u"c", low).member(u"d", high).endObject();
        QCOMPARE(writer.take(), qtText({{"a\"b\n", high + "x"}, {"c", low}, {"d", high}}));
    }

    void nestedValuesAreSeparatedAsQtSeparatesThem()
    {
        const QJsonObject expected{
            {"empty", QJsonObject()},
            {"files", QJsonArray{QJsonObject{{"fsize", qint64(1) << 40}, {"mtime", -5}}, QJsonArray(), 0, "x"}},
            {"none", QJsonArray()},
            {"result", false},
            {"yes", true},
        };
        JsonTextWriter writer;
        writer.beginObject();
        writer.key(u"empty").beginObject().endObject();
        writer.key(u"files").beginArray();
        writer.beginObject().member(u"fsize", qint64(1) << 40).member(u"mtime", -5).endObject();
        // Commas have to be right after an empty array, between plain values and after a closed
        // object.
        writer.beginArray().endArray().value(0).value(std::string("x"));
        writer.endArray();
        writer.key(u"none").beginArray().endArray();
        writer.member(u"result", false).member(u"yes", true);
        writer.endObject();
        QCOMPARE(writer.take(), qtText(expected));
        // Taking the text leaves the writer empty.
        QCOMPARE(writer.take(), QString());
    }

    void wholeNumbersStayWhole()
    {
        // Qt's objects keep numbers as doubles and would write 9007199254740992 and 9223372036854776000.
        JsonTextWriter writer;
        // The first number is 2^53 + 1, the smallest positive whole number that a double cannot
        // hold. The second has no positive counterpart in 64 bits, so it cannot be written by
        // negating it first.
        writer.beginArray().value(qint64(9007199254740993)).value(std::numeric_limits<qint64>::min()).endArray();
        QCOMPARE(writer.take(), "[9007199254740993,-9223372036854775808]");
    }
};

NARVBOX_TEST(JsonTextWriterTest)
#include "json_text_writer_test.moc"
