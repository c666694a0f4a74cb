#include "features/settings/desktop_plugin_fetch.h"

#include "platform/os/programs.h"
#include "platform/os/save_file.h"
#include "platform/runtime/logger.h"
#include "platform/runtime/plugin_manager.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

namespace {

constexpr QFileDevice::Permissions kProgramPermissions =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
    | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;

bool sameSum(const QByteArray& body, const QString& sha256)
{
    return QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex() == sha256.trimmed().toLower().toLatin1();
}

} // namespace

KPluginLoader::KPluginLoader(const QString& name, QObject* parent)
    : QObject(parent)
    , m_name(name)
{
}

QString KPluginLoader::programPath(const QString& name)
{
    const QString folder = KPluginManager::instance()->getPluginPath(name);
    const QString program = folder.isEmpty() ? QString() : folder + '/' + name;
    return os::isProgram(program) ? program : QString();
}

bool KPluginLoader::isInstalled(const QString& name)
{
    return !programPath(name).isEmpty();
}

bool KPluginLoader::isPluginConfiged() const
{
    return isInstalled(m_name) || m_sources.value(m_name).isValid();
}

KPluginLoader::State KPluginLoader::state(const QString& name) const
{
    if (m_loading && (name == m_current || m_queue.contains(name)))
        return State::Loading;
    return isInstalled(name) ? State::Loaded : State::NotInstalled;
}

void KPluginLoader::load(LoadMode)
{
    if (m_loading)
        return;
    m_loading = true;
    m_queue.clear();
    // A dependency that has no source is one that this system does without.
    for (const QString& dependency : m_dependencies) {
        if (!isInstalled(dependency) && m_sources.value(dependency).isValid())
            m_queue << dependency;
    }
    if (!isInstalled(m_name))
        m_queue << m_name;
    // The outcome comes from the event loop, as it does after a download.
    QTimer::singleShot(0, this, &KPluginLoader::next);
}

void KPluginLoader::next()
{
    if (m_queue.isEmpty()) {
        m_loading = false;
        m_current.clear();
        emit loadProgress(1.0);
        emit pluginLoadSuccess();
        return;
    }
    m_current = m_queue.takeFirst();
    const Source source = m_sources.value(m_current);
    if (!source.isValid())
        return fail(m_current + " is not installed, and there is no source for it");
    if (!m_network)
        m_network = new QNetworkAccessManager(this);
    QNetworkRequest request(source.address);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    m_reply = m_network->get(request);
    const bool isDependency = m_current != m_name;
    connect(m_reply, &QNetworkReply::downloadProgress, this, [this, isDependency](qint64 received, qint64 total) {
        if (total > kMostBytes || received > kMostBytes) {
            m_reply->abort();
            return;
        }
        const double share = total > 0 ? double(received) / double(total) : 0.0;
        emit loadProgress(isDependency ? share / 2 : 0.5 + share / 2);
    });
    connect(m_reply, &QNetworkReply::finished, this, [this, name = m_current, reply = m_reply.data()] {
        reply->deleteLater();
        onFetched(name, reply);
    });
}

void KPluginLoader::onFetched(const QString& name, QNetworkReply* reply)
{
    if (reply->error() != QNetworkReply::NoError)
        return fail(name + " could not be fetched: " + reply->errorString());
    const QByteArray body = reply->readAll();
    if (!sameSum(body, m_sources.value(name).sha256))
        return fail(name + " was fetched, but it is not the plug-in that the sum names");

    // Installed beside its place and moved in whole, so that a plug-in is either all there or not at all.
    const QString folder = KPluginManager::userPluginFolder(name);
    const QString staging = QFileInfo(folder).path() + "/." + name + ".installing";
    QDir(staging).removeRecursively();
    if (!os::saveFile(staging + '/' + name, body, kProgramPermissions))
        return fail(name + " could not be written");
    QDir(folder).removeRecursively();
    if (!QDir().rename(staging, folder) || !os::syncFolder(QFileInfo(folder).path()))
        return fail(name + " could not be put in its place");
    next();
}

void KPluginLoader::fail(const QString& why)
{
    KxLoggerLite::writeWarning("narvbox", "plug-in load: " + why);
    m_loading = false;
    m_queue.clear();
    m_current.clear();
    emit pluginLoadFailed();
}
