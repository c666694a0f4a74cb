#pragma once

#include "schema/results_types.h"

#include <QMutex>
#include <QObject>

/// The signed-in person's package in the company, as the enterprise panel shows it.
struct KNarvBoxEnterprisePackageInfo
{
    qint64 spaceTotal = 0;
    qint64 spaceUsed = 0;
    QString packageType;
    QString packageName;
    QString expireTime;
    QString spaceUse;
    /// 1 super administrator, 2 administrator, 3 member.
    int role = 3;
    int memberLimit = 20;
    int memberCount = 1;
    int daysLeft = 46;
    bool isFreePackage = true;
};

/// The promotion at the head of the enterprise user card.
struct KNarvBoxEnterpriseHeadInfo
{
    QString url;
    QString text;
    QString color;
    QString taskId;
    QString picture;
    QString policyId;
    QString buttonUrl;
    QString buttonCopy;
    QString buttonColor;
    /// The hexadecimal MD5 of an SVG picture's address.
    QString iconKey;
};

/// The promotion of the enterprise cloud-space card.
struct KNarvBoxEnterpriseSpaceInfo
{
    QString buttonCopy;
    QString buttonUrl;
    QString policyId;
    QString taskId;
};

Q_DECLARE_METATYPE(KNarvBoxEnterprisePackageInfo)
Q_DECLARE_METATYPE(KNarvBoxEnterpriseHeadInfo)
Q_DECLARE_METATYPE(KNarvBoxEnterpriseSpaceInfo)

/// What the enterprise panel knows of the person's company: the package, the two promotions, whether the person may
/// invite members and the company's service description. Each answer is kept and announced; a change of the login or
/// of the company's space clears everything and asks again. Readers copy the records under the mutex.
class KNarvBoxEnterpriseInfoConfig : public QObject
{
    Q_OBJECT

public:
    /// The one object of the process, made on first use.
    static KNarvBoxEnterpriseInfoConfig* instance();

    KNarvBoxEnterprisePackageInfo package() const;
    KNarvBoxEnterpriseHeadInfo head() const;
    KNarvBoxEnterpriseSpaceInfo space() const;
    bool hasInvitePermission() const;
    /// Every record has come and none is being asked for.
    bool allReceived() const;

    /// Asked each time the panel is shown.
    void refreshPackageInfo();
    void requestHeadConfig();
    void requestSpaceConfig();

    mutable QMutex mutex;

signals:
    /// \a spaceFromReply is true only when the allocated-space reply supplied the figures.
    void requestedEnterprisePackageConfig(const KNarvBoxEnterprisePackageInfo& info, bool spaceFromReply = false);
    void requestedEnterpriseHeadConfig(const KNarvBoxEnterpriseHeadInfo& info);
    void requestedEnterpriseSpaceConfig(const KNarvBoxEnterpriseSpaceInfo& info);
    void requestedEnterpriseInvitePermisson();
    void requestedEnterpriseServiceDescription(const QString& description);

private slots:
    void onRequestEnterpriseHeadConfig(bool ok, const QString& callId, const DrelIpcResult& result);
    void onRequestEnterpriseSpaceConfig(bool ok, const QString& callId, const DrelIpcResult& result);
    void onRequestEnterpriseInvitePermisson(bool ok, const QString& callId, const DrelIpcResult& result);
    void onRequestEnterpriseUserAllocatedSpaceInfo(bool ok, const QString& callId, const DrelIpcResult& result);
    void onRequestEnterpriseServiceDescription(bool ok, const QString& callId, const DrelIpcResult& result);
    void onLoginStateChange();

private:
    KNarvBoxEnterpriseInfoConfig();

    void requestInvitePermission();
    void requestServiceDescription();
    void requestAllocatedSpaceInfo();

    bool invitePermission = false;
    KNarvBoxEnterprisePackageInfo packageInfo;
    bool packageRequesting = false;
    bool packageReceived = false;
    KNarvBoxEnterpriseHeadInfo headInfo;
    bool headRequesting = false;
    bool headReceived = false;
    KNarvBoxEnterpriseSpaceInfo spaceInfo;
    bool spaceRequesting = false;
    bool spaceReceived = false;
};
