#pragma once

#include <QString>
#include <QUrl>

namespace service {

class Database;

/// Whether the product configures a site of this host, which may then have the account's session.
bool isProductSite(const QUrl& url);

/// The tickets by which the person's browser is let in to one of the product's sites as the account that is signed
/// in here: one address each, once, within a minute. A ticket holds the account, its end and a number used once,
/// bound to the address by a keyed digest under a key that only this user may read, made at its first need. The tickets
/// used are kept in the store until their end, so that a start of the service lets none in again.
class SignInTickets
{
public:
    static constexpr qint64 kLifetimeSeconds = 60;

    /// The key lies in the file \a keyPath, the tickets used in \a database.
    SignInTickets(QString keyPath, Database& database);

    /// The ticket that lets \a userId in to \a url until \a now and the lifetime; empty when no key can be had.
    QString issue(const QString& userId, const QUrl& url, qint64 now);
    /// The account that \a ticket lets in to \a url at \a now, which it does once; empty for a ticket that was not
    /// made here, or for another address, or that was used or has ended. Throws Failure when the store cannot keep
    /// the ticket as used, which then lets nobody in.
    QString redeem(const QString& ticket, const QUrl& url, qint64 now);

private:
    QByteArray key();
    QByteArray digest(const QString& body, const QUrl& url);

    const QString m_keyPath;
    Database& m_database;
    QByteArray m_key;
};

/// The sign-in page of the site of \a url, given \a ticket, which leads on to \a url.
QUrl signInLink(const QUrl& url, const QString& ticket);

} // namespace service
