/*
 * Makes and redeems the tickets that sign a browser in to a product site, and builds the link that
 * carries them. issue() joins the user, the end and a random number into a body and appends its
 * keyed digest; redeem() computes the digest again for the address it is given and then records
 * the random number as used. Both need the key, which is read or created at first use and then
 * held in memory.
 */
#include "programs/service/sign_in_links.h"

#include "platform/os/save_file.h"
#include "platform/runtime/domain_manager.h"
#include "programs/service/store/database.h"

#include <QFile>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QUrlQuery>

namespace service {
namespace {

constexpr int kKeyBytes = 32;
constexpr int kNonceBytes = 16;
// This alphabet has no dot, so encoded parts cannot be mistaken for the separators of a ticket.
constexpr auto kBase64 = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

QByteArray randomBytes(int count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    QRandomGenerator::system()->generate(bytes.begin(), bytes.end());
    return bytes;
}

/// Takes as long whatever the texts hold, so that a forger learns nothing from the time an answer takes.
bool sameBytes(const QByteArray& one, const QByteArray& other)
{
    if (one.size() != other.size())
        return false;
    // Gathers the differing bits of all pairs instead of stopping at the first, and stays 0 only
    // if every pair is equal.
    unsigned char difference = 0;
    for (int i = 0; i < one.size(); ++i)
        difference |= static_cast<unsigned char>(one.at(i) ^ other.at(i));
    return difference == 0;
}

} // namespace

bool isProductSite(const QUrl& url)
{
    KDomainMgr* domains = KDomainMgr::instance();
    for (const QString& key : domains->keys()) {
        const QUrl site(domains->getDomainUrl(key));
        // Configured entries that are not web addresses are passed over, and the test for a host
        // keeps an empty one from matching an address without a host. port() is -1 when none is
        // written, so an address with an explicit :443 does not match a site configured without a
        // port.
        if ((site.scheme() == "http" || site.scheme() == "https") && !site.host().isEmpty()
            && site.host().compare(url.host(), Qt::CaseInsensitive) == 0 && site.port() == url.port())
            return true;
    }
    return false;
}

SignInTickets::SignInTickets(QString keyPath, Database& database)
    : m_keyPath(std::move(keyPath))
    , m_database(database)
{
}

QByteArray SignInTickets::key()
{
    if (!m_key.isEmpty())
        return m_key;
    QFile file(m_keyPath);
    if (file.open(QIODevice::ReadOnly))
        m_key = QByteArray::fromBase64(file.readAll());
    // The length test covers a missing, an unreadable and a damaged file alike.
    if (m_key.size() == kKeyBytes)
        return m_key;
    // Tickets live for a minute, so a key that is lost or damaged is simply replaced.
    m_key = randomBytes(kKeyBytes);
    // A key that could not be saved is dropped again, so that issue() and redeem() find it empty
    // and refuse.
    if (!os::saveFile(m_keyPath, m_key.toBase64(), QFile::ReadOwner | QFile::WriteOwner))
        m_key.clear();
    return m_key;
}

QByteArray SignInTickets::digest(const QString& body, const QUrl& url)
{
    // The whole address is part of the signed text, so a ticket fails for another path or query on
    // the same site too. The newline occurs in no body that issue() makes and so marks where the
    // address begins.
    const QByteArray signedText = body.toUtf8() + '\n' + url.toString(QUrl::FullyEncoded).toUtf8();
    return QMessageAuthenticationCode::hash(signedText, key(), QCryptographicHash::Sha256).toBase64(kBase64);
}

QString SignInTickets::issue(const QString& userId, const QUrl& url, qint64 now)
{
    if (userId.isEmpty() || key().isEmpty())
        return {};
    // The layout is user.end.number, with the digest as the fourth part. The time is in seconds: a
    // ticket issued at 1000 carries the end 1060.
    const QString body =
        QStringLiteral("%1.%2.%3")
            .arg(QString::fromLatin1(userId.toUtf8().toBase64(kBase64)), QString::number(now + kLifetimeSeconds),
                 QString::fromLatin1(randomBytes(kNonceBytes).toHex()));
    return body + '.' + QString::fromLatin1(digest(body, url));
}

QString SignInTickets::redeem(const QString& ticket, const QUrl& url, qint64 now)
{
    const QStringList parts = ticket.split('.');
    if (parts.size() != 4 || key().isEmpty())
        return {};
    const QString body = parts.mid(0, 3).join('.');
    bool isNumber = false;
    const qint64 end = parts.at(1).toLongLong(&isNumber);
    // At 1000, ends from 1000 to 1060 are accepted. The upper bound refuses a ticket whose end
    // lies further ahead than any issued now could have, as after the clock was set back.
    if (!isNumber || end < now || end > now + kLifetimeSeconds || !sameBytes(digest(body, url), parts.at(3).toLatin1()))
        return {};
    // The ticket counts as used once this is committed, before the site has its answer.
    bool firstUse = false;
    m_database.transaction([&] {
        // Entries past their end can go, since the test of the end above already refuses their
        // tickets.
        m_database.run("DELETE FROM used_sign_in_tickets WHERE ends < ?", {now});
        // The random number identifies the ticket. A second use conflicts with the stored row and
        // inserts nothing, so the count is not 1.
        firstUse =
            m_database.run("INSERT INTO used_sign_in_tickets VALUES (?, ?) ON CONFLICT DO NOTHING", {parts.at(2), end})
            == 1;
    });
    if (!firstUse)
        return {};
    return QString::fromUtf8(QByteArray::fromBase64(parts.at(0).toLatin1(), kBase64));
}

QUrl signInLink(const QUrl& url, const QString& ticket)
{
    QUrl link;
    link.setScheme(url.scheme());
    link.setHost(url.host());
    link.setPort(url.port());
    link.setPath("/autologin");
    QUrlQuery query;
    query.addQueryItem("ticket", ticket);
    // Encoded once more as a whole, so that the address's own & and # do not end the parameter. A
    // %20 in it becomes %2520, and decoding once gives back the encoded address.
    query.addQueryItem("next", QString::fromLatin1(QUrl::toPercentEncoding(url.toString(QUrl::FullyEncoded))));
    link.setQuery(query);
    return link;
}

} // namespace service
