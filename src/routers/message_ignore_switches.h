#pragma once

#include <QVariantMap>

/// Which categories of messages the user does not want to hear of. A category is a number, or the name of a newer kind.
class MessageIgnoreSwitches
{
public:
    MessageIgnoreSwitches();

    /// Whose switches count from now on. Without a user, those for all users are read and nothing is written.
    void setUser(const QString& userId) { m_userId = userId; }

    bool isIgnored(const QString& category) const;
    void setIgnored(const QString& category, bool ignored);

private:
    QString m_userId;
    /// The switches for all users as they were at the start, for those that the user has not set.
    const QVariantMap m_common;
};
