#include "features/messages/message_center_proxy.h"

#include "cloudclient/drel_util.h"
#include "platform/runtime/kcc.h"
#include "platform/runtime/plugin_manager.h"
#include "platform/runtime/product.h"

#include <QCoreApplication>
#include <QMetaMethod>
#include <QTimer>

using PyraLiteUi::KDrelUtil;

namespace {

const QString kServiceObjectName = QStringLiteral("kmessagecentersrv_obj");

/// The service is another plug-in's, and known only by the names of its signals; so is what they reach here.
QMetaObject::Connection connectByName(QObject* sender, const char* signal, QObject* receiver, const char* slot)
{
    const QMetaObject* from = sender->metaObject();
    const QMetaObject* to = receiver->metaObject();
    const int signalIndex = from->indexOfSignal(QMetaObject::normalizedSignature(signal));
    const int slotIndex = to->indexOfMethod(QMetaObject::normalizedSignature(slot));
    if (signalIndex < 0 || slotIndex < 0)
        return {};
    return QObject::connect(sender, from->method(signalIndex), receiver, to->method(slotIndex), Qt::UniqueConnection);
}

} // namespace

KPluginApiObjBase::KPluginApiObjBase(QObject* parent, const QString& objName)
    : QObject(parent)
    , m_objName(objName)
{
}

KPluginApiObjBase::~KPluginApiObjBase()
{
    m_apiObj.clear();
}

void KPluginApiObjBase::onUpdateApiInstanceObj()
{
    KPluginManager* manager = KPluginManager::instance();
    if (manager->getPluginInstanceObject(m_objName))
        onPluginInstanceObjectRegisted(m_objName);
    connect(manager, &KPluginManager::pluginInstanceObjectRegisted, this,
            &KPluginApiObjBase::onPluginInstanceObjectRegisted, Qt::UniqueConnection);
}

void KPluginApiObjBase::onPluginInstanceObjectRegisted(const QString& name)
{
    if (name != m_objName)
        return;
    QObject* object = KPluginManager::instance()->getPluginInstanceObject(name);
    if (!object) {
        m_apiObj.clear();
        return;
    }
    if (object == m_apiObj)
        return;
    m_apiObj = object;
    connectApiObj();
    emit apiObjInit();
}

void KPluginApiObjBase::onAppAboutToQuit()
{
    disconnectApiObj();
    m_apiObj.clear();
}

KMessagecenterProxy* KMessagecenterProxy::instance()
{
    static KMessagecenterProxy* const proxy = [] {
        auto* made = new KMessagecenterProxy(QCoreApplication::instance());
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, made,
                &KMessagecenterProxy::onAppAboutToQuit);
        QTimer::singleShot(0, made, &KMessagecenterProxy::onUpdateApiInstanceObj);
        return made;
    }();
    return proxy;
}

KMessagecenterProxy::KMessagecenterProxy(QObject* parent)
    : KPluginApiObjBase(parent, kServiceObjectName)
    , m_viewSwitch(new KMsgCenterViewSwitch(this, "narvbox_msgicon", "narvbox_msgicon_redpoint"))
    , m_msgCenterV2Enable(readV2Switch())
{
    connect(m_viewSwitch, &KMsgCenterViewSwitch::msgEntryEnableChanged, this,
            &KMessagecenterProxy::msgIconEnableChanged);
    connect(m_viewSwitch, &KMsgCenterViewSwitch::msgEntryPointEnableChanged, this,
            &KMessagecenterProxy::msgIconPointEnableChanged);
    connect(this, &KPluginApiObjBase::apiObjInit, this, &KMessagecenterProxy::onApiObjInit);
    onUserLoginStatusChange();
    connect(KDrelUtil::instance(), &KDrelUtil::userLoginStatusChange, this,
            &KMessagecenterProxy::onUserLoginStatusChange);
}

bool KMessagecenterProxy::readV2Switch()
{
    if (qzr::kcmc::support("Palvane"))
        return qzr::kcc::flushRead(qzr::kcc::pluginPerfix + "cloudModule/isMessageCenterV2Enable", false).toBool();
    return qzr::kcmc::support("isMessageCenterV2");
}

bool KMessagecenterProxy::isMsgEntryVisible() const
{
    if (m_msgCenterV2Enable)
        return m_viewSwitch->isEntryEnable();
    return qzr::kcmc::value("EntryControl", "msgcenter/tamselEntry") != QLatin1String("hidden");
}

void KMessagecenterProxy::showMsgPanel(const QString& source, const QJsonObject& params)
{
    if (m_apiObj)
        QMetaObject::invokeMethod(m_apiObj, "showMsgPanel", Qt::QueuedConnection, Q_ARG(QString, source),
                                  Q_ARG(QJsonObject, params));
}

void KMessagecenterProxy::connectApiObj()
{
    if (!m_apiObj)
        return;
    m_apiConnections = {
        connectByName(m_apiObj, "unshownMsgFlagChanged(bool)", this, "onUnshownMsgFlagChanged(bool)"),
        connectByName(m_apiObj, "msgCenterV2SwitchChange(bool)", this, "onMsgCenterV2SwitchChanged(bool)"),
        connectByName(m_apiObj, "msgViewConfigChanged(QJsonObject)", this, "onMsgViewConfigChanged(QJsonObject)"),
    };
}

void KMessagecenterProxy::disconnectApiObj()
{
    for (const QMetaObject::Connection& connection : std::exchange(m_apiConnections, {}))
        disconnect(connection);
}

void KMessagecenterProxy::onApiObjInit()
{
    if (qzr::kcmc::support("Palvane")) {
        if (const bool enable = readV2Switch(); enable != m_msgCenterV2Enable) {
            m_msgCenterV2Enable = enable;
            emit msgCenterV2SwitchChanged(enable);
        }
    }
    m_viewSwitch->onMsgCenterSrvConnected();
    queryUnshownMsg();
}

void KMessagecenterProxy::onMsgCenterV2SwitchChanged(bool enable)
{
    if (std::exchange(m_msgCenterV2Enable, enable) != enable)
        emit msgCenterV2SwitchChanged(enable);
}

void KMessagecenterProxy::onUnshownMsgFlagChanged(bool unshown)
{
    if (std::exchange(m_hasUnshownMsg, unshown) != unshown)
        emit unshownMsgFlagChanged(unshown);
}

void KMessagecenterProxy::onMsgViewConfigChanged(const QJsonObject& config)
{
    m_viewSwitch->onMsgViewConfigChanged(config);
}

void KMessagecenterProxy::onUserLoginStatusChange()
{
    if (KDrelUtil::instance()->getUserId().isEmpty())
        onUnshownMsgFlagChanged(false);
    else
        queryUnshownMsg();
    m_viewSwitch->onAccountChanged();
}

void KMessagecenterProxy::queryUnshownMsg()
{
    if (!m_apiObj)
        return;
    bool unshown = false;
    if (QMetaObject::invokeMethod(m_apiObj, "hasUnshownMsg", Qt::DirectConnection, Q_RETURN_ARG(bool, unshown)))
        onUnshownMsgFlagChanged(unshown);
}
