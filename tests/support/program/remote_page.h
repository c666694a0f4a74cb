#pragma once

#include "support/web/page_driver.h"

#include <QJsonObject>
#include <QTcpSocket>

namespace test {

/// Drives a page of another program through the browser engine's debugging port, which that program opens when it is
/// started with QTWEBENGINE_REMOTE_DEBUGGING set to remoteDebuggingAddress().
class RemotePage : public PageDriver
{
public:
    /// The page whose address ends with \a addressEnd, such as "mine/index.html". It need not exist yet.
    explicit RemotePage(const QString& addressEnd);

    /// A free port on the loopback address, chosen once for this test process.
    static QByteArray remoteDebuggingAddress();

    /// A real key press, through the display.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) override;

    /// Has the page's script engine collect all its garbage now, as it does when the machine runs short of memory;
    /// false when the page is not there.
    bool collectGarbage();

protected:
    Outcome run(const QString& script) override;

private:
    bool connectToPage();
    /// The result of a command of the debugging protocol, or nothing when the page did not answer it.
    std::optional<QJsonObject> command(const QString& method, const QJsonObject& parameters = {});
    void sendText(const QByteArray& text);
    /// The text of the next message, or nothing when none came in time or the page closed the connection.
    std::optional<QByteArray> receiveText();

    const QString m_addressEnd;
    QTcpSocket m_socket;
    QByteArray m_received;
    int m_lastId = 0;
};

} // namespace test
