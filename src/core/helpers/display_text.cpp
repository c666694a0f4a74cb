#include "core/helpers/display_text.h"

#include "core/core_base.h"
#include "core/helpers/switches.h"
#include "platform/os/known_folders.h"
#include "platform/runtime/product.h"

#include <QDir>
#include <QFileInfo>

namespace narvbox::NarvBoxHelper {

QString formatFileSize(quint64 bytes)
{
    constexpr quint64 kKiB = 1024;
    constexpr quint64 kMiB = kKiB * kKiB;
    if (bytes >= kMiB)
        return QString::number(static_cast<double>(bytes) / kMiB, 'f', 2) + "MB";
    if (bytes > 0 && bytes < kKiB)
        return QStringLiteral("1KB");
    return QString::number((bytes + kKiB / 2) / kKiB) + "KB";
}

QString friendlyDateTime(const QDateTime& time, const QDateTime& now)
{
    const QDateTime local = time.toLocalTime();
    const qint64 days = local.daysTo(now);
    if (days == 0)
        return local.toString("hh:mm");
    if (days == 1)
        return QObject::tr("yesterday") + local.toString(" hh:mm");
    if (local.date().year() != now.date().year())
        return local.toString("yyyy-MM-dd");
    return QObject::tr("%1month%2day").arg(local.date().month()).arg(local.date().day());
}

QString removeFileSuffix(const QString& name)
{
    return name.contains('.') ? name.section('.', 0, -2) : name;
}

QString folderDisplayName(const QString& path)
{
    const QString folder = QDir::cleanPath(path);
    if (loginInfo().companyAccount && folder == os::desktopFolder())
        return QStringLiteral("桌面");
    return QFileInfo(folder).fileName();
}

QString appDisplayName()
{
    return isSyncAssistantMode() ? driveDisplayName() : QObject::tr("NARV office assist");
}

QString driveDisplayName()
{
    return qzr::i18n::internationalUi() ? QObject::tr("NARV Cloud Drive") : qzr::product::getNARVDriveDisplayName();
}

QString desktopSyncDisplayName()
{
    return QObject::tr("NARV Desktop Synchronization");
}

QString fileRadarTitle()
{
    return QObject::tr("NARV File Radar");
}

QString fileShareTitle()
{
    return QObject::tr("NARV File Share");
}

QString msgWindowTitle()
{
    return QObject::tr("NARV - MSG");
}

QString noteFileTitle()
{
    return QObject::tr("NARV Note File");
}

QString shareFolderTitle()
{
    return QObject::tr("NARV - Share Folder");
}

QString syncFolderTitle()
{
    return QObject::tr("NARV - Sync Folder");
}

QString teamFileTitle()
{
    return QObject::tr("NARV Team File");
}

QString toolWindowTitle()
{
    return QObject::tr("NARV - TOOL");
}

} // namespace narvbox::NarvBoxHelper
