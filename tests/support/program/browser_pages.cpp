/*
 * Asks the browser's debugging port for its list of pages with a plain HTTP request over a
 * blocking socket, and repeats that until a wanted page is there. A failed or incomplete answer
 * counts as an empty list, so a browser that is still starting only leads to another try.
 */
#include "support/program/browser_pages.h"

#include "support/base/runner.h"
#include "support/program/remote_page.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>

namespace test {

QJsonArray browserPages()
{
    const QUrl address("http://" + RemotePage::remoteDebuggingAddress());
    QTcpSocket socket;
    socket.connectToHost(address.host(), quint16(address.port()));
    if (!socket.waitForConnected(1000))
        return {};
    socket.write("GET /json HTTP/1.1\r\nHost: " + address.authority().toUtf8() + "\r\n\r\n");
    // The engine keeps the connection open, and gives the length of its answer.
    QByteArray answer;
    while (socket.waitForReadyRead(1000)) {
        answer += socket.readAll();
        const qsizetype body = answer.indexOf("\r\n\r\n");
        const qsizetype length = answer.toLower().indexOf("content-length:");
        // Reads on until the header is whole; a match behind its end would be text of the body.
        if (body < 0 || length < 0 || length > body)
            continue;
        // 15 is the length of "content-length:". From "Content-Length: 42" this cuts " 42", which
        // gives 42.
        const qsizetype size =
            answer.mid(length + 15, answer.indexOf("\r\n", length) - length - 15).trimmed().toLongLong();
        // The blank line takes 4 bytes: with body at 80 and a size of 42, the answer is whole at
        // 126 bytes.
        if (answer.size() >= body + 4 + size)
            return QJsonDocument::fromJson(answer.mid(body + 4, size)).array();
    }
    return {};
}

bool pageLoaded(const QString& addressEnd, const QString& title)
{
    // Keeps the last answer beyond the wait, for the warning below.
    QJsonArray pages;
    const bool loaded = waitFor([&] {
        pages = browserPages();
        return std::ranges::any_of(pages, [&](const QJsonValue& page) {
            return page["url"].toString().endsWith(addressEnd) && page["title"] == title;
        });
    });
    if (!loaded) {
        QStringList seen;
        for (const QJsonValue& page : std::as_const(pages))
            seen << page["url"].toString() + " \"" + page["title"].toString() + '"';
        qWarning("No page %s \"%s\" came; the browser has %s", qPrintable(addressEnd), qPrintable(title),
                 seen.isEmpty() ? "none, or does not answer" : qPrintable(seen.join(", ")));
    }
    return loaded;
}

} // namespace test
