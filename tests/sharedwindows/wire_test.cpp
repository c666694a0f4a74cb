/*
 * Pins down the formats that travel between processes: the encoding of values, the identification
 * of a window, the two framings and the text of modal messages. Exact strings guard what other
 * programs have to read, and round trips and damaged input check the reader. The framing tests
 * send bytes through a real pair of local sockets, because receiving depends on how much has
 * arrived. One case reads the log back to see what is kept out of it.
 */
#include "platform/runtime/logger.h"
#include "sharedwindows/identification.h"
#include "sharedwindows/logger.h"
#include "sharedwindows/modal/protocol.h"
#include "support/base/files.h"
#include "tests/sharedwindows/support.h"

#include <QLocalServer>
#include <QRegularExpression>

using modal::Message;
using wire::Framing;

// Lets a Framing pass through the test data table, which stores its cells as QVariant. The macro
// has to stand outside any namespace.
Q_DECLARE_METATYPE(Framing)

namespace {

struct SocketPair
{
    SocketPair()
    {
        server.listen(os::paths::runtimeFile("pair"));
        writer.connectToServer(server.fullServerName());
        server.waitForNewConnection(30000);
        // The server owns this socket and deletes it, so the pointer is valid as long as the pair
        // exists.
        reader = server.nextPendingConnection();
    }

    void deliver(const QByteArray& bytes)
    {
        // Bytes of an unfinished frame may still be waiting, so they are added to the expected
        // number. Once it is reached, the next receive() sees this piece in full and nothing
        // beyond it.
        const qint64 expected = reader->bytesAvailable() + bytes.size();
        writer.write(bytes);
        QVERIFY(test::waitFor([&] { return reader->bytesAvailable() == expected; }));
    }

    QLocalServer server;
    QLocalSocket writer;
    QLocalSocket* reader;
};

QString base64(const QString& text)
{
    return text.toUtf8().toBase64();
}

} // namespace

class WireTest : public QObject
{
    Q_OBJECT

private slots:
    void encodesValuesExactly()
    {
        const KVariantObject object{{"name", "abc"}, {"count", 5}};
        // A literal is compared because a round trip would still pass if writer and reader changed
        // together.
        QCOMPARE(object.toText(), "1#2#Y291bnQ=:MSMxIzIjTlE9PQ==,bmFtZQ==:MSMxIzEwI1lXSmo=,");
        KVariantObject array;
        QCOMPARE(array.toText(), "1#0#");
        array.append(true);
        array.append({});
        QCOMPARE(array.toText(), "1#3#" + base64("1#1#1#dHJ1ZQ==") + ',' + base64("1#0#") + ',');
    }

    void readsBackWhatItWrote()
    {
        KVariantObject list;
        list.append(-7);
        // The name contains the format's own separators. Names are encoded before they are joined,
        // so these characters cannot split a member.
        list.append(QMap<QString, QString>{{"名#:,", "é \"\\ %1"}});
        const KVariantObject tree{{"list", list}, {"no", false}, {"empty", ""}};
        QCOMPARE(KVariantObject::fromText(tree.toText()).toJson(),
                 "{\"empty\":{},\"list\":[-7,{\"名#:,\":\"é \\\"\\\\ %1\"}],\"no\":false}");
    }

