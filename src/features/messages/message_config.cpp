/*
 * Builds the message page's category configuration from the settings. The old category ids are
 * taken first; the loop over the configured categories then adds the new names and strikes out the
 * old ids they replace. The JSON object and the two lists are filled in the same pass, so a
 * category that is skipped is missing from both.
 */
#include "features/messages/message_config.h"

#include "core/settings/messages.h"
#include "platform/runtime/product.h"

#include <QJsonArray>

namespace msgsettings = narvbox::settings::messages;

bool isCategoryOfFilteredProduct(const QString& category)
{
    static const QStringList categories{"contact", "cooperation", "filetransfer", "schedule", "secdoc", "application"};
    return categories.contains(category);
}

MessageConfig MessageConfig::read()
{
    MessageConfig config;
    const bool mayReplace = msgsettings::enableReplaceCategories.value();
    config.oldCategories = msgsettings::oldCategoryIds();
    const bool filtered = qzr::kcmc::support("NarvBoxMessageChannelWebViewFilterCategories");

    QJsonArray configs;
    QJsonArray removed;
    for (const msgsettings::CategoryConfig& category : msgsettings::categoryConfigs()) {
        if (!category.visible || (filtered && !isCategoryOfFilteredProduct(category.category)))
            continue;
        QJsonObject item{{"categoryId", category.category},
                         {"title", category.title},
                         {"iconUrl", category.iconUrl},
                         {"version", category.version},
                         {"remindLevel", category.remindLevel},
                         {"hasNotify", category.remind},
                         {"autoCloseTime", category.remindAutoCloseTime},
                         {"alwaysShowInTabList", category.alwaysShowInTabList}};
        if (!category.defaultMessage.isEmpty()) {
            const auto deleted = msgsettings::deletedDefaultMessage(category.category);
            // Only a stored flag that is true drops the default message; a category without such a
            // flag keeps it.
            if (!deleted || !deleted->value())
                item.insert("defaultMessage", category.defaultMessage);
        }
        if (!category.replaceCategory.isEmpty()) {
            // With replacing switched off, the whole new category is dropped, not just its
            // replacement. One that replaces "3" then adds nothing to the page, and "3" stays in
            // oldCategories.
            if (!mayReplace)
                continue;
            removed.append(category.replaceCategory);
            config.oldCategories.removeOne(category.replaceCategory);
        }
        configs.append(item);
        config.newCategories << category.category;
    }
    config.object = {{"configs", configs}, {"removeCategories", removed}};
    return config;
}
