#include "features/search/result_records.h"

#include "core/core_base.h"
#include "features/search/search_list_model.h"
#include "platform/ui/file_icon_provider.h"
#include "uikit/draw/draw_helper.h"

#include <QDateTime>

using namespace SearchRole;

namespace SearchRecords {
namespace {

/// The cloud drive's folder of automatically uploaded documents, shown as the cloud backup.
const QString kAutoUploadFolder = QStringLiteral("自动上传文档");
const QString kCloudBackup = QStringLiteral("云端备份");
const QString kRoamingFolder = QStringLiteral("漫游文档");

QString text(const std::string& value)
{
    return QString::fromStdString(value);
}

QIcon iconFor(int kind, const QString& location, const QString& name)
{
    if (kind == int(SearchKind::Group))
        return PyraLiteUi::KDrawHelper::loadIcon("file_icon_group");
    if (kind >= int(SearchKind::Folder))
        return PyraLiteUi::KDrawHelper::loadIcon("file_icon_folder");
    const QString suffix = QFileInfo(location + '/' + name).suffix().toLower();
    KFileIconProvider* icons = KFileIconProvider::instance();
    const QIcon icon = icons->iconOfKind(KFileIconProvider::kindOfSuffix(suffix));
    return icon.isNull() ? icons->iconOfKind("other") : icon;
}

QDateTime fromSeconds(qint64 seconds)
{
    return QDateTime::fromSecsSinceEpoch(seconds);
}

} // namespace

QString sizeText(qint64 bytes)
{
    constexpr qint64 kKilo = 1024;
    constexpr qint64 kMega = kKilo * 1024;
    constexpr qint64 kGiga = kMega * 1024;
    if (bytes >= kGiga)
        return QString::number(double(bytes) / kGiga, 'f', 2) + "GB";
    if (bytes > kMega)
        return QString::number(double(bytes) / kMega, 'f', 2) + "MB";
    if (bytes > kKilo)
        return QString::number(double(bytes) / kKilo, 'f', 2) + "KB";
    return QStringLiteral("%1 B").arg(bytes);
}

QString timeText(const QDateTime& time)
{
    return time.toLocalTime().toString("yyyy-MM-dd hh:mm");
}

int kindOf(const QString& type)
{
    static const QHash<QString, SearchKind> kinds = {{"group", SearchKind::Group},
                                                     {"folder", SearchKind::Folder},
                                                     {"delfolder", SearchKind::DeletedFolder},
                                                     {"linkfolder", SearchKind::LinkedFolder}};
    return int(kinds.value(type, SearchKind::File));
}

QString cloudLocationLabel(const QString& location)
{
    return location == kAutoUploadFolder ? kCloudBackup : QString();
}

QString localLocationLabel(const QString& folder)
{
    // The cloud documents that this computer keeps lie in the cache of the signed-in account.
    const QString cache = narvbox::loginInfo().cloudFileRoot;
    const bool inCache = !cache.isEmpty() && folder.startsWith(cache);
    return inCache && folder.contains(kRoamingFolder) ? kCloudBackup : QString();
}

QStandardItem* cloudRecord(const CloudDocSearchItem& item, bool contentHit)
{
    auto* record = new QStandardItem;
    const QString name = text(item.fileName);
    const QString location = text(item.path);
    const int kind = contentHit ? int(SearchKind::File) : kindOf(text(item.type));
    record->setData(iconFor(kind, location, name), IconRole);
    record->setData(name, NameRole);
    record->setData(location, LocationRole);
    record->setData(cloudLocationLabel(location), LocationLabelRole);
    record->setData(timeText(fromSeconds(item.mtime)), TimeTextRole);
    record->setData(sizeText(item.size), SizeTextRole);
    record->setData(text(item.fileId), FileIdRole);
    record->setData(text(item.groupId), GroupIdRole);
    record->setData(true, IsCloudRole);
    if (contentHit) {
        QStringList snippets;
        for (const std::string& snippet : item.highlights)
            snippets << text(snippet);
        record->setData(snippets, HighlightsRole);
    } else {
        record->setData(kind, KindRole);
    }
    record->setEditable(false);
    return record;
}

QStandardItem* groupRecord(const narv::drel::CompanyGroupItem& group)
{
    auto* record = new QStandardItem;
    const QString location = text(group.companyName);
    record->setData(PyraLiteUi::KDrawHelper::loadIcon("file_icon_group"), IconRole);
    record->setData(text(group.groupName), NameRole);
    record->setData(location, LocationRole);
    record->setData(cloudLocationLabel(location), LocationLabelRole);
    record->setData(timeText(fromSeconds(group.mtime)), TimeTextRole);
    record->setData(text(group.groupId), GroupIdRole);
    record->setData(true, IsCloudRole);
    record->setData(int(SearchKind::Group), KindRole);
    record->setEditable(false);
    return record;
}

QStandardItem* localRecord(const KSearchResultInfo& hit, const QString& folder)
{
    auto* record = new QStandardItem;
    record->setData(iconFor(int(SearchKind::File), folder, hit.name), IconRole);
    record->setData(hit.name, NameRole);
    record->setData(folder, LocationRole);
    record->setData(localLocationLabel(folder), LocationLabelRole);
    record->setData(timeText(fromSeconds(KSearchResultInfo::unixSecondsOf(hit.modifiedTime))), TimeTextRole);
    record->setData(sizeText(hit.size), SizeTextRole);
    record->setData(false, IsCloudRole);
    record->setEditable(false);
    return record;
}

} // namespace SearchRecords
