/*
 * Keeps one current recommendation from the cloud service and tells listeners how an answer was
 * judged. A request goes out through the message router, the answer comes back as JSON by signal,
 * is parsed into m_info, and its verdict is announced even when it is refused. A change of
 * membership starts a fresh request. Usage events take their fields from m_info at the moment of
 * posting, so they must be posted before that record is cleared or replaced.
 */
#include "features/userpanel/recommend_mgr.h"

#include "core/cloud_svr.h"
#include "core/core_base.h"
#include "core/settings/user_panels.h"
#include "core/usage_event.h"
#include "platform/runtime/json_helper.h"
#include "platform/runtime/logger.h"
#include "routers/message_router.h"

#include <QJsonObject>

NarvBoxRecommendMgr* NarvBoxRecommendMgr::instance()
{
    // The object is never deleted, so its destructor does not run at program exit.
    static NarvBoxRecommendMgr* const manager = new NarvBoxRecommendMgr;
    return manager;
}

NarvBoxRecommendMgr::NarvBoxRecommendMgr()
{
    connect(NarvBoxMessageRouter::instance(), &NarvBoxMessageRouter::sigRecommendDataFinished, this,
            &NarvBoxRecommendMgr::onRecommendDataUpdate);
    if (const NarvBoxCloudSvr* service = narvbox::cloudSvr())
        connect(service, &NarvBoxCloudSvr::signal_vipInfoChanged, this, &NarvBoxRecommendMgr::onUserVipInfoChanged);
}

void NarvBoxRecommendMgr::requestRecommend()
{
    // Only the exact text "true" enables requests; "True" or "1" does not. The static keeps the
    // first reading for the rest of the process, so a later change of the setting has no effect
    // here.
    static const bool enabled = narvbox::settings::enablePreciseRecommend.value() == QLatin1String("true");
    if (!enabled) {
        KxLoggerLite::writeInfo("narvbox", "Precise Recommend is disabled");
        return;
    }
    NarvBoxMessageRouter::instance()->requestRecommendData();
}

// A refusal returns before anything is stored: the former recommendation stays held and changed
// keeps the value that the caller gave it.
bool NarvBoxRecommendMgr::parseRecommendData(const QString& json, bool& changed)
{
    const QJsonObject answer = JsonHelper::convertStringToQJson(json);
    if (answer.isEmpty() || answer.value("result").toString() != QLatin1String("ok"))
        return false;
    const QJsonObject data = answer.value("data").toObject();
    if (data.isEmpty() || data.value("label_id").toString().isEmpty())
        return false;
    PreciseRecommendInfo info;
    info.jump_mod = data.value("jump_mod").toString();
    info.btn_msg = data.value("btn_msg").toString();
    info.link = data.value("link").toString();
    info.seceneid = data.value("seceneid").toString();
    info.type = data.value("type").toString();
    info.label_id = data.value("label_id").toString();
    if (const QJsonObject extra = data.value("extra").toObject(); !extra.isEmpty()) {
        info.csource = extra.value("csource").toString();
        info.defaulttime = extra.value("defaulttime").toString();
        info.pay_config = extra.value("pay_config").toString();
        info.recommendid = extra.value("recommendid").toString();
    }
    // The comparison has to precede the assignment; after it the two records would be the same.
    changed = !(info == m_info);
    m_info = info;
    m_rawText = json;
    return true;
}

void NarvBoxRecommendMgr::onRecommendDataUpdate(const QString& json)
{
    bool changed = false;
    const bool accepted = parseRecommendData(json, changed);
    emit sigRecommendDataUpdate(accepted, changed);
}

void NarvBoxRecommendMgr::onUserVipInfoChanged(const QMap<QString, QString>& info)
{
    const QString oldType = info.value("oldUserType");
    const QJsonObject vipInfo = JsonHelper::convertStringToQJson(info.value("vipInfo"));
    QString newType;
    // Without a "vip" object the new type stays empty and so differs from any old type that is
    // given. With oldUserType "10" and memberid 20 a request goes out; with memberid 10 none does.
    if (const QJsonObject vip = vipInfo.value("vip").toObject(); !vipInfo.isEmpty() && !vip.isEmpty())
        newType = QString::number(vip.value("memberid").toInt());
    if (!oldType.isEmpty() && oldType != newType)
        requestRecommend();
}

void NarvBoxRecommendMgr::notifyRecommendClose()
{
    NarvBoxMessageRouter::instance()->notifyRecommendClose();
}

void NarvBoxRecommendMgr::postRecommendEvent(const QString& name, bool withJumpMode)
{
    const QString userType = NarvBoxCloudSvr::userType();
    narvbox::UsageFields fields{
        {"label_id", m_info.label_id}, {"scene_id", m_info.seceneid}, {"type", m_info.type}, {"usertype", userType}};
    if (narvbox::cloudSvr())
        fields.insert("_user_type", userType);
    if (withJumpMode)
        fields.insert("jump_mod", m_info.jump_mod);
    if (name == QLatin1String("narvbox_mainbox_precisionlinktext_click"))
        fields.insert("target", m_info.link);
    narvbox::postUsageEvent(name, fields);
}
