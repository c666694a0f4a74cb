#include "platform/cloud/cloud_svr_proxy.h"

#include "platform/cloud/events.h"
#include "platform/cloud/online_notice.h"
#include "platform/cloud/service_link.h"
#include "platform/runtime/logger.h"
#include "schema/results_types.h"
#include "schema/wire_types.h"

#include <QSet>

using namespace std::chrono_literals;
using narv::wire::Frame;
using narv::wire::FrameKind;

namespace {

constexpr auto kDefaultPatience = 20s;
// Silence is counted in ticks, not read off a clock: time in which this process did not run says nothing of the
// service.
constexpr int kSilentTicksAllowed = 10;

QList<KCloudSvrProxy*>& proxies()
{
    static QList<KCloudSvrProxy*> all;
    return all;
}

} // namespace

struct KCloudSvrProxy::SentCall
{
    qint64 number = 0;
    Frame frame;
};

KCloudSvrProxy::KCloudSvrProxy(QObject* parent)
    : QObject(parent)
    , m_link(new cloud::ServiceLink(this))
    , m_events(new KDrelEventObject(this))
{
    proxies() << this;
    connect(m_link, &cloud::ServiceLink::received, this, &KCloudSvrProxy::handleFrame);
    connect(m_link, &cloud::ServiceLink::closed, this, &KCloudSvrProxy::handleClosed);
    connect(m_link, &cloud::ServiceLink::startFailed, this, &KCloudSvrProxy::giveUp);
    connect(m_events, &KDrelEventObject::signal_eventNotify, this, &KCloudSvrProxy::eventNotify);
    connect(&m_watchdog, &QTimer::timeout, this, &KCloudSvrProxy::checkForSilence);
    setPatience(kDefaultPatience);
    m_link->open();
}

KCloudSvrProxy::~KCloudSvrProxy()
{
    proxies().removeOne(this);
    for (const QString& callId : m_waiting.keys())
        fail(callId, tr("The cloud service is not available."));
}

KCloudSvrProxy* KCloudSvrProxy::current()
{
    return proxies().value(0);
}

QString KCloudSvrProxy::asynCallEx(const QString& method, const apache::thrift::TBase& argument,
                                   const cloud::Reply& reply)
{
    const auto* envelope = dynamic_cast<const narv::drel::DrelIpcArg*>(&argument);
    return call(method, envelope ? QString::fromStdString(envelope->method) : QString(), cloud::encode(argument),
                reply);
}

QString KCloudSvrProxy::asynCallEx(const QString& method, const QString& argument, const cloud::Reply& reply)
{
    return call(method, {}, cloud::encode(argument), reply);
}

QString KCloudSvrProxy::asyncCall(const QString& method, const QStringList& arguments, const cloud::Reply& reply)
{
    return call(method, {}, cloud::encode(arguments), reply);
}

void KCloudSvrProxy::cancelCall(const QString& callId)
{
    m_waiting.remove(callId);
}

void KCloudSvrProxy::getUserCompanyInfo(KCompanyInfoCache& cache) const
{
    const QMap<QString, QString>& contact = m_login.companyContact;
    cache = {.companyName = m_login.companyName,
             .email = contact.value("email"),
             .phoneNumber = contact.value("phone"),
             .description = contact.value("description"),
             .address = contact.value("address"),
             .city = contact.value("city"),
             .country = contact.value("country"),
             .province = contact.value("province"),
             .postalCode = contact.value("postal"),
             .fax = contact.value("fax"),
             .companyId = m_login.companyId,
             .adminId = contact.value("adminId")};
}

void KCloudSvrProxy::serveLocally(const QString& name, std::function<void(const cloud::Call&)> handler)
{
    m_localHandlers.insert(name, std::move(handler));
}

void KCloudSvrProxy::login(AdType adType, const QString& parameters, const QString& caller)
{
    asyncCall("login", {QString::number(static_cast<int>(adType)), parameters, caller});
}

void KCloudSvrProxy::logout(const QString& source)
{
    asyncCall("logout", {source});
}

void KCloudSvrProxy::cmdNotify(const QString& command)
{
    asyncCall("cmdNotify", {command});
}

void KCloudSvrProxy::activePullCloudPrivilegedData()
{
    asyncCall("activePullCloudPrivilegedData", {});
}

