#include "programs/service/account.h"

#include "platform/cloud/login_cache.h"
#include "platform/os/paths.h"
#include "platform/runtime/settings.h"
#include "programs/service/store/options.h"
#include "programs/service/store/storage.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>

#include <sys/statvfs.h>

namespace service {
namespace {

const char kOrdinaryUser[] = "10";
const char kMember[] = "20";
const char kCompanyUser[] = "100";
constexpr qint64 kNoLimit = -1;

QString newSessionId()
{
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    return QByteArray(reinterpret_cast<const char*>(words), sizeof(words)).toHex();
}

/// The keys of account.json that tell how the company is reached, with those of the login record.
const std::pair<const char*, const char*> kCompanyContactKeys[] = {
    {"companyEmail", "email"},       {"companyPhone", "phone"},       {"companyDescription", "description"},
    {"companyAddress", "address"},   {"companyCity", "city"},         {"companyCountry", "country"},
    {"companyProvince", "province"}, {"companyPostalCode", "postal"}, {"companyFax", "fax"},
    {"companyAdminId", "adminId"}};

QString profilePath()
{
    return os::paths::configDir() + "/account.json";
}

Account::Profile readProfile()
{
    QJsonObject values;
    if (QFile file(profilePath()); file.open(QIODevice::ReadOnly)) {
        const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
        if (!document.isObject())
            logFailure({ErrorCode::Damaged, "account.json is not a JSON object, and is ignored."});
        values = document.object();
    }

    const auto number = [&](const char* key) { return values.value(key).toVariant().toLongLong(); };
    Account::Profile profile;
    profile.name = values.value("name").toString(qEnvironmentVariable("USER", Account::tr("Local account")));
    profile.member = values.value("member").toBool(true);
    if (number("companyId") > 0)
        profile.companyId = QString::number(number("companyId"));
    if (values.contains("quota"))
        profile.quota = std::max<qint64>(number("quota"), 0);
    profile.speedLimit = std::max<qint64>(number("speedLimit"), 0);
    if (!profile.companyId.isEmpty()) {
        profile.companyName = values.value("companyName").toString();
        profile.companyAdmin = values.value("companyAdmin").toBool();
        profile.companyPackage = values.value("companyPackage").toString();
        profile.companyPackageExpiry = std::max<qint64>(number("companyPackageExpiry"), 0);
        profile.companyMembers = int(std::clamp<qint64>(number("companyMembers"), 0, INT_MAX));
        profile.companyMemberLimit = int(std::clamp<qint64>(number("companyMemberLimit"), 0, INT_MAX));
        profile.companySpaceMode = int(std::clamp<qint64>(number("companySpaceMode"), 0, INT_MAX));
        for (const auto& [key, field] : kCompanyContactKeys) {
            if (const QString text = values.value(key).toString(); !text.isEmpty())
                profile.companyContact.insert(field, text);
        }
    }
    return profile;
}

} // namespace

Account::Account(Storage& storage)
    : m_storage(storage)
    , m_signedInMark("__#_DREL LOGIN STATUS KEY_#__")
{
    Database& database = storage.database;
    if (database.property("userId").isEmpty()) {
        m_new = true;
        database.transaction([&] {
            database.setProperty("userId", QString::number(QRandomGenerator::global()->bounded(100'000, 1'000'000)));
            database.setProperty("registered", QDate::currentDate().toString(Qt::ISODate));
            database.setProperty("signedIn", "1");
        });
    }
    m_owner.userId = database.property("userId");
    m_signedIn = database.property("signedIn") == "1";
    if (m_signedIn)
        m_sessionId = newSessionId();

    m_watcher.watch(os::paths::configDir());
    // Written, moved into place or removed: the file is read whole each time, and without it the defaults hold.
    const auto reloadIfProfile = [this](const QString& path) {
        if (path == profilePath())
            reload();
    };
    connect(&m_watcher, &os::FolderWatcher::written, this, reloadIfProfile);
    connect(&m_watcher, &os::FolderWatcher::removed, this, reloadIfProfile);
    m_owner.profile = readProfile();
    publish();
}

void Account::setSignedIn(bool signedIn)
{
    if (signedIn == m_signedIn)
        return;
    m_storage.database.setProperty("signedIn", signedIn ? "1" : "0");
    m_signedIn = signedIn;
    m_sessionId = signedIn ? newSessionId() : QString();
    publish();
}

void Account::reload()
{
    if (const Profile profile = readProfile(); std::exchange(m_owner.profile, profile) != profile)
        publish();
}

QString Account::userType() const
{
    return m_owner.profile.member ? kMember : kOrdinaryUser;
}

qint64 Account::daysSinceRegistration() const
{
    return QDate::fromString(m_storage.database.property("registered"), Qt::ISODate).daysTo(QDate::currentDate());
}

qint64 Account::totalBytes() const
{
    return totalBytesOf(m_owner.profile, m_storage.files, m_storage.folder);
}

qint64 totalBytesOf(const Account::Profile& profile, FileStore& files, const QString& folder)
{
    if (profile.quota)
        return *profile.quota;
    // Asked of the file system alone: what would tell the folder's mount as well reads the whole table of mounts, which
    // cost the storage figures, asked for often, three times the rest of their answer.
    struct statvfs disk = {};
    if (::statvfs(QFile::encodeName(folder).constData(), &disk) != 0)
        return files.usedBytes();
    return files.usedBytes() + qint64(disk.f_bavail) * qint64(disk.f_frsize);
}

KDrelIpcLoginCache Account::loginRecord() const
{
    KDrelIpcLoginCache login;
    if (!m_signedIn)
        return login;
    login.loggedIn = true;
    login.userId = m_owner.userId;
    login.userName = m_owner.profile.name;
    login.sessionId = m_sessionId;
    login.companyId = m_owner.profile.companyId;
    login.syncMode = Options(m_storage.database).text(option::kRoamingMode, option::kManualRoaming);
    login.companyName = m_owner.profile.companyName;
    login.companyAdmin = m_owner.profile.companyAdmin;
    login.companyPackage = m_owner.profile.companyPackage;
    login.companyPackageExpiry = m_owner.profile.companyPackageExpiry;
    login.companyMemberCount = m_owner.profile.companyMembers;
    login.companyMemberLimit = m_owner.profile.companyMemberLimit;
    login.companyContact = m_owner.profile.companyContact;
    login.companySpaceMode = m_owner.profile.companySpaceMode;
    if (m_owner.profile.companyAdmin)
        login.companyContact.insert("adminId", m_owner.userId);
    login.companyAccount = login.companyCloudDrive = isCompany();
    login.cloudFileRoot = login.localRoot = m_storage.cache.root();
    login.syncFolderRoots = m_storage.database
                                .rows("SELECT local_path FROM sync_folders ORDER BY id", {},
                                      [](const Database::Row& row) { return row.value(0).toString(); })
                                .toList();
    login.privilegeV2 = true;
    login.privileges = privileges();
    return login;
}

QMap<QString, qint64> Account::privileges()
{
    return {{"filesize_limit", kNoLimit},
            {"sync_folder", kNoLimit},
            {"sync_folder_count", kNoLimit},
            {"full_text_search", kNoLimit}};
}

void Account::rememberStorageFigures()
{
    qzr::KVIREDerizSettings settings;
    settings.beginGroup("usercenter/" + m_owner.userId);
    settings.change("usedsize", m_storage.files.usedBytes());
    settings.change("totalsize", totalBytes());

    // The share of a company's space, for the company's panels; none is left for a space without shares.
    qzr::KPluginsSettings plugins;
    plugins.beginGroup("usercenter/space_with_allocated");
    if (!m_signedIn || !hasCompanyShare()) {
        if (plugins.childGroups().contains(m_owner.userId))
            plugins.remove(m_owner.userId);
        return;
    }
    plugins.beginGroup(m_owner.userId);
    plugins.change("space_used", m_storage.files.usedBytes());
    plugins.change("space_total", totalBytes());
}

void Account::publish()
{
    {
        qzr::KVIREDerizSettings settings;
        settings.change("usertype", m_signedIn ? userType() : QString());
        settings.change("multi_usertype", m_signedIn && isCompany() ? kCompanyUser : "");
        settings.change("userinfo/userid", m_signedIn ? m_owner.userId : QString());
        settings.change("userinfo/templogin", !m_signedIn);
    }
    if (!m_signedIn)
        m_signedInMark.release();
    else if (!m_signedInMark.isAcquired())
        m_signedInMark.tryAcquire();
    m_storage.files.setQuota(m_owner.profile.quota);
    emit changed();
}

} // namespace service
