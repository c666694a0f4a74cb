#pragma once

#include <QNetworkCookie>
#include <QTimer>
#include <QUrl>

namespace zoreroz {

/// Puts cookies into the browser profile and says when they have arrived, so that a request can wait for them.
class CookieWriter : public QObject
{
    Q_OBJECT

public:
    explicit CookieWriter(QObject* parent);

    /// Until this is called cookies are only kept, because storing one would start the engine.
    void start();
    void write(const QUrl& url, const QNetworkCookie& cookie);
    bool isWriting() const { return !m_unconfirmed.isEmpty(); }

signals:
    void settled();

private:
    void confirm(const QNetworkCookie& stored);

    QList<std::pair<QUrl, QNetworkCookie>> m_waiting;
    QList<QNetworkCookie> m_unconfirmed;
    QTimer m_patience;
    bool m_started = false;
};

} // namespace zoreroz