    void keepsWhatCanBeRead_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("json");
        const auto row = [](const char* name, const QString& text, const QString& json) {
            QTest::newRow(name) << text << json;
        };
        // The number 5 in the encoded form that it has as a member or element. On its own, outside
        // a container, the text inside would be read directly.
        const QString five = base64("1#1#2#NQ==");
        row("no body", "1#2#", "{}");
        row("no scalar text", "1#1#10#", "{}");
        row("other version", "2#1#10#YWJj", "{}");
        row("unreadable scalar type", "1#1#3#NQ==", "{}");
        row("doubled separators", "1##1##2##NQ==", "5");
        // The first member has no value and the second has no name. Both are dropped, and the
        // third is still read.
        row("broken members", "1#2#YQ==,:" + five + ",Yg==:" + five, "{\"b\":5}");
        row("later key wins", "1#2#YQ==:" + base64("1#0#") + ",YQ==:" + five, "{\"a\":5}");
        // Unlike a broken member, a broken element keeps its place as {}, so the elements behind
        // it do not change their index.
        row("broken element", "1#3#" + five + ",eA==," + five, "[5,{},5]");
        // One level beyond the limit empties the whole value, while the limit itself is still read
        // in full, as the next row shows.
        row("too deep", nested(KVariantObject::kMaxDepth + 1).toText(), "{}");
        row("deep", nested(KVariantObject::kMaxDepth).toText(), nested(KVariantObject::kMaxDepth).toJson());
    }

    void keepsWhatCanBeRead()
    {
        QFETCH(QString, text);
        QTEST(KVariantObject::fromText(text).toJson(), "json");
    }

    void namesTravelAsTheyStand()
    {
        using namespace KSharedWindowType;
        // The spelling is part of the protocol and has to stay as it is, since the receiver looks
        // the type up by this exact name.
        QCOMPARE(windowTypeToName(KSharedWindowType_RestroreHistoryVersionDlg),
                 "KSharedWindowType_RestroreHistoryVersionDlg");
        QVERIFY(windowTypeToName(WindowType(9)).isNull());
        QCOMPARE(windowTypeFromName("KSharedWindowType_FileConflictDlg"), KSharedWindowType_FileConflictDlg);
        // The prefix is required; without it the name is unknown and gives -1.
        QCOMPARE(int(windowTypeFromName("FileConflictDlg")), -1);
    }

    void anIdentificationKeepsItsParentOnlyAtHome()
    {
        auto parent = std::make_unique<QWidget>();
        const KSharedWindowIdentification sent{
            "h", parent.get(), {{"file", "a"}}, KSharedWindowType::KSharedWindowType_HistoryDlg};
        const QString text = sent.toVariant().toText();
        // The parent travels as the number of its native window, not as a pointer.
        QCOMPARE(KVariantObject::fromText(text).toJson(),
                 QString("{\"argumentMap\":{\"file\":\"a\"},\"handlerName\":\"h\",\"parentWidget\":%1,"
                         "\"windowTypeName\":\"KSharedWindowType_HistoryDlg\"}")
                     .arg(int(nativeWindowId(*parent))));
        // In the process that owns the window, the number leads back to the same widget.
        QCOMPARE(KSharedWindowIdentification::fromVariant(KVariantObject::fromText(text)).parentWidget, parent.get());

        // The text is unchanged, but its window no longer exists. Reading it must give no parent
        // and leave the other fields intact.
        parent.reset();
        const auto received = KSharedWindowIdentification::fromVariant(KVariantObject::fromText(text));
        QVERIFY(!received.parentWidget);
        QCOMPARE(received.handlerName, "h");
        QCOMPARE(received.argumentMap, sent.argumentMap);
        QCOMPARE(received.windowType, sent.windowType);

        KVariantObject unknown = sent.toVariant();
        unknown.insert("windowTypeName", "HistoryDlg");
        QVERIFY(!KSharedWindowIdentification::fromVariant(unknown).isValid());
    }

    void messagesStayOutOfTheLogUnlessAsked()
    {
        // Debug lines carry whole messages, with the names of a person's files.
        KSharedWindowsLogger::debug("WireTest::log", "secret.docx");
        KSharedWindowsLogger::info("WireTest::log", "started");
        // Flushing comes first, so that a missing line was really not written and is not just
        // waiting in a buffer.
        const QByteArray log = test::readFile(KxLoggerLite::flush());
        QVERIFY(log.contains("WireTest::log started"));
        QVERIFY(!log.contains("secret.docx"));
    }

    void framesSurviveAnySplit_data()
    {
        QTest::addColumn<Framing>("framing");
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<QByteArray>("emptyFrame");
        QTest::addColumn<QByteArray>("oversized");
        // The counted frame has zero bytes in its length, hence the explicit size of 8: four for
        // the length and four for the body. The oversized case is a header alone, so it has to be
        // refused by the announced length, before any body comes.
        QTest::newRow("counted") << Framing::Counted << QByteArray("\0\0\0\4YWJj", 8) << QByteArray(4, '\xff')
                                 << QByteArray("\x7f\0\0\0", 4);
        // A line announces no length. It is oversized once more bytes than the limit have come
        // without a line end.
        QTest::newRow("lines") << Framing::Lines << QByteArray("YWJj\n") << QByteArray("\n")
                               << QByteArray(wire::kMaxFrameBytes + 1, 'A');
    }

    void framesSurviveAnySplit()
    {
        QFETCH(Framing, framing);
        QFETCH(QByteArray, frame);
        QFETCH(QByteArray, emptyFrame);
        QFETCH(QByteArray, oversized);
        SocketPair pair;
        // The body is encoded before it is sent and grows by about a third, so a text as long as
        // the limit no longer fits. Nothing of it may be written, since the next read expects the
        // small frame alone.
        QVERIFY(!wire::send(pair.writer, framing, QString(wire::kMaxFrameBytes, 'x')));
        QVERIFY(wire::send(pair.writer, framing, "abc"));
        QVERIFY(pair.reader->waitForReadyRead());
        QCOMPARE(pair.reader->readAll(), frame);

        const QByteArray stream = frame + emptyFrame + frame;
        // The stream is cut at every position: 8 + 4 + 8 = 20 cuts for the counted framing and 5 +
        // 1 + 5 = 11 for lines. Both halves together must give the two texts, and nothing for the
        // empty frame between them.
        for (int split = 0; split < stream.size(); ++split) {
            pair.deliver(stream.left(split));
            QStringList texts = wire::receive(*pair.reader, framing);
            pair.deliver(stream.mid(split));
            texts += wire::receive(*pair.reader, framing);
            QCOMPARE(texts, QStringList({"abc", "abc"}));
        }

        // Has to come last, because the receiver hangs up on an oversized frame and the pair is of
        // no use afterwards.
        pair.deliver(oversized);
        QVERIFY(wire::receive(*pair.reader, framing).isEmpty());
        QCOMPARE(pair.reader->state(), QLocalSocket::UnconnectedState);
    }

    void writesModalMessagesExactly()
    {
        // The id differs from message to message, so it is replaced before the comparison. The
        // pattern is tied to the end, where the id belongs.
        const auto withoutId = [](const Message& message) {
            return message.toText().replace(QRegularExpression("msgId=[0-9]+$"), "msgId=N");
        };
        // A window id above 2147483647 must be written unsigned. The other two lines show that a
        // result is written even if it is empty, and that window 0 leaves out wid.
        QCOMPARE(withoutId({Message::CONN_INIT, 4000000000}), "msgType=1000&wid=4000000000&msgId=N");
        QCOMPARE(withoutId({Message::WIN_ACTIVED, 7, QString()}), "msgType=24&result=&wid=7&msgId=N");
        QCOMPARE(withoutId({Message::WIN_CLOSED, 0, "a=b&c"}), "msgType=19&result=a=b&c&msgId=N");
    }

    void readsAResultWhole()
    {
        // The results are not escaped in the text, and some of them imitate fields. They must come
        // back whole, with and without a window id behind them.
        for (const QString result : {"", "YWI=", "{\"name\":\"R&D = 5&wid=x.docx\"}", "&msgType=24&result=", "a\nb&"}) {
            for (const quint32 window : {0u, 42u}) {
                const Message read = Message::fromText(Message{Message::WIN_CLOSED, window, result}.toText());
                QCOMPARE(read.kind, Message::WIN_CLOSED);
                QCOMPARE(read.window, window);
                QCOMPARE(read.result.value(), result);
            }
        }
        // Only the last wid and msgId are taken as fields. The earlier pair, with 1 and 2, belongs
        // to the result.
        QCOMPARE(Message::fromText("msgType=19&result=a&wid=1&msgId=2&wid=3&msgId=4").result.value(),
                 "a&wid=1&msgId=2");
        QCOMPARE(Message::fromText("wid=5&junk").kind, Message::None);
    }
};

NARVBOX_TEST(WireTest)
#include "wire_test.moc"
