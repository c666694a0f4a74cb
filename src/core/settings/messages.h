#pragma once

#include "core/settings/setting.h"

#include <QList>

// What the message centre keeps in the cloud options: the categories that the cloud service configures, under
// "msgcenter", and what the person did with them.
namespace narvbox::settings::messages {

/// One configured category of the newer kind, from its group "msgcenter/msgConfigs/notify/<group>".
struct CategoryConfig
{
    bool visible = true;
    QString category;
    QString title;
    QString iconUrl;
    int version = 0;
    int remindLevel = 0;
    bool remind = false;
    int remindAutoCloseTime = 0;
    bool alwaysShowInTabList = false;
    QString defaultMessage;
    /// The numbered category that this one takes the place of.
    QString replaceCategory;
};

/// In the order in which the settings keep them.
QList<CategoryConfig> categoryConfigs();
/// The numbered categories: the keys of "msgcenter/oldMsgConfigs".
QStringList oldCategoryIds();

/// Newer categories may take the place of numbered ones.
inline const Setting<bool> enableReplaceCategories(Store::Cloud, "msgcenter/enableReplaceCategories", true);
/// The highest version of a message's content that the page understands.
inline const Setting<int> msgCenterMsgVersion(Store::Cloud, "msgcenter/MsgCenterMsgVersion", 11);
/// The account is only signed in for a while.
inline const Setting<bool> tempLogin(Store::Cloud, "userinfo/templogin", true);

/// The person deleted the category's default message. Null for a category that cannot be a key.
std::optional<Setting<bool>> deletedDefaultMessage(const QString& category);

} // namespace narvbox::settings::messages
