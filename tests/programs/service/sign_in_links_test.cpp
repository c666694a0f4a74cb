#include "platform/os/paths.h"
#include "programs/service/sign_in_links.h"
#include "programs/service/store/database.h"
#include "support/base/files.h"
#include "support/base/profile.h"
#include "support/cloud/cloud.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUrlQuery>

namespace {

const QUrl kPage("https://site.test/accountsecurity?tab=devices");

} // namespace

/// The links by which the person's browser signs in to the product's sites: one address, once, for a minute.
class SignInLinksTest : public QObject
{
    Q_OBJECT

    const QString m_keyPath = os::paths::dataDir() + "/sign-in.key";

private slots:
    void aTicketLetsItsAccountInOnceToItsAddressWhileItLasts()
    {
        const QTemporaryDir folder;
        service::Database store(folder.filePath("store.sqlite"));
        service::SignInTickets tickets(m_keyPath, store);
        const qint64 now = 1'000'000;
        const QString ticket = tickets.issue("1001", kPage, now);
        QVERIFY(!ticket.isEmpty());
        // The account is not in the clear; the rest is random, and may hold any digits.
        QVERIFY(!ticket.section('.', 0, 0).contains("1001"));
        // The key is this user's alone.
        QCOMPARE(QFile::permissions(m_keyPath) & 0x0077, 0);

        QCOMPARE(tickets.redeem(ticket, QUrl("https://site.test/other"), now), QString());
        QCOMPARE(tickets.redeem(ticket, kPage, now + service::SignInTickets::kLifetimeSeconds + 1), QString());
        QCOMPARE(tickets.redeem(ticket, kPage, now + 5), "1001");
        QCOMPARE(tickets.redeem(ticket, kPage, now + 6), QString());

        // Another service's key, a changed part, or no ticket at all, lets nobody in.
        const QString fresh = tickets.issue("1001", kPage, now);
        QStringList parts = fresh.split('.');
        service::SignInTickets elsewhere(os::paths::dataDir() + "/other.key", store);
        QCOMPARE(elsewhere.redeem(fresh, kPage, now), QString());
        for (int part = 0; part < parts.size(); ++part) {
            QStringList changed = parts;
            changed[part] = part == 0 ? QString::fromLatin1(QByteArray("1002").toBase64()) : changed[part] + "0";
            QCOMPARE(tickets.redeem(changed.join('.'), kPage, now), QString());
        }
        QCOMPARE(tickets.redeem({}, kPage, now), QString());
        QCOMPARE(tickets.redeem(fresh, kPage, now), "1001");

        // The store keeps a used ticket until its end, and no longer.
        const auto kept = [&] { return store.value("SELECT count(*) FROM used_sign_in_tickets").toInt(); };
        QCOMPARE(kept(), 2);
        const qint64 later = now + service::SignInTickets::kLifetimeSeconds + 1;
        QCOMPARE(tickets.redeem(tickets.issue("1001", kPage, later), kPage, later), "1001");
        QCOMPARE(kept(), 1);
    }

    // The real service: the product's site gets its sign-in page with a ticket for the address, and the ticket gives
    // the site the account's session once; another site gets the address alone.
    void theServiceSignsInOnlyToTheProductsSites()
    {
        test::writeFile(os::paths::configDir() + "/defaults.ini", "[Domains]\naccount=http://127.0.0.1:47011\n");
        test::Cloud cloud;
        cloud.signIn();
        const QString page = "http://127.0.0.1:47011/accountsecurity";
        const QUrl link(cloud.call<KRpcResponse>("getAutoLoginUrl", QStringList{page}).value("url"));
        QCOMPARE(link.host(), "127.0.0.1");
        QCOMPARE(link.port(), 47011);
        QCOMPARE(link.path(), "/autologin");
        const QUrlQuery query(link);
        QCOMPARE(QUrl::fromPercentEncoding(query.queryItemValue("next", QUrl::FullyEncoded).toLatin1()), page);
        const QString ticket = query.queryItemValue("ticket");

        QVERIFY(!cloud.call<KRpcResponse>("redeemSignInTicket", QStringList{ticket, "http://127.0.0.1:47011/"}).ok);
        const auto redeemed = cloud.call<KRpcResponse>("redeemSignInTicket", QStringList{ticket, page});
        QVERIFY(redeemed.ok);
        QCOMPARE(redeemed.value("sessionId"), cloud.proxy().loginInfo().sessionId);
        QVERIFY(!cloud.call<KRpcResponse>("redeemSignInTicket", QStringList{ticket, page}).ok);

        // A ticket that was used stays used when the service starts again within its minute, after an end or a
        // crash alike: it was used once the site had its answer.
        for (const auto restart : {&test::Cloud::stop, &test::Cloud::kill}) {
            (cloud.*restart)();
            QVERIFY(!cloud.call<KRpcResponse>("redeemSignInTicket", QStringList{ticket, page}).ok);
        }

        const QString elsewhere = "https://elsewhere.test/news?a=1";
        QCOMPARE(cloud.call<KRpcResponse>("getAutoLoginUrl", QStringList{elsewhere}).value("url"), elsewhere);
        QVERIFY(!cloud.call<KRpcResponse>("getAutoLoginUrl", QStringList{"file:///etc/passwd"}).ok);
        QFile::remove(os::paths::configDir() + "/defaults.ini");
    }
};

NARVBOX_TEST(SignInLinksTest)
#include "sign_in_links_test.moc"
