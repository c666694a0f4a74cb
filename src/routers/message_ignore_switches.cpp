/*
 * Decides whether a message category is ignored by asking up to three places in turn: the user's
 * own switch, the switches for all users, and for a named category the message centre's
 * configuration. Writing touches the user's own switch only.
 */
#include "routers/message_ignore_switches.h"

#include "core/settings/messages.h"

#include <QHash>

namespace {

narvbox::SettingFamily<QString> switchesOf(const QString& userId)
{
    return narvbox::settings::messageCategoryIgnored.forUser(userId.isEmpty() ? "all" : userId);
}

bool isNamed(const QString& category)
{
    // toInt() gives 0 for text that is no number, so "0" itself must be ruled out first: "20" is a
    // number, "abc" is a name.
    return !category.isEmpty() && category != "0" && category.toInt() == 0;
}

/// Empty for a category that has no switch.
QString keyOf(const QString& category)
{
    static const QHash<QString, QString> keys = {{"0", "SystemMsg_Ignore"},
                                                 {"10", "MemberMsg_Ignore"},
                                                 {"20", "PlinthMsg_Ignore"},
                                                 {"30", "NarvPlusMsg_Ignore"},
                                                 {"50", "DocumentMsg_Ignore"}};
    return isNamed(category) ? QStringLiteral("NewMsg_%1_Ignore").arg(category) : keys.value(category);
}

/// What the message centre's own configuration says of a named category.
bool reminds(const QString& category)
{
    return narvbox::settings::messageCategoryReminds[category].value();
}

} // namespace

MessageIgnoreSwitches::MessageIgnoreSwitches()
    : m_common(switchesOf({}).values())
{
}

bool MessageIgnoreSwitches::isIgnored(const QString& category) const
{
    const QString key = keyOf(category);
    if (key.isEmpty())
        return false;
    // A stored text other than "0" or "1" counts as not set and passes the question on. A user's
    // "0" thus wins over a common "1".
    for (const QString& stored : {switchesOf(m_userId)[key].value(), m_common.value(key).toString()}) {
        if (stored == "0" || stored == "1")
            return stored == "1";
    }
    // With nothing stored, a numbered category is heard.
    return isNamed(category) && !reminds(category);
}

void MessageIgnoreSwitches::setIgnored(const QString& category, bool ignored)
{
    if (const QString key = keyOf(category); !key.isEmpty() && !m_userId.isEmpty())
        switchesOf(m_userId)[key].set(ignored ? "1" : "0");
}
