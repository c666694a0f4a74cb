#pragma once

#include <QMap>
#include <QStringList>

/// What the cloud service says of the signed-in account. A fresh record stands for nobody.
struct KDrelIpcLoginCache
{
    /// Privilege names, such as "filesize_limit", with their amounts; -1 is no limit.
    using Privileges = QMap<QString, qint64>;

    bool loggedIn = false;
    QString userId;
    QString userName;
    QString companyId;
    /// "auto" when the user's files are synchronised automatically.
    QString syncMode;
    /// A credential: never log or show it.
    QString sessionId;
    QString cloudFileRoot;
    QString localRoot;
    QStringList driveRoots;
    /// The local folders that are kept in sync with cloud folders.
    QStringList syncFolderRoots;
    QString avatarPath;
    QStringList loginTexts;
    /// 1 keeps files on this machine only.
    int storageMode = 0;
    bool personalDrive = true;
    bool companyCloudDrive = false;
    bool companyAccount = false;
    bool plus = true;
    /// The person has further accounts beside this one.
    bool multiAccount = false;
    /// Limits come from the privileges below rather than from the membership level.
    bool privilegeV2 = false;
    Privileges privileges;
    /// What each user type, by its decimal code, would be entitled to.
    QMap<QString, Privileges> privilegesByUserType;
    /// The company's name, for a company account; it may be empty for one too.
    QString companyName;
    /// The person administers the company.
    bool companyAdmin = false;
    /// The company's package and when it runs out, in seconds since 1970; 0 for one that does not.
    QString companyPackage;
    qint64 companyPackageExpiry = 0;
    /// The company's members and how many its package allows; 0 when that is not known.
    int companyMemberCount = 0;
    int companyMemberLimit = 0;
    /// How the company is reached, as far as it is known: "email", "phone", "description", "address", "city",
    /// "country", "province", "postal", "fax" and the administrator's user id, "adminId".
    QMap<QString, QString> companyContact;
    /// How the company shows a member's space: 2 is one space for the whole company, of which the member has no
    /// share, so that only what is used is told.
    int companySpaceMode = 0;

    bool operator==(const KDrelIpcLoginCache&) const = default;
};

/// The company of the signed-in account, as the login record tells it: empty texts for a personal account, and for
/// what the record does not know.
struct KCompanyInfoCache
{
    QString companyName;
    QString email;
    QString phoneNumber;
    QString description;
    QString address;
    QString city;
    QString country;
    QString province;
    QString postalCode;
    QString fax;
    QString companyId;
    QString adminId;
};
