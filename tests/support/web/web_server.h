#pragma once

#include <QHash>
#include <QTcpServer>

namespace test {

/// A small HTTP server on the loopback address, for pages that are remote. It serves the probe page as "/index.html".
/// A path that it does not know is a 404.
class WebServer : public QTcpServer
{
public:
    WebServer();

    QString url(const QString& path = {}) const;
    void serve(const QString& path, const QByteArray& body, int status = 200);
    /// Requests for \a path are never answered.
    void stall(const QString& path);

    /// The heads of the requests for \a path so far, whatever their query.
    QByteArrayList requests(const QString& path) const { return m_requests.value(path); }

private:
    void answer(QTcpSocket* socket, const QByteArray& head);

    QHash<QString, QByteArray> m_responses;
    QHash<QString, QByteArrayList> m_requests;
};

} // namespace test
