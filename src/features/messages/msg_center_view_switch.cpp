/*
 * Mirrors two per-user switches and signals when one of them changes. The constructor takes the
 * starting values from the store; later a service connection or an account change reads them
 * again, and a pushed configuration is applied straight from its JSON. These later paths end in
 * the two setters, which emit only when the value differs from the one held.
 */
#include "features/messages/msg_center_view_switch.h"

#include "cloudclient/drel_util.h"
#include "platform/runtime/json_helper.h"
#include "platform/runtime/kcc.h"
#include "platform/runtime/logger.h"

KMsgCenterViewSwitch::KMsgCenterViewSwitch(QObject* parent, const QString& entryKey, const QString& pointKey)
    : QObject(parent)
    , m_entryKey(entryKey)
    , m_pointKey(pointKey)
{
    if (entryKey.isEmpty() || pointKey.isEmpty())
        log("KMsgCenterViewSwitch::KMsgCenterViewSwitch", "error: entry config key is empty!");
    // Assigned directly, not through the setters, because nothing can be connected to the signals
    // yet.
    m_entryEnable = qzr::kcc::value(cacheKey(m_entryKey), true).toBool();
    m_pointEnable = qzr::kcc::value(cacheKey(m_pointKey), true).toBool();
}

// Without a user the switches are the bare names.
QString KMsgCenterViewSwitch::cacheKey(const QString& name) const
{
    // The user is asked for on every call, so the same name leads to another key after the account
    // changes.
    const QString userId = PyraLiteUi::KDrelUtil::instance()->getUserId();
    if (userId.isEmpty())
        return name;
    return qzr::kcc::pluginPerfix + "kmessagecentersrv/msgcenter/" + userId + "/viewconifg/viewList/" + name;
}

void KMsgCenterViewSwitch::log(const char* operation, const QString& message) const
{
    KxLoggerLite::writeInfo("KMsgCenterViewSwitch", QStringLiteral("%1-%2:%3").arg(m_entryKey, operation, message));
}

void KMsgCenterViewSwitch::onMsgCenterSrvConnected()
{
    log("KMsgCenterViewSwitch::onMsgCenterSrvConnected", "enter");
    readUserMsgViewConfig();
}

void KMsgCenterViewSwitch::onMsgViewConfigChanged(const QJsonObject& config)
{
    log("KMsgCenterViewSwitch::onMsgViewConfigChanged", "msg view config:" + JsonHelper::convertQJsonToString(config));
    const QJsonObject views = config.value("viewList").toObject();
    // A missing or non-boolean value counts as on: a configuration of {"viewList": {}} turns both
    // switches on, whatever they were before.
    setEntryEnable(views.value(m_entryKey).toBool(true));
    setEntryPointEnable(views.value(m_pointKey).toBool(true));
}

void KMsgCenterViewSwitch::onAccountChanged()
{
    // After signing out, both switches keep their last values rather than being read under the
    // bare names.
    if (!PyraLiteUi::KDrelUtil::instance()->getUserId().isEmpty())
        readUserMsgViewConfig();
}

void KMsgCenterViewSwitch::readUserMsgViewConfig()
{
    const bool entry = qzr::kcc::flushRead(cacheKey(m_entryKey), true).toBool();
    const bool point = qzr::kcc::flushRead(cacheKey(m_pointKey), true).toBool();
    log("KMsgCenterViewSwitch::readUserMsgViewConfig",
        QStringLiteral("icon enable %1, point enable %2").arg(int(entry)).arg(int(point)));
    // The entry's signal goes out before the point's value is stored, so a slot on it that asks
    // isEntryPointEnable() still gets the old one.
    setEntryEnable(entry);
    setEntryPointEnable(point);
}

void KMsgCenterViewSwitch::setEntryEnable(bool enable)
{
    log("KMsgCenterViewSwitch::setEntryEnable", QStringLiteral("enable:%1").arg(int(enable)));
    if (enable == m_entryEnable)
        return;
    log("KMsgCenterViewSwitch::setEntryEnable", QStringLiteral("mainframe icon switch change to %1").arg(int(enable)));
    // Stored before the signal, so that a slot reading isEntryEnable() sees the new value.
    m_entryEnable = enable;
    emit msgEntryEnableChanged(enable);
}

void KMsgCenterViewSwitch::setEntryPointEnable(bool enable)
{
    log("KMsgCenterViewSwitch::setEntryPointEnable", QStringLiteral("enable:%1").arg(int(enable)));
    if (enable == m_pointEnable)
        return;
    log("KMsgCenterViewSwitch::setEntryPointEnable", QStringLiteral("icon point switch change to %1").arg(int(enable)));
    m_pointEnable = enable;
    emit msgEntryPointEnableChanged(enable);
}
