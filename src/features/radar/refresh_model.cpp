#include "features/radar/refresh_model.h"

#include "core/helpers/cloud_module_settings.h"
#include "core/helpers/debug_output.h"
#include "core/helpers/display_text.h"
#include "core/helpers/switches.h"
#include "core/usage_event.h"
#include "features/radar/file_detection.h"
#include "features/radar/radar_file_list.h"
#include "features/radar/radar_sources.h"
#include "platform/ui/draw_helper.h"
#include "platform/ui/lite_style.h"
#include "routers/radar_router.h"

#include <QHash>
#include <QPointer>

using namespace narvbox::NarvBoxHelper;

namespace {

QHash<int, QPointer<RadarFileListViewModel>>& fileModels()
{
    static QHash<int, QPointer<RadarFileListViewModel>> models;
    return models;
}

void log(const QString& text)
{
    if (isDebugViewLogEnabled())
        debugOutput(text + '\n');
}

/// Whether the source's radar lets its list show; a refresh also lists the desktop while desktop sync is offered.
bool radarSwitchOn(int type, bool refresh)
{
    NarvBoxRadarRouter* router = NarvBoxRadarRouter::instance();
    switch (type) {
    case 1:
        return router->isQQRadarSwitchOn();
    case 2:
        return router->isWechatRadarSwitchOn();
    case 3:
        return router->isWebDownloadRadarSwitchOn();
    case 4:
        return router->isNewDesktopRadarSwitchOn() || (refresh && CloudModuleHlp::isDesktopSyncSupported());
    default:
        return true;
    }
}

QString shownEventName(int type)
{
    static const QHash<int, QString> sources{{1, "qq"}, {2, "wechat"}, {3, "download"}, {4, "desktop"}};
    const QString source = sources.value(type);
    return source.isEmpty() ? QString() : QStringLiteral("narvbox_mainbox_radar_%1_show").arg(source);
}

void postShown(int type, int count)
{
    const QString name = shownEventName(type);
    if (name.isEmpty())
        return;
    narvbox::postUsageEvent(name, {{"badgenumber", count == 0 ? "0" : ""},
                                   {"status", count == 0 ? "emptyguide" : "filelist"},
                                   {"resultcount", QString::number(count)}});
}

bool ignoredSource(int type)
{
    NarvBoxRadarRouter* router = NarvBoxRadarRouter::instance();
    static const QHash<int, QString> keys{{1, "qqtim"}, {2, "wechat"}, {3, "webdownload"}};
    return type == 4 ? router->isIgnoreNewDesktopFile() : router->isRadarIgnored(keys.value(type));
}

/// Shows the list, or the empty guide when there is nothing in it.
void choosePage(int type, int count)
{
    NarvBoxRadarRouter* router = NarvBoxRadarRouter::instance();
    if (count == 0) {
        emit router->sigShowRadarFileEmptyGuide(type);
    } else if (type == 4 && isDesktopSyncSupportedCached()) {
        emit router->sigShowDesktopSyncFiles();
    } else {
        emit router->sigSetFileListCurentWidget(type);
        emit router->sigShowRadarGenerFiles();
    }
}

} // namespace

namespace RefreshModel {

void setFileModel(int type, RadarFileListViewModel* model)
{
    fileModels().insert(type, model);
}

RadarFileListViewModel* getFileModel(int type)
{
    return fileModels().value(type);
}

RadarRows recordsOf(int type, const QList<DetectionFileInfo>& files)
{
    RadarRows records;
    if (type < 1 || type > 4)
        return records;
    records.files.reserve(files.size());
    const radar::ShownNames shown(type);
    for (const DetectionFileInfo& file : files) {
        auto record = std::make_unique<NarvBoxRadarFileInfo>();
        record->path = file.filePath;
        record->name = file.fileName;
        record->displayName = shown.of(file.filePath, file.fileName);
        record->suffix = file.suffix;
        record->sourceType = type;
        record->extraText = file.extraText;
        record->size = quint64(std::max<qint64>(0, file.fileSize));
        record->date = file.createTime;
        record->iconReady = true;
        records.files.push_back(std::move(record));
    }
    records.summarise();
    return records;
}

void sortNewestFirst(RadarRows& records)
{
    std::stable_sort(records.files.begin(), records.files.end(), [](const auto& a, const auto& b) {
        return a->date.isValid() && b->date.isValid() && b->date < a->date;
    });
    records.summarise();
}

bool installRadarFileList(int type, RadarRows records, bool postEvent)
{
    NarvBoxRadarRouter* router = NarvBoxRadarRouter::instance();
    log(QStringLiteral("radar RefreshModel::refreshRadarFileList id = %1").arg(type));
    if (!radarSwitchOn(type, true)) {
        emit router->sigShowRadarFileSwitchGuide(type);
        return false;
    }
    const bool noDisturb = !records.files.empty() && ignoredSource(type);
    for (const std::unique_ptr<NarvBoxRadarFileInfo>& record : records.files)
        record->noDisturb = noDisturb;
    const int count = int(records.files.size());
    log("radar RefreshModel::refreshRadarFileList list addfile begin");
    if (RadarFileListViewModel* model = getFileModel(type)) {
        // Each row's icon is that of its type, made as the row is first drawn.
        model->setSuffixIcons(&suffixIcon);
        model->resetFiles(std::move(records));
    }
    emit router->sigSortRadarFileListView(type);
    log("radar RefreshModel::refreshRadarFileList list addfile end");
    choosePage(type, count);
    if (postEvent)
        postShown(type, count);
    return true;
}

bool refreshRadarFileList(int type, bool postEvent)
{
    NarvBoxFileDetection::FileList files;
    if (type >= 1 && type <= 4)
        NarvBoxFileDetection::instance()->getNodeList(type, files);
    return installRadarFileList(type, recordsOf(type, files), postEvent);
}

void showRadarFileList(int type, bool postEvent)
{
    log(QStringLiteral("radar RefreshModel::showRadarFileList id = %1").arg(type));
    if (!radarSwitchOn(type, false)) {
        emit NarvBoxRadarRouter::instance()->sigShowRadarFileSwitchGuide(type);
        return;
    }
    const bool syncSupported = isDesktopSyncSupportedCached();
    NarvBoxFileDetection::FileList files;
    NarvBoxFileDetection::instance()->getNodeList(type, files);
    choosePage(type, files.size());
    if (postEvent && !(syncSupported && type == 4))
        postShown(type, files.size());
}

void fileTypeIcon(const DetectionFileInfo& file, QPixmap& out)
{
    out = suffixIcon(file.suffix);
}

QPixmap suffixIcon(const QString& suffix)
{
    NarvBoxRadarRouter* router = NarvBoxRadarRouter::instance();
    const QString key = suffix.toLower();
    QPixmap out;
    if (router->findItemIcon(key, out))
        return out;
    const int size = px(40);
    const QIcon icon =
        key == "exe" ? ::KDrawHelper::loadFileIconByType("msi") : ::KDrawHelper::loadFileIconBySuffix(key);
    out = icon.pixmap(size, size, QIcon::Normal, QIcon::Off);
    if (out.isNull())
        out = ::KDrawHelper::loadFileIconByType("other").pixmap(size, size, QIcon::Normal, QIcon::Off);
    router->cacheItemIcon(key, out);
    return out;
}

} // namespace RefreshModel
