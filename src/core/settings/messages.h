// The message centre: where its messages come from, and which of them the person does not want to hear of.
#pragma once

#include "core/settings/setting.h"

#include <QList>

#include <optional>

namespace narvbox::settings {

/// Whether the cloud service is asked for the switches of the message centre's notices.
inline const Setting<bool> pullMsgFromNotice(Store::Cloud, "msgcenter/enablePullMsgFromNotice", false);
/// "1" while the person does not want to hear of recent messages.
inline const Setting<QString> recentMsgIgnore(Store::Cloud, "usercenter/%1/narvbox/RecentMsg_Ignore", "0");
/// "1" or "0" for a category of messages, by its key: SystemMsg_Ignore, MemberMsg_Ignore, PlinthMsg_Ignore,
/// NarvPlusMsg_Ignore and DocumentMsg_Ignore for the categories 0, 10, 20, 30 and 50, NewMsg_<name>_Ignore for a
/// category of a name. "%1" is the person, or "all" for what every person starts with.
inline const SettingFamily<QString> messageCategoryIgnored(Store::Cloud, "usercenter/%1/narvbox/Other_Msg_Ignore/%2");
/// Whether the message centre's own configuration reminds of a category of a name.
inline const SettingFamily<bool> messageCategoryReminds(Store::Cloud, "msgcenter/msgConfigs/notify/%2/remind");
/// Where the next showing of the message channel comes from; empty for the notices.
inline const Setting<QString> messageChannelSource(Store::Office, "plugins/narvbox/showMsgChannelSrc");

} // namespace narvbox::settings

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
