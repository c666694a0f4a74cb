#pragma once

#include "core/http_interface.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QMap>
#include <QObject>

class NarvBoxMainWindowBase;

/// Keeps one membership of the signed-in person in view: the running one that ends first or, when all have run out,
/// the one that ran out last. It learns them from the cloud service's expiry request, asks again after a renewal, and
/// tells the user menu how many days are left or have passed.
class KNarvBoxVipExpiryTracker : public QObject
{
    Q_OBJECT

public:
    static constexpr quint32 kUnset = 0xFFFFFFFF;
    /// Within this many days of the end, the menu offers a renewal.
    static constexpr quint32 kSetDays = 30;
    /// Expiry requests are never sent closer together.
    static constexpr qint64 kRequestIntervalMs = 5000;

    struct Membership
    {
        /// Seconds since 1970 UTC.
        quint32 expiry = kUnset;
        quint32 memberId = kUnset;

        bool isSet() const { return expiry != kUnset || memberId != kUnset; }
        bool operator==(const Membership&) const = default;
    };

    /// Follows the core's cloud service, the cloud utility and \a mainWindow, where they exist.
    explicit KNarvBoxVipExpiryTracker(NarvBoxMainWindowBase* mainWindow, QObject* parent = nullptr);

    /// The membership that the "data" text of an expiry answer names; unset for an answer that cannot be used.
    static Membership readExpiryAnswer(const std::string& data);

    Membership tracked() const { return m_tracked; }

    /// Emits the expiry signals for the tracked membership, as seen at \a now; none while it is unset.
    void reportExpiry(const QDateTime& now = QDateTime::currentDateTime());
    /// Sends the expiry request, unless one went out less than five seconds ago.
    void requestExpiry();

public slots:
    void onMainWindowShowToFront();
    void onUserVipInfoUpdate();
    /// A renewal of the tracked membership makes it ask again.
    void onVipInfoChanged(const QMap<QString, QString>& info);
    void onLoginStatusChanged();

signals:
    void sigExpiredWithinSetDaysCount(quint32 memberId, quint32 days);
    void sigExpiringWithinSetDaysCount(quint32 memberId, quint32 days);
    void sigExpireWithoutSetDays();
    void sigExpireDaysCount(quint32 memberId, quint32 days, bool expired);

private:
    void onExpiryAnswer(const std::string& data);

    KNarvBoxHttpVipExpiryInfo m_expiryRequest;
    KNarvBoxCdnHttpAccessor m_recommendationRequest{KNarvBoxCdnHttpAccessor::VipUpgradeButton};
    Membership m_tracked;
    bool m_shown = false;
    /// A clock that the time of day does not move.
    QElapsedTimer m_lastRequest;
};