void KCloudSvrProxy::startDrelProcess()
{
    m_link->open();
}

void KCloudSvrProxy::requestUpgradeVip(const QString&, const QString&)
{
    refuseForOnlineAccount("showUpgradeVip");
}

void KCloudSvrProxy::refuseForOnlineAccount(const QString& method)
{
    cloud::showOnlineAccountNotice(method);
    emit onlineAccountNeeded();
}

KDrelIpcLoginCache::Privileges KCloudSvrProxy::getPrivileges(const QStringList& names) const
{
    KDrelIpcLoginCache::Privileges found;
    for (const QString& name : names) {
        if (m_login.privileges.contains(name))
            found.insert(name, m_login.privileges.value(name));
    }
    return found;
}

void KCloudSvrProxy::whenGreeted(QObject* context, std::function<void()> then)
{
    if (isConnected() || isServiceLost())
        return then();
    auto* waiting = new QObject(context);
    const auto once = std::make_shared<std::function<void()>>(std::move(then));
    const auto settle = [waiting, once] {
        if (const std::function<void()> run = std::exchange(*once, nullptr)) {
            waiting->deleteLater();
            run();
        }
    };
    connect(this, &KCloudSvrProxy::loginStatusChanged, waiting, settle);
    connect(this, &KCloudSvrProxy::userInfoChanged, waiting, [this, settle] {
        if (isServiceLost())
            settle();
    });
}

void KCloudSvrProxy::setPatience(std::chrono::milliseconds patience)
{
    m_watchdog.setInterval(patience / kSilentTicksAllowed);
}

QString KCloudSvrProxy::call(const QString& method, const QString& operation, std::string payload,
                             const cloud::Reply& reply)
{
    const QString callId = cloud::newCallId();
    const QString& name = operation.isEmpty() ? method : operation;

    if (const auto handler = m_localHandlers.value(name)) {
        const cloud::Call local(name, std::move(payload), [reply, callId](bool ok, const std::string& result) {
            reply.post(ok, callId, result);
        });
        QMetaObject::invokeMethod(
            this, [handler, local] { handler(local); }, Qt::QueuedConnection);
        return callId;
    }

    if (reply.isWanted())
        m_waiting.insert(callId, reply);
    if (cloud::onlineAccountWindows().contains(name)) {
        QMetaObject::invokeMethod(
            this, [this, name] { refuseForOnlineAccount(name); }, Qt::QueuedConnection);
        fail(callId, tr("This needs an online account."));
        return callId;
    }

    Frame frame;
    frame.kind = FrameKind::Call;
    frame.callId = reply.isWanted() ? callId.toStdString() : std::string();
    frame.method = method.toStdString();
    frame.operation = operation.toStdString();
    frame.payload = std::move(payload);
    if (!m_watchdog.isActive()) {
        m_silentTicks = 0;
        m_watchdog.start();
    }
    if (isConnected()) {
        transmit(std::move(frame));
    } else {
        m_queued.push_back(std::move(frame));
        m_link->open();
    }
    return callId;
}

void KCloudSvrProxy::transmit(Frame frame)
{
    if (!m_link->send(frame)) {
        fail(QString::fromStdString(frame.callId), tr("The request could not be sent to the cloud service."));
        return;
    }
    // The service counts the calls that it takes in the same way; its goodbye tells which of them it never took.
    ++m_callsSent;
    if (m_waiting.contains(QString::fromStdString(frame.callId)))
        m_unanswered.push_back({m_callsSent, std::move(frame)});
}

void KCloudSvrProxy::handleFrame(const Frame& frame)
{
    m_silentTicks = 0;
    switch (frame.kind) {
    case FrameKind::Reply: {
        const QString callId = QString::fromStdString(frame.callId);
        std::erase_if(m_unanswered, [&](const SentCall& sent) { return sent.frame.callId == frame.callId; });
        m_waiting.take(callId).deliver(frame.ok, callId, frame.payload);
        break;
    }
    case FrameKind::Push:
        // A newer service may know pushes that we do not.
        m_events->deliver(frame.method, frame.payload);
        break;
    case FrameKind::Login:
        if (KDrelIpcLoginCache login; cloud::decode(frame.payload, login))
            handleLogin(login);
        else
            m_link->drop();
        break;
    case FrameKind::Goodbye:
        if (isConnected()) {
            m_state = State::Ending;
            takeBackUntaken(frame.payload);
        }
        break;
    case FrameKind::Refused:
        handleRefusal(frame.payload);
        break;
    case FrameKind::Ping:
        break;
    default:
        m_link->drop();
    }
}

