#include "support/client/client.h"

#include "core/request.h"

#include <QDeadlineTimer>

namespace test {
namespace {

constexpr int kPatienceMs = 30'000;

void runPostedEvents()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

Client::Client(TestCore::Start start)
    : core(start)
    , util(PyraLiteUi::KDrelUtil::instance())
{
    service.replyTo("settle");
    QObject::connect(&service, &cloud::Server::called, &service, [this] { ++m_received; });
    util->init();
}

void Client::settle()
{
    // The service answers in the order of the calls, and the client delivers in the order of the frames: once the
    // answer to a round trip is in, so is everything before it. What those answers set off is sent after the round
    // trip, so the rounds go on until one in which the service heard of nothing but the round trip itself.
    const QDeadlineTimer deadline(kPatienceMs);
    for (;;) {
        runPostedEvents();
        const int before = m_received;
        std::optional<bool> answer;
        QObject receiver;
        listRequest("settle").send(&receiver, [&](bool ok, const QString&, const KRpcResponse&) { answer = ok; });
        QVERIFY2(waitFor([&] { return answer.has_value(); }, kPatienceMs), "The service did not answer");
        QVERIFY2(*answer, "The service could not be reached");
        if (m_received == before + 1)
            break;
        QVERIFY2(!deadline.hasExpired(), "The client did not stop calling the service");
    }
    runPostedEvents();
}

void Client::setLogin(const KDrelIpcLoginCache& login)
{
    service.setLogin(login);
    settle();
    QVERIFY(waitFor([&] { return util->isLogined() == login.loggedIn && util->getUserId() == login.userId; }));
}

void Client::signIn(const QString& userId, const QString& companyId)
{
    setLogin({.loggedIn = true, .userId = userId, .companyId = companyId});
}

int Client::sent(const QString& name)
{
    settle();
    return service.calls(name).size();
}

} // namespace test
