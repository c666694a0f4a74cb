/*
 * Keeps cookies until start(), then passes them to the engine's store and remembers each until the
 * store reports it. settled() comes when the last one is confirmed, or three seconds after the
 * latest write if some never are.
 */
#include "platform/web/cookie_writer.h"

#include "platform/web/browser.h"

#include <QWebEngineCookieStore>
#include <QWebEngineProfile>

using namespace std::chrono_literals;

namespace zoreroz {

CookieWriter::CookieWriter(QObject* parent)
    : QObject(parent)
{
    // The engine says nothing about a cookie that it refuses.
    m_patience.setSingleShot(true);
    m_patience.setInterval(3s);
    connect(&m_patience, &QTimer::timeout, this, [this] {
        m_unconfirmed.clear();
        emit settled();
    });
}

void CookieWriter::start()
{
    if (std::exchange(m_started, true))
        return;
    // Connected before the first cookie is stored, so that no report is missed. m_started is
    // already true, so write() stores the kept cookies instead of keeping them again.
    connect(browserProfile()->cookieStore(), &QWebEngineCookieStore::cookieAdded, this, &CookieWriter::confirm);
    for (const auto& [url, cookie] : std::exchange(m_waiting, {}))
        write(url, cookie);
}

void CookieWriter::write(const QUrl& url, const QNetworkCookie& cookie)
{
    if (!m_started) {
        m_waiting.append({url, cookie});
        return;
    }
    m_unconfirmed << cookie;
    m_patience.start();
    browserProfile()->cookieStore()->setCookie(cookie, url);
}

void CookieWriter::confirm(const QNetworkCookie& stored)
{
    // Domain and path are left out of the comparison, because the store may fill them in from the
    // URL.
    const auto match = std::ranges::find_if(m_unconfirmed, [&](const QNetworkCookie& cookie) {
        return cookie.name() == stored.name() && cookie.value() == stored.value();
    });
    if (match == m_unconfirmed.end())
        return;
    m_unconfirmed.erase(match);
    if (m_unconfirmed.isEmpty()) {
        m_patience.stop();
        emit settled();
    }
}

} // namespace zoreroz
