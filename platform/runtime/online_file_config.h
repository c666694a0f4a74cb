#pragma once

#include <QString>

/// How kinds of online documents open, by suffix in any letter case, from the group "OnlineFiles" of the product
/// configuration.
class KOnlineFileConfigMgr
{
public:
    static KOnlineFileConfigMgr* instance();

    bool isOnlineFileType(const QString& suffix) const;
    /// Whether the plug-in link is passed as a full URL.
    bool needsFullUrl(const QString& suffix) const;
    bool hasHistoryPages(const QString& suffix) const;
    /// May hold "{fileid}".
    QString pageLinkTemplate(const QString& suffix) const;
    /// May hold "{fileid}", "{groupid}" and "{filename}".
    QString pluginLinkTemplate(const QString& suffix) const;
    QString pluginPage(const QString& suffix) const;
    QString iconPath(const QString& suffix) const;
};