void KCloudSvrProxy::handleLogin(const KDrelIpcLoginCache& login)
{
    if (m_state == State::Ending)
        return;
    KxLoggerLite::hideSecret(login.sessionId);
    const KDrelIpcLoginCache before = std::exchange(m_login, login);
    const State stateBefore = std::exchange(m_state, State::Connected);
    if (stateBefore == State::Connected) {
        if (login.loggedIn != before.loggedIn || login.userId != before.userId)
            emit loginStatusChanged();
        else
            emit userInfoChanged();
        return;
    }

    for (Frame& frame : std::exchange(m_queued, {}))
        transmit(std::move(frame));
    emit drelInited();
    emit m_events->SocketConnected();
    emit loginStatusChanged();
    if (stateBefore == State::Lost)
        emit userInfoChanged();
}

// The connection closes next, and the link tries again later; what was asked meanwhile fails with the reason.
void KCloudSvrProxy::handleRefusal(const std::string& payload)
{
    StatusResult refusal;
    const QString message = cloud::decode(payload, refusal) && !refusal.message.empty()
                                ? QString::fromStdString(refusal.message)
                                : tr("The cloud service turned the connection away.");
    KxLoggerLite::writeWarning("KCloudSvrProxy", "KCloudSvrProxy::handleRefusal: " + message);
    m_queued.clear();
    for (const QString& callId : m_waiting.keys())
        fail(callId, message);
}

// A call that crossed the goodbye on its way never reached the service, and waits for the next one as if it had
// been asked for after the goodbye. One that the service took may have done its work, and is not asked for again.
void KCloudSvrProxy::takeBackUntaken(const std::string& parting)
{
    narv::wire::Parting taken;
    if (!cloud::decode(parting, taken))
        return;
    std::vector<Frame> untaken;
    for (SentCall& sent : m_unanswered) {
        if (sent.number > taken.callsTaken && m_waiting.contains(QString::fromStdString(sent.frame.callId)))
            untaken.push_back(std::move(sent.frame));
    }
    m_unanswered.clear();
    m_queued.insert(m_queued.begin(), std::make_move_iterator(untaken.begin()), std::make_move_iterator(untaken.end()));
}

void KCloudSvrProxy::handleClosed(bool expected)
{
    m_callsSent = 0;
    m_unanswered.clear();
    // A service that never greeted us got no call, so the queued ones wait for the next.
    if (m_state != State::Connected && m_state != State::Ending)
        return;
    m_state = expected ? State::Connecting : State::Lost;
    QSet<QString> unsent;
    for (const Frame& frame : m_queued)
        unsent << QString::fromStdString(frame.callId);
    for (const QString& callId : m_waiting.keys()) {
        if (!unsent.contains(callId))
            fail(callId, tr("The connection to the cloud service was lost."));
    }
    emit m_events->SocketDisConnected();
    if (!expected)
        emit userInfoChanged();
    // After a goodbye the link rests, but what was asked for meanwhile needs a service.
    if (!m_queued.empty())
        m_link->open();
}

void KCloudSvrProxy::checkForSilence()
{
    if (m_waiting.isEmpty() && m_queued.empty()) {
        m_watchdog.stop();
    } else if (++m_silentTicks < kSilentTicksAllowed) {
        // A call may take as long as it likes, such as one that waits for a person, as long as the service lives.
        m_link->ping();
    } else {
        m_silentTicks = 0;
        m_link->drop();
        if (!isConnected())
            giveUp();
    }
}

void KCloudSvrProxy::giveUp()
{
    m_queued.clear();
    for (const QString& callId : m_waiting.keys())
        fail(callId, tr("The cloud service is not available."));
    if (std::exchange(m_state, State::Lost) != State::Lost)
        emit userInfoChanged();
}

void KCloudSvrProxy::fail(const QString& callId, const QString& message)
{
    m_waiting.take(callId).post(false, callId, cloud::encodeFailure(ResultState::Failed, message));
}
