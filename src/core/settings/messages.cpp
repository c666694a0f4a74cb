/*
 * Reads the message centre's configured categories out of the cloud options and builds the setting
 * that records a deleted default message. The settings are opened anew on each call and nothing is
 * cached here, so a caller that needs a stable list must keep the one it got.
 */
#include "core/settings/messages.h"

#include "platform/runtime/settings.h"

namespace narvbox::settings::messages {

QList<CategoryConfig> categoryConfigs()
{
    qzr::KVIREDerizSettings settings;
    settings.beginGroup("msgcenter/msgConfigs/notify");
    QList<CategoryConfig> configs;
    // The names are taken while the parent group is open. Each pass must close its own group
    // again, or a second group "b" would be looked up as "a/b". A group without a "category" entry
    // still yields a configuration, with an empty category.
    for (const QString& group : settings.childGroups()) {
        settings.beginGroup(group);
        CategoryConfig config;
        config.visible = settings.value("categoryVisible", true).toBool();
        config.category = settings.value("category").toString();
        config.title = settings.value("title").toString();
        config.iconUrl = settings.value("iconUrl").toString();
        config.version = settings.value("version", 0).toInt();
        config.remindLevel = settings.value("remindLevel", 0).toInt();
        config.remind = settings.value("remind", false).toBool();
        config.remindAutoCloseTime = settings.value("remindAutoCloseTime", 0).toInt();
        config.alwaysShowInTabList = settings.value("alwaysShowInTabList", false).toBool();
        config.defaultMessage = settings.value("defaultMessage").toString();
        config.replaceCategory = settings.value("replaceCategory").toString();
        configs << config;
        settings.endGroup();
    }
    return configs;
}

QStringList oldCategoryIds()
{
    qzr::KVIREDerizSettings settings;
    settings.beginGroup("msgcenter/oldMsgConfigs");
    return settings.childKeys();
}

std::optional<Setting<bool>> deletedDefaultMessage(const QString& category)
{
    // The page names the category, and a separator would make it a path of groups.
    if (category.isEmpty() || category.contains('/') || category.contains('\\'))
        return std::nullopt;
    return Setting<bool>(Store::Cloud, "msgcenter/deleteDefaultMsg/" + category, false);
}

} // namespace narvbox::settings::messages
