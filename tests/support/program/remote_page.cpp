/*
 * Speaks the browser engine's debugging protocol over plain TCP sockets, with the HTTP and
 * WebSocket framing done by hand. run() and collectGarbage() go through command(), which has
 * connectToPage() find the page in the port's list and open a WebSocket, then sends a request with
 * sendText() and reads with receiveText() until the answer with its id comes. The steps share the
 * socket and m_received, where bytes beyond one frame wait for the next read. press() leaves all
 * this aside and goes through the display.
 */
#include "support/program/remote_page.h"

#include "support/base/display.h"
#include "support/base/runner.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeySequence>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTcpServer>
#include <QUrl>

namespace test {
namespace {

// The limit of one wait, not of a whole call: connecting and asking go through several waits, each
// with its own ten seconds.
constexpr int kPatienceMs = 10000;

/// The answer of a plain HTTP request to the debugging port, without its head; empty when there is none.
QByteArray httpGet(const QString& path)
{
    const QUrl address("http://" + RemotePage::remoteDebuggingAddress());
    QTcpSocket socket;
    socket.connectToHost(address.host(), quint16(address.port()));
    if (!waitFor([&] { return socket.state() == QAbstractSocket::ConnectedState; }, kPatienceMs))
        return {};
    socket.write("GET " + path.toUtf8() + " HTTP/1.1\r\nHost: " + RemotePage::remoteDebuggingAddress()
                 + "\r\nConnection: close\r\n\r\n");
    // The engine keeps the connection open after its answer, until its time-out: the answer is read to its length.
    QByteArray answer;
    // The body once it is whole, or nothing so far. With the blank line at 100 and a length of 20,
    // it is whole from 124 bytes on, since the four bytes of the separator count too.
    const auto body = [&]() -> std::optional<QByteArray> {
        const qsizetype end = answer.indexOf("\r\n\r\n");
        if (end < 0)
            return std::nullopt;
        static const QRegularExpression length("^content-length:\\s*(\\d+)", QRegularExpression::CaseInsensitiveOption
                                                                                 | QRegularExpression::MultilineOption);
        const QRegularExpressionMatch match = length.match(answer.left(end));
        const qsizetype size = match.hasMatch() ? match.captured(1).toLongLong() : -1;
        if (size < 0 || answer.size() - end - 4 < size)
            return std::nullopt;
        return answer.mid(end + 4, size);
    };
    std::ignore = test::waitFor(
        [&] {
            answer += socket.readAll();
            return body() || socket.state() == QAbstractSocket::UnconnectedState;
        },
        kPatienceMs);
    answer += socket.readAll();
    if (const auto complete = body())
        return *complete;
    const qsizetype end = answer.indexOf("\r\n\r\n");
    return end < 0 ? QByteArray() : answer.mid(end + 4);
}

} // namespace

RemotePage::RemotePage(const QString& addressEnd)
    : m_addressEnd(addressEnd)
{
}

QByteArray RemotePage::remoteDebuggingAddress()
{
    // Listening without a port lets the system choose a free one. The server goes when the lambda
    // returns, which leaves the port to the program that is to open it.
    static const QByteArray address = [] {
        QTcpServer server;
        server.listen(QHostAddress::LocalHost);
        return "127.0.0.1:" + QByteArray::number(server.serverPort());
    }();
    return address;
}

void RemotePage::press(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    // Qt writes Escape as "Esc", but xdotool wants the X name. Ctrl with Return becomes
    // "ctrl+Return".
    static const QHash<int, QString> names = {{Qt::Key_Return, "Return"}, {Qt::Key_Escape, "Escape"}};
    const QString name = names.value(key, QKeySequence(key).toString());
    QString chord = QKeySequence(int(modifiers)).toString().replace("Ctrl", "ctrl").replace("Shift", "shift");
    xdotool({"key", chord + name});
}

bool RemotePage::connectToPage()
{
    if (m_socket.state() == QAbstractSocket::ConnectedState)
        return true;
    // Bytes left from an earlier connection would be read as the start of the new one's answer.
    m_socket.abort();
    m_received.clear();
    QString target;
    for (const QJsonValue page : QJsonDocument::fromJson(httpGet("/json")).array()) {
        if (page["type"] == "page" && page["url"].toString().endsWith(m_addressEnd))
            target = page["webSocketDebuggerUrl"].toString();
    }
    if (target.isEmpty())
        return false;

    const QUrl address(target);
    m_socket.connectToHost(address.host(), quint16(address.port()));
    if (!test::waitFor([&] { return m_socket.state() == QAbstractSocket::ConnectedState; }, kPatienceMs))
        return false;
    m_socket.write("GET " + address.path().toUtf8() + " HTTP/1.1\r\nHost: " + remoteDebuggingAddress()
                   + "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Key: bmFydmJveCBqb3VybmV5\r\n"
                     "Sec-WebSocket-Version: 13\r\n\r\n");
    const bool answered = test::waitFor(
        [&] {
            m_received += m_socket.readAll();
            return m_received.contains("\r\n\r\n") || m_socket.state() != QAbstractSocket::ConnectedState;
        },
        kPatienceMs);
    const qsizetype end = m_received.indexOf("\r\n\r\n");
    if (!answered || end < 0 || !m_received.startsWith("HTTP/1.1 101")) {
        m_socket.abort();
        return false;
    }
    // Only the head goes: frames that came along with it stay for receiveText().
    m_received.remove(0, end + 4);
    return true;
}

void RemotePage::sendText(const QByteArray& text)
{
    // A client masks what it sends.
    QByteArray frame(1, char(0x81));
    const int size = int(text.size());
    // The size takes one byte, three or nine: 5 is written as 0x85, and 300 as 0xfe 0x01 0x2c. The
    // top bit of the first of them says that a mask follows.
    if (size < 126) {
        frame += char(0x80 | size);
    } else if (size < 0x10000) {
        frame += char(0x80 | 126);
        frame += char(size >> 8);
        frame += char(size & 0xff);
    } else {
        frame += char(0x80 | 127);
        for (int shift = 56; shift >= 0; shift -= 8)
            frame += char((quint64(size) >> shift) & 0xff);
    }
    const quint32 mask = QRandomGenerator::global()->generate();
    const QByteArray key(reinterpret_cast<const char*>(&mask), 4);
    frame += key;
    for (int i = 0; i < int(size); ++i)
        frame += char(text.at(i) ^ key.at(i % 4));
    m_socket.write(frame);
}

std::optional<QByteArray> RemotePage::receiveText()
{
    QByteArray message;
    for (;;) {
        int header = 2;
        quint64 size = 0;
        // Reads the frame's head anew at each try, since it may come in pieces. 0x81 0x7e 0x01
        // 0x2c gives a header of 4 and a size of 300, so the frame is whole at 304 bytes. No mask
        // is looked for, as a server sends none.
        const auto complete = [&] {
            m_received += m_socket.readAll();
            if (m_received.size() < 2)
                return false;
            size = quint8(m_received[1]) & 0x7f;
            header = size == 126 ? 4 : size == 127 ? 10 : 2;
            if (m_received.size() < header)
                return false;
            if (header > 2) {
                size = 0;
                for (int i = 2; i < header; ++i)
                    size = size << 8 | quint8(m_received[i]);
            }
            return quint64(m_received.size()) >= header + size;
        };
        // The second complete() takes in a frame whose last bytes came together with the end of
        // the connection.
        if (!test::waitFor([&] { return complete() || m_socket.state() != QAbstractSocket::ConnectedState; },
                           kPatienceMs)
            || !complete()) {
            return std::nullopt;
        }
        const quint8 first = quint8(m_received[0]);
        const QByteArray payload = m_received.mid(header, qsizetype(size));
        m_received.remove(0, header + qsizetype(size));
        const int opcode = first & 0x0f;
        if (opcode == 0x8) {
            m_socket.abort();
            return std::nullopt;
        }
        // A text may come in fragments, the first with opcode 1 and the others with 0. A control
        // frame may lie between them; it adds nothing and, though its final bit is set, must not
        // end the message.
        if (opcode == 0x1 || opcode == 0x0)
            message += payload;
        if (first & 0x80 && (opcode == 0x1 || opcode == 0x0))
            return message;
    }
}

std::optional<QJsonObject> RemotePage::command(const QString& method, const QJsonObject& parameters)
{
    if (!connectToPage())
        return std::nullopt;
    const int id = ++m_lastId;
    const QJsonObject request{{"id", id}, {"method", method}, {"params", parameters}};
    sendText(QJsonDocument(request).toJson(QJsonDocument::Compact));
    // Events of the protocol come on the same connection without an id, which reads as 0. Ids
    // start at 1, so events are passed over, as are late answers to earlier commands.
    while (const std::optional<QByteArray> text = receiveText()) {
        const QJsonObject answer = QJsonDocument::fromJson(*text).object();
        if (answer["id"].toInt() == id)
            return answer["result"].toObject();
    }
    return std::nullopt;
}

RemotePage::Outcome RemotePage::run(const QString& script)
{
    // Connecting first keeps a page that could not be reached apart from one that went away under
    // the script: only the latter sets pageWentAway.
    if (!connectToPage())
        return {};
    if (const auto result = command("Runtime.evaluate", {{"expression", script}, {"returnByValue", true}})) {
        const QJsonValue value = (*result)["result"]["value"];
        return {.text = value.isString() ? std::optional(value.toString()) : std::nullopt};
    }
    // The page went away under the script, as it does when its window closes or its render process ends.
    const bool wentAway = m_socket.state() != QAbstractSocket::ConnectedState;
    // The state is read before this, because abort() itself leaves the socket unconnected.
    m_socket.abort();
    return {.pageWentAway = wentAway};
}

bool RemotePage::collectGarbage()
{
    return command("HeapProfiler.collectGarbage").has_value();
}

} // namespace test
