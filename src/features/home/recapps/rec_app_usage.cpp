#include "features/home/recapps/rec_app_usage.h"

#include "core/usage_event.h"
#include "features/home/recapps/rec_app_file_type.h"

namespace recapps {

QString clickEventName(int entryType)
{
    static const QHash<int, QString> names = {
        {1, "narvbox_mainbox_radar_qq_rightlistappclick"},
        {2, "narvbox_mainbox_radar_wechat_rightlistappclick"},
        {3, "narvbox_mainbox_radar_download_rightlistappclick"},
        {4, "narvbox_mainbox_radar_desktop_rightlistappclick"},
    };
    return names.value(entryType);
}

void postUsageEvent(const QString& name, const RecAppStruct& app, const RecAppFileInfo& file, const QString& source,
                    const QString& loadType)
{
    narvbox::UsageFields fields = {
        {"appid", app.id},
        {"appname", app.name},
        {"filetype", fileType(file.fileName)},
        {"fileformat", fileFormat(file.fileName)},
        {"filestore", file.isCloudFile ? "cloud" : "local"},
        {"source", source},
    };
    if (!loadType.isEmpty())
        fields.insert("loadtype", loadType);
    narvbox::postUsageEvent(name, fields);
}

} // namespace recapps
