#include "mainwindow/header/vip_expiry_tracker.h"

#include "cloudclient/drel_util.h"
#include "core/cloud_svr.h"
#include "core/core_base.h"
#include "core/helpers/preferences.h"
#include "core/main_window_base.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <limits>
#include <map>
#include <optional>

using PyraLiteUi::KDrelUtil;
using Membership = KNarvBoxVipExpiryTracker::Membership;

namespace {

/// A number field: 0 when absent, nothing when it holds text, an array or an object.
std::optional<double> numberField(const QJsonObject& object, const QString& key)
{
    const QJsonValue value = object.value(key);
    if (value.isString() || value.isArray() || value.isObject())
        return std::nullopt;
    return value.toDouble(0);
}

std::optional<quint32> memberIdField(const QJsonObject& object)
{
    const std::optional<double> number = numberField(object, "memberid");
    if (!number || *number != std::trunc(*number) || *number < std::numeric_limits<qint32>::min()
        || *number > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return static_cast<quint32>(static_cast<qint32>(*number));
}

std::optional<quint32> expiryField(const QJsonObject& object)
{
    const std::optional<double> number = numberField(object, "expire_time");
    if (!number)
        return std::nullopt;
    // The low 32 bits of the whole seconds.
    return static_cast<quint32>(static_cast<qint64>(*number));
}

bool isSignedIn()
{
    return narvbox::isSignedIn();
}

} // namespace

KNarvBoxVipExpiryTracker::KNarvBoxVipExpiryTracker(NarvBoxMainWindowBase* mainWindow, QObject* parent)
    : QObject(parent)
{
    connect(KDrelUtil::instance(), &KDrelUtil::userLoginStatusChange, this,
            &KNarvBoxVipExpiryTracker::onLoginStatusChanged);
    if (const NarvBoxCloudSvr* service = narvbox::cloudSvr()) {
        connect(service, &NarvBoxCloudSvr::vipInfoUpdated, this, &KNarvBoxVipExpiryTracker::onUserVipInfoUpdate);
        connect(service, &NarvBoxCloudSvr::signal_vipInfoChanged, this, &KNarvBoxVipExpiryTracker::onVipInfoChanged);
    }
    if (mainWindow) {
        connect(mainWindow, &NarvBoxMainWindowBase::windowShowToFront, this,
                &KNarvBoxVipExpiryTracker::onMainWindowShowToFront);
    }
}

Membership KNarvBoxVipExpiryTracker::readExpiryAnswer(const std::string& data)
{
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(data));
    const QJsonObject answer = document.object();
    const QJsonValue vips = answer.value("vips");
    if (!vips.isArray() || vips.toArray().isEmpty())
        return {};
    const std::optional<double> serverTime = numberField(answer, "server_time");
    if (!serverTime)
        return {};

    // By member id as an unsigned number; a later entry of the same id replaces the earlier one.
    std::map<quint32, quint32> expiries;
    bool allExpired = true;
    for (const QJsonValue& entry : vips.toArray()) {
        if (!entry.isObject())
            return {};
        const std::optional<quint32> memberId = memberIdField(entry.toObject());
        const std::optional<quint32> expiry = expiryField(entry.toObject());
        if (!memberId || !expiry)
            return {};
        expiries[*memberId] = *expiry;
        allExpired = allExpired && !(*expiry > *serverTime);
    }

    const auto running = [&](quint32 expiry) { return expiry > *serverTime; };
    auto candidate = expiries.begin();
    for (auto entry = expiries.begin(); entry != expiries.end(); ++entry) {
        const bool laterOrSame = entry->second > candidate->second
                                 || (entry->second == candidate->second && entry->first > candidate->first);
        const bool soonerOrSame = entry->second < candidate->second
                                  || (entry->second == candidate->second && entry->first > candidate->first);
        if (allExpired ? laterOrSame : running(entry->second) && (!running(candidate->second) || soonerOrSame))
            candidate = entry;
    }
    return {.expiry = candidate->second, .memberId = candidate->first};
}

void KNarvBoxVipExpiryTracker::reportExpiry(const QDateTime& now)
{
    if (!m_tracked.isSet())
        return;
    const quint32 expiry = m_tracked.expiry;
    const bool expired = expiry < static_cast<quint32>(now.toSecsSinceEpoch());
    const auto days = static_cast<quint32>(std::abs(QDateTime::fromSecsSinceEpoch(expiry).daysTo(now)));
    if (days > kSetDays)
        emit sigExpireWithoutSetDays();
    else if (expired)
        emit sigExpiredWithinSetDaysCount(m_tracked.memberId, days);
    else
        emit sigExpiringWithinSetDaysCount(m_tracked.memberId, days);
    emit sigExpireDaysCount(m_tracked.memberId, days, expired);
}

void KNarvBoxVipExpiryTracker::requestExpiry()
{
    if (m_lastRequest.isValid() && m_lastRequest.elapsed() < kRequestIntervalMs)
        return;
    m_lastRequest.start();
    m_expiryRequest.request([this](const std::string& data) { onExpiryAnswer(data); });
}

void KNarvBoxVipExpiryTracker::onExpiryAnswer(const std::string& data)
{
    m_tracked = readExpiryAnswer(data);
    // Its answer is for the upgrade button, which has no use for it here.
    m_recommendationRequest.request([](const std::string&) {});
}

void KNarvBoxVipExpiryTracker::onMainWindowShowToFront()
{
    if (isSignedIn() && narvbox::NarvBoxHelper::isCdnSettingSupported() && !m_shown)
        requestExpiry();
    m_shown = true;
}

void KNarvBoxVipExpiryTracker::onUserVipInfoUpdate()
{
    if (isSignedIn() && m_shown && narvbox::NarvBoxHelper::isCdnSettingSupported())
        requestExpiry();
}

void KNarvBoxVipExpiryTracker::onVipInfoChanged(const QMap<QString, QString>& info)
{
    const QJsonObject notice = QJsonDocument::fromJson(info.value("vipInfo").toUtf8()).object();
    const QJsonObject vip = notice.value("vip").toObject();
    if (notice.isEmpty() || vip.isEmpty() || m_tracked.memberId == kUnset)
        return;
    bool renewed = false;
    for (const QJsonValue& entry : vip.value("enabled").toArray()) {
        const QJsonObject membership = entry.toObject();
        if (static_cast<quint32>(membership.value("memberid").toInt(0)) != m_tracked.memberId)
            continue;
        renewed = membership.value("expire_time").toVariant().toULongLong() > m_tracked.expiry;
        break;
    }
    if (renewed && narvbox::NarvBoxHelper::isCdnSettingSupported())
        requestExpiry();
}

void KNarvBoxVipExpiryTracker::onLoginStatusChanged()
{
    if (!isSignedIn())
        m_tracked = {};
}
