#pragma once

#include "platform/os/folder_watcher.h"
#include "platform/os/named_lock.h"

#include <optional>

struct KDrelIpcLoginCache;

namespace service {

class FileStore;
struct Storage;

/// The one local account: a personal member without limits, signed in at the first start. The file account.json in the
/// configuration folder can make it another, also while the service runs:
///
///     {"name": "Ada", "member": false, "companyId": "77", "quota": 1048576, "speedLimit": 65536}
///
/// The quota is in bytes, the speed limit in bytes a second. A company account may tell of its company too:
///
///     {"companyId": "77", "companyName": "Acme", "companyAdmin": true, "companyPackage": "Team",
///      "companyPackageExpiry": 1798761600, "companyMembers": 12, "companyMemberLimit": 20, "companySpaceMode": 2}
///
/// The expiry is in seconds since 1970; without one, the package does not run out. A space mode of 2 is one space for
/// the whole company, of which the person has no share of their own; without it, the person's share is the quota. How
/// the company is reached may follow, each text on its own: "companyEmail", "companyPhone", "companyDescription",
/// "companyAddress", "companyCity", "companyCountry", "companyProvince", "companyPostalCode", "companyFax" and
/// "companyAdminId", the user id of its administrator, which is the person's own when "companyAdmin" is true.
class Account : public QObject
{
    Q_OBJECT

public:
    /// The space mode of a company whose space is one, with no share for each member.
    static constexpr int kWholeCompanySpace = 2;

    struct Profile
    {
        QString name;
        bool member = true;
        QString companyId;
        std::optional<qint64> quota;
        qint64 speedLimit = 0;
        QString companyName;
        /// The person administers the company's space and members.
        bool companyAdmin = false;
        QString companyPackage;
        /// Seconds since 1970; 0 for a package that does not run out.
        qint64 companyPackageExpiry = 0;
        /// 0 when account.json does not tell.
        int companyMembers = 0;
        int companyMemberLimit = 0;
        /// 2: the company's space is one, and the person has no share of it.
        int companySpaceMode = 0;
        /// By the keys of the login record's companyContact, without the administrator of an administrator.
        QMap<QString, QString> companyContact;

        bool operator==(const Profile&) const = default;
    };

    /// Who the account is: what records of it name, and its limits.
    struct Owner
    {
        QString userId;
        Profile profile;
    };

    explicit Account(Storage& storage);

    bool isSignedIn() const { return m_signedIn; }
    void setSignedIn(bool signedIn);
    /// The store had no account before this start, which made it and signed it in.
    bool isNew() const { return m_new; }
    void reload();

    QString userId() const { return m_owner.userId; }
    const Profile& profile() const { return m_owner.profile; }
    /// For the answering thread alone, as all of this; a reader receives a copy.
    const Owner& owner() const { return m_owner; }
    bool isCompany() const { return !m_owner.profile.companyId.isEmpty(); }
    /// A company account whose space is shared out, so that the person has a share of their own.
    bool hasCompanyShare() const { return isCompany() && m_owner.profile.companySpaceMode != kWholeCompanySpace; }
    /// The membership's decimal code.
    QString userType() const;
    qint64 daysSinceRegistration() const;
    /// The quota or, without one, what is used and what the disk has left.
    qint64 totalBytes() const;
    bool hasQuota() const { return m_owner.profile.quota.has_value(); }
    KDrelIpcLoginCache loginRecord() const;
    /// What a signed-in account may use, and how much of it, as its login record tells them.
    static QMap<QString, qint64> privileges();

    /// Leaves the storage figures in the settings, for the add-on to show when it cannot ask.
    void rememberStorageFigures();

signals:
    /// The settings and the presence mark are up to date by then.
    void changed();

private:
    void publish();

    Storage& m_storage;
    bool m_signedIn = false;
    bool m_new = false;
    /// The token that web pages receive as the login cookie: new at each sign-in, and kept nowhere but here.
    QString m_sessionId;
    Owner m_owner;
    os::NamedLock m_signedInMark;
    os::FolderWatcher m_watcher;
};

/// The quota or, without one, what \a files use and what the disk under \a folder has left.
qint64 totalBytesOf(const Account::Profile& profile, FileStore& files, const QString& folder);

} // namespace service
