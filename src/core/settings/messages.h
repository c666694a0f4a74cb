// The message centre: where its messages come from, and which of them the person does not want to hear of.
#pragma once

#include "core/settings/setting.h"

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
