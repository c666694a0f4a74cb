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

    bool operator==(const KDrelIpcLoginCache&) const = default;
};

/// The company of the signed-in account, as the login record tells it: empty texts for a personal account.
struct KCompanyInfoCache
{
    QString companyName;
    QString companyId;
};
