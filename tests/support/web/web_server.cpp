/*
 * Answers HTTP requests from a table of complete responses keyed by path. The constructor fills it
 * with the probe page's files, and serve() and stall() add or replace entries. Once a request's
 * head is in, answer() records it, writes the response and closes the connection.
 */
#include "support/web/web_server.h"

#include "support/base/files.h"
#include "support/web/probe_page.h"

#include <QTcpSocket>

namespace test {
namespace {

QByteArray response(const QString& path, const QByteArray& body, int status)
{
    const QHash<QString, QString> types = {{"js", "text/javascript"}, {"css", "text/css"}};
    const QString head = "HTTP/1.1 %1 -\r\nContent-Type: %2; charset=utf-8\r\nContent-Length: %3\r\n"
                         "Cache-Control: no-store\r\nConnection: close\r\n\r\n";
    // The body is joined on as bytes after the head is encoded, so it goes out unchanged and
    // agrees with Content-Length. A suffix other than js or css is sent as HTML.
    return head.arg(status).arg(types.value(QFileInfo(path).suffix(), "text/html")).arg(body.size()).toUtf8() + body;
}

} // namespace

WebServer::WebServer()
{
    for (const QFileInfo& file : QFileInfo(probePage()).dir().entryInfoList(QDir::Files))
        serve('/' + file.fileName(), readFile(file.filePath()));

    listen(QHostAddress::LocalHost);
    connect(this, &QTcpServer::newConnection, this, [this] {
        QTcpSocket* socket = nextPendingConnection();
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
            // peek() leaves an incomplete head in the socket, to be looked at again when more
            // arrives.
            if (socket->peek(socket->bytesAvailable()).contains("\r\n\r\n"))
                answer(socket, socket->readAll());
        });
    });
}

QString WebServer::url(const QString& path) const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(serverPort()) + path;
}

void WebServer::serve(const QString& path, const QByteArray& body, int status)
{
    m_responses.insert(path, response(path, body, status));
}

void WebServer::stall(const QString& path)
{
    // Empty bytes mark a stalled path. A served response is never empty, since it has a head even
    // when its body is empty.
    m_responses.insert(path, {});
}

void WebServer::answer(QTcpSocket* socket, const QByteArray& head)
{
    // "GET /a?x=1 HTTP/1.1" gives "/a", so the query affects neither the lookup nor the record.
    const QString path = QUrl(head.split(' ').value(1)).path();
    m_requests[path] << head;
    const QByteArray bytes = m_responses.value(path, response(path, "Not found", 404));
    if (bytes.isEmpty())
        return;
    socket->write(bytes);
    // The socket closes only after the pending bytes are written.
    socket->disconnectFromHost();
}

} // namespace test
