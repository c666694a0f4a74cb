/*
 * Decides whether conflict handling applies, formats sizes and times for display, and builds the
 * paths of backup files. The path check and the backup path both depend on the login state, and
 * give false or an empty string when nobody is logged in.
 */
#include "features/conflict/conflict_helpers.h"

#include "core/cloud_svr.h"
#include "core/core_base.h"
#include "core/settings/conflict_settings.h"
#include "platform/runtime/product.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QUuid>

namespace {

/// The longest name that a Linux file system takes, in bytes.
constexpr int kNameBytes = 255;

// cleanPath drops a trailing slash except on the root, so "/" must not gain a second one.
QString withSeparator(QString folder)
{
    folder = QDir::cleanPath(folder);
    return folder.endsWith('/') ? folder : folder + '/';
}

/// \a stem shortened, by whole characters, so that it and \a rest fit into one name.
QString fittingName(QString stem, const QString& rest)
{
    while (!stem.isEmpty() && (stem + rest).toUtf8().size() > kNameBytes)
        stem.chop(1);
    return stem + rest;
}

} // namespace

KCloudSvrProxy* conflictCloudService()
{
    return narvbox::processCloudSvr();
}

bool readVersionConflict2020Setting()
{
    // Any value other than exactly "false", including an empty one, leaves the feature on.
    return narvbox::settings::versionConflict2020.value() != QLatin1String("false");
}

bool isVersionConflict20Enabled()
{
    if (!qzr::kcmc::support("VersionConflict20"))
        return false;
    // Read once per process, so a later change of the setting takes effect only after a restart.
    static const bool enabled = readVersionConflict2020Setting();
    return enabled;
}

// A folder counts by its whole name: another that merely begins the same way, or holds the same text further in,
// does not.
bool isPathInLocalCloudFolders(const QString& path)
{
    const KDrelIpcLoginCache login = narvbox::loginInfo();
    if (!login.loggedIn || path.isEmpty())
        return false;
    // Resolves ".." first, so a path that climbs out of a cloud folder does not match by its
    // prefix.
    const QString file = QDir::cleanPath(QDir::fromNativeSeparators(path));
    QStringList candidates{login.cloudFileRoot, login.localRoot};
    candidates += login.driveRoots;
    candidates += login.syncFolderRoots;
    for (const QString& candidate : std::as_const(candidates)) {
        // An empty root would become "/" and match every absolute path.
        if (!candidate.isEmpty() && file.startsWith(withSeparator(QDir::fromNativeSeparators(candidate))))
            return true;
    }
    return false;
}

QString formatConflictFileSize(quint64 size, bool keepTrailingZeros, int precision)
{
    if (size == 0)
        return QStringLiteral("0KB");
    if (size < 1024)
        return QStringLiteral("1KB");
    // Largest first, as the first unit that fits wins: 1536 bytes at precision 2 give "1.50",
    // trimmed to "1.5KB".
    static const std::pair<quint64, const char*> units[] = {
        {1ull << 40, "TB"}, {1ull << 30, "GB"}, {1ull << 20, "MB"}, {1ull << 10, "KB"}};
    for (const auto& [unit, name] : units) {
        if (size < unit)
            continue;
        QString number = QString::number(double(size) / double(unit), 'f', precision);
        // Without the check for a point, "10" at precision 0 would shrink to "1".
        if (!keepTrailingZeros && number.contains('.')) {
            while (number.endsWith('0'))
                number.chop(1);
            if (number.endsWith('.'))
                number.chop(1);
        }
        return number + QLatin1String(name);
    }
    return {};
}

QString formatConflictModifyTime(const QDateTime& time)
{
    if (!time.isValid())
        return {};
    const QDate today = QDate::currentDate();
    const QString clock = time.toString("hh:mm");
    if (time.date() == today)
        return QObject::tr("Today") + ' ' + clock;
    if (time.date() == today.addDays(-1))
        return QObject::tr("Yesterday") + ' ' + clock;
    return time.toString("yyyy-MM-dd hh:mm");
}

QString makeConflictBackupFilePath(const QFileInfo& file, const QString& id)
{
    static const QString defaultId =
        QUuid().toString().remove(QRegularExpression(QStringLiteral("\\{|\\}|\\-"))).toUpper();
    // The tag is cut to 33 characters: 11 for ".CONFLICTBK" and the first 22 of the id. An id that
    // is not 32 characters long is replaced by the default.
    const QString tag =
        (QStringLiteral(".CONFLICTBK") + (id.size() == defaultId.size() ? id : defaultId)).left(defaultId.size() + 1);
    const KDrelIpcLoginCache login = narvbox::loginInfo();
    if (!login.loggedIn || login.cloudFileRoot.isEmpty())
        return {};
    const QString folder = withSeparator(login.cloudFileRoot) + QStringLiteral("cachebackup");
    if (!QDir().mkpath(folder))
        return {};
    const QString rest =
        QStringLiteral("%1.%2.%3").arg(tag, QDateTime::currentDateTime().toString("yyyyMMddhhmmsszzz"), file.suffix());
    // Only the original name is shortened, so tag, timestamp and suffix survive. With an ASCII id
    // and "docx", they take 56 bytes and leave 199 for the name.
    return QDir(folder).filePath(fittingName(file.fileName(), rest));
}
