/*
 * Gathers what the enterprise panel shows from two sources: the account SDK, read on the spot, and
 * server requests answered later in the onRequest... slots. refreshPackageInfo() copies the
 * account's figures first, then asks the server for whatever the role calls for. A reply slot
 * stores the fields it recognises, updates the received and requesting flags where its record has
 * them, and emits the matching signal. A change of login or of the company's space comes in
 * through onLoginStateChange(), which empties the three records, announces them empty and starts
 * again if someone is signed in.
 */
#include "features/userpanel/enterprise_info_config.h"

#include "cloudclient/drel_util.h"
#include "core/cloud_svr.h"
#include "core/core_base.h"
#include "core/request.h"
#include "platform/cloud/account_sdk.h"
#include "platform/runtime/product.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutexLocker>

#include <optional>

namespace {

// Empty when the service is absent. getUserCompanyInfo() fills a fresh record, so an id from an
// earlier call can't linger here.
QString companyId()
{
    const NarvBoxCloudSvr* service = narvbox::cloudSvr();
    if (!service)
        return {};
    KCompanyInfoCache company;
    service->getUserCompanyInfo(company);
    return company.companyId;
}

/// The "response" object of a reply whose state is success; empty when there is none.
std::optional<QJsonObject> response(const DrelIpcResult& result)
{
    if (result.state != ResultState::Ok)
        return std::nullopt;
    const QString text = replyEntry(result, "response");
    if (text.isEmpty())
        return std::nullopt;
    // Text that isn't a JSON object still yields an engaged optional holding an empty object,
    // because fromJson() then gives a document without one. Callers therefore have to test for the
    // keys they need and not rely on the optional alone.
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

/// Calls \a take with the key and value of each text element of the reply's "data".
template <typename Take>
void walkTexts(const QJsonObject& object, Take take)
{
    if (!object["data"].isArray())
        return;
    for (const QJsonValue& element : object["data"].toArray()) {
        const QJsonObject item = element.toObject();
        if (!item["type"].isString() || !item["key"].isString() || !item["value"].isString())
            continue;
        const QString value = item["value"].toString();
        // An empty value is passed over, so the field it names keeps what it held before.
        if (!value.isEmpty() && item["type"].toString() == QLatin1String("text"))
            take(item["key"].toString(), value);
    }
}

QString asText(const QJsonValue& value)
{
    // Going through QVariant accepts an id sent as a number or as text: 1200 and "1200" both
    // become "1200", whereas QJsonValue::toString() would give an empty string for the number.
    return value.toVariant().toString();
}

// Works for any record with policyId and taskId. An id the reply leaves out stays as it was.
template <typename Record>
void takeIds(const QJsonObject& object, Record& record)
{
    if (object.contains("policy_id"))
        record.policyId = asText(object["policy_id"]);
    if (object.contains("task_id"))
        record.taskId = asText(object["task_id"]);
}

QVariantMap promotionEntries(const QString& windowKey)
{
    QVariantMap entries{{"windowKey", windowKey}, {"utmSoucre", "pc_office"}, {"utmMedium", "profile_yunpan"}};
    // With no company known the entry is left out altogether, not sent empty.
    if (const QString company = companyId(); !company.isEmpty())
        entries.insert("companyId", company);
    return entries;
}

} // namespace

KNarvBoxEnterpriseInfoConfig* KNarvBoxEnterpriseInfoConfig::instance()
{
    // Lives until the process ends, as the panels that read it may.
    static KNarvBoxEnterpriseInfoConfig* const config = new KNarvBoxEnterpriseInfoConfig;
    return config;
}

KNarvBoxEnterpriseInfoConfig::KNarvBoxEnterpriseInfoConfig()
{
    // Registered by type so that the records can travel as signal arguments through queued
    // connections, which need to copy them by metatype.
    qRegisterMetaType<KNarvBoxEnterprisePackageInfo>();
    qRegisterMetaType<KNarvBoxEnterpriseHeadInfo>();
    qRegisterMetaType<KNarvBoxEnterpriseSpaceInfo>();
    // Nothing can be connected to this object yet, so a package announced during construction is
    // heard by no one; it can still be read through package().
    refreshPackageInfo();
    requestHeadConfig();
    requestSpaceConfig();
    if (auto* sdk = kacctoutsdk::KAccountSdkProxy::instance()) {
        sdk->registerNotification("companyServiceSpaceInfo");
        // A notice about the company's space takes the same path as a login change: everything is
        // cleared and asked for again, not just the space figures.
        connect(sdk, &kacctoutsdk::KAccountSdkProxy::companyServiceSpaceInfoChanged, this,
                &KNarvBoxEnterpriseInfoConfig::onLoginStateChange);
    }
    connect(PyraLiteUi::KDrelUtil::instance(), &PyraLiteUi::KDrelUtil::userLoginStatusChange, this,
            &KNarvBoxEnterpriseInfoConfig::onLoginStateChange);
}

// Hands out a copy, so the lock ends with the call and a later reply can't alter what the caller
// holds. The mutex is public and not recursive: calling this or the other locked readers while
// holding it would deadlock. For the same reason signals have to be emitted with it free, since
// slots may call back into these readers.
KNarvBoxEnterprisePackageInfo KNarvBoxEnterpriseInfoConfig::package() const
{
    QMutexLocker lock(&mutex);
    return packageInfo;
}

KNarvBoxEnterpriseHeadInfo KNarvBoxEnterpriseInfoConfig::head() const
{
    QMutexLocker lock(&mutex);
    return headInfo;
}

KNarvBoxEnterpriseSpaceInfo KNarvBoxEnterpriseInfoConfig::space() const
{
    QMutexLocker lock(&mutex);
    return spaceInfo;
}

bool KNarvBoxEnterpriseInfoConfig::hasInvitePermission() const
{
    QMutexLocker lock(&mutex);
    return invitePermission;
}

bool KNarvBoxEnterpriseInfoConfig::allReceived() const
{
    QMutexLocker lock(&mutex);
    // The received flags stay true while a record is asked for anew, so they aren't enough alone.
    // On a second refresh packageReceived is still true from the first, and packageRequesting
    // keeps the result false until the new reply.
    return packageReceived && headReceived && spaceReceived && !packageRequesting && !headRequesting
           && !spaceRequesting;
}

void KNarvBoxEnterpriseInfoConfig::refreshPackageInfo()
{
    if (auto* sdk = kacctoutsdk::KAccountSdkProxy::instance()) {
        // Without an account record the previous package stays, and its role decides the steps
        // below.
        if (const auto account = sdk->enterpriseInfo()) {
            packageInfo.role = account->role;
            packageInfo.memberLimit = account->memberLimit;
            packageInfo.memberCount = account->memberCount;
            packageInfo.packageName = account->packageName;
            packageInfo.expireTime = account->expireTime;
            packageInfo.spaceTotal = qint64(account->totalSpace);
            packageInfo.spaceUsed = qint64(account->usedSpace);
            packageInfo.isFreePackage = account->isFreePackage;
            packageInfo.packageType = account->packageType;
            packageInfo.spaceUse = account->spaceUse;
            const QDateTime expiry = QDateTime::fromString(account->expireTime, Qt::ISODateWithMs);
            // daysTo() counts calendar days, not spans of 24 hours: from 23:00 today to 01:00
            // tomorrow is 1. A date two days past gives -2, and text that can't be parsed gives 0.
            packageInfo.daysLeft = expiry.isValid() ? int(QDateTime::currentDateTime().daysTo(expiry)) : 0;
        }
    }
    // Roles 1 and 2 may invite at once; a member starts from false until the server answers. This
    // has to precede the package signal, because its listeners read the permission again.
    invitePermission = packageInfo.role < 3;
    if (packageInfo.role == 3)
        requestInvitePermission();
    // For role 1 the account's figures are final, so the record is complete here. For other roles
    // they only stand in until the allocated-space reply, which makes the announcement.
    if (packageInfo.role == 1) {
        packageReceived = true;
        emit requestedEnterprisePackageConfig(packageInfo, false);
    } else {
        requestAllocatedSpaceInfo();
    }
    if (qzr::i18n::internationalUi())
        requestServiceDescription();
}

void KNarvBoxEnterpriseInfoConfig::requestHeadConfig()
{
    if (!narvbox::cloudSvr())
        return;
    // Raised before send(), so that the reply slot's reset comes last however soon the answer
    // arrives. When the service is absent the flags aren't touched.
    headRequesting = true;
    genericRequest("getPromoPolicy", promotionEntries("pc_yun_educate_privilege"))
        .send(this, &KNarvBoxEnterpriseInfoConfig::onRequestEnterpriseHeadConfig);
}

void KNarvBoxEnterpriseInfoConfig::requestSpaceConfig()
{
    if (!narvbox::cloudSvr())
        return;
    spaceRequesting = true;
    // The same call as for the head promotion; the window key picks the promotion, and a separate
    // slot keeps the two replies apart.
    genericRequest("getPromoPolicy", promotionEntries("profile_company_space_buy"))
        .send(this, &KNarvBoxEnterpriseInfoConfig::onRequestEnterpriseSpaceConfig);
}

void KNarvBoxEnterpriseInfoConfig::requestInvitePermission()
{
    if (!narvbox::cloudSvr())
        return;
    const KDrelIpcLoginCache login = narvbox::loginInfo();
    genericRequest(
        "checkUserCompanyPermissions",
        {{"permissions", "plus.org.all.departerment.edit"}, {"userId", login.userId}, {"companyId", login.companyId}})
        .send(this, &KNarvBoxEnterpriseInfoConfig::onRequestEnterpriseInvitePermisson);
}

void KNarvBoxEnterpriseInfoConfig::requestServiceDescription()
{
    if (!narvbox::cloudSvr())
        return;
    genericRequest("getCompanyServiceSpace", {{"companyIds", companyId()}})
        .send(this, &KNarvBoxEnterpriseInfoConfig::onRequestEnterpriseServiceDescription);
}

void KNarvBoxEnterpriseInfoConfig::requestAllocatedSpaceInfo()
{
    // One request at a time: a refresh made while one is under way is dropped, and the pending
    // answer serves both.
    if (packageRequesting || !narvbox::cloudSvr())
        return;
    packageRequesting = true;
    genericRequest("getCompanyUserAllocatedSpaceInfo", {{"companyId", companyId()}})
        .send(this, &KNarvBoxEnterpriseInfoConfig::onRequestEnterpriseUserAllocatedSpaceInfo);
}

void KNarvBoxEnterpriseInfoConfig::onRequestEnterpriseHeadConfig(bool, const QString&, const DrelIpcResult& result)
{
    if (const auto object = response(result)) {
        walkTexts(*object, [this](const QString& key, const QString& value) {
            // Maps each reply key to the member it fills, so "btn_color" ends up in buttonColor.
            // An unknown key gives a null member pointer, which the test below skips.
            const QHash<QString, QString KNarvBoxEnterpriseHeadInfo::*> fields{
                {"url", &KNarvBoxEnterpriseHeadInfo::url},
                {"text", &KNarvBoxEnterpriseHeadInfo::text},
                {"color", &KNarvBoxEnterpriseHeadInfo::color},
                {"button_copy", &KNarvBoxEnterpriseHeadInfo::buttonCopy},
                {"button_url", &KNarvBoxEnterpriseHeadInfo::buttonUrl},
                {"btn_color", &KNarvBoxEnterpriseHeadInfo::buttonColor},
                {"picture", &KNarvBoxEnterpriseHeadInfo::picture}};
            if (const auto field = fields.value(key))
                headInfo.*field = value;
        });
        takeIds(*object, headInfo);
        // The hash turns an address of any length into a fixed key of 32 hexadecimal digits.
        if (headInfo.picture.endsWith(QLatin1String("svg")))
            headInfo.iconKey = QString::fromLatin1(
                QCryptographicHash::hash(headInfo.picture.toLocal8Bit(), QCryptographicHash::Md5).toHex());
    }
    // Both flags change before the signal, so a slot that calls allReceived() already sees this
    // record as complete. That happens for a failed reply too.
    headRequesting = false;
    headReceived = true;
    emit requestedEnterpriseHeadConfig(headInfo);
}

void KNarvBoxEnterpriseInfoConfig::onRequestEnterpriseSpaceConfig(bool, const QString&, const DrelIpcResult& result)
{
    // A failed or empty reply completes the record with what it held, so that nothing waits for it for ever.
    if (const auto object = response(result)) {
        walkTexts(*object, [this](const QString& key, const QString& value) {
            if (key == QLatin1String("button_copy"))
                spaceInfo.buttonCopy = value;
            else if (key == QLatin1String("button_url"))
                spaceInfo.buttonUrl = value;
        });
        takeIds(*object, spaceInfo);
    }
    spaceRequesting = false;
    spaceReceived = true;
    emit requestedEnterpriseSpaceConfig(spaceInfo);
}

void KNarvBoxEnterpriseInfoConfig::onRequestEnterpriseInvitePermisson(bool, const QString&, const DrelIpcResult& result)
{
    const auto object = response(result);
    // A failed reply or one without a boolean announces nothing, and the value set by
    // refreshPackageInfo() stands.
    if (!object || !(*object)["is_has"].isBool())
        return;
    invitePermission = (*object)["is_has"].toBool();
    emit requestedEnterpriseInvitePermisson();
}

void KNarvBoxEnterpriseInfoConfig::onRequestEnterpriseUserAllocatedSpaceInfo(bool, const QString&,
                                                                             const DrelIpcResult& result)
{
    bool taken = false;
    // Both figures must be present, so that a total from one source is never paired with a use
    // from the other. Numbers and numeric text are both read: a quota of "1024" and a usage of 512
    // give 1024 and 512.
    if (const auto object = response(result); object && object->contains("quota") && object->contains("usage")) {
        const qint64 quota = (*object)["quota"].toVariant().toLongLong();
        const quint64 usage = (*object)["usage"].toVariant().toULongLong();
        // A negative quota, such as -1, leaves the account's figures in place and is announced
        // with false; 0 is accepted as a real quota.
        if (quota >= 0) {
            packageInfo.spaceTotal = quota;
            packageInfo.spaceUsed = qint64(usage);
            taken = true;
        }
    }
    packageRequesting = false;
    packageReceived = true;
    emit requestedEnterprisePackageConfig(packageInfo, taken);
}

void KNarvBoxEnterpriseInfoConfig::onRequestEnterpriseServiceDescription(bool, const QString&,
                                                                         const DrelIpcResult& result)
{
    QString description;
    if (const auto object = response(result); object && (*object)["info"].isArray()) {
        const QString company = companyId();
        for (const QJsonValue& element : (*object)["info"].toArray()) {
            const QJsonObject item = element.toObject();
            if (!item["id"].isDouble())
                continue;
            // JSON numbers are doubles, so the id is turned into a whole number before it becomes
            // text: 123456 compares as "123456". Doubles hold whole numbers exactly up to 2^53.
            if (QString::number(quint64(item["id"].toDouble())) != company)
                continue;
            if (item["service_desc"].isString())
                description = item["service_desc"].toString();
            break;
        }
    }
    // Emitted empty as well, when the request fails or the company isn't listed, so listeners get
    // an answer either way.
    emit requestedEnterpriseServiceDescription(description);
}

void KNarvBoxEnterpriseInfoConfig::onLoginStateChange()
{
    packageInfo = {};
    headInfo = {};
    spaceInfo = {};
    // The flags must fall before the new requests: a packageRequesting left true would make
    // requestAllocatedSpaceInfo() return without asking.
    packageRequesting = packageReceived = headRequesting = headReceived = spaceRequesting = spaceReceived = false;
    // The emptied records go out before anything is asked, so listeners drop the previous person's
    // data at once, and also after a sign-out, when no request follows.
    emit requestedEnterprisePackageConfig(packageInfo, false);
    emit requestedEnterpriseHeadConfig(headInfo);
    emit requestedEnterpriseSpaceConfig(spaceInfo);
    const auto* sdk = kacctoutsdk::KAccountSdkProxy::instance();
    if (sdk && sdk->isSignedIn()) {
        refreshPackageInfo();
        requestHeadConfig();
        requestSpaceConfig();
    }
}
