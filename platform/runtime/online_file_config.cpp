/*
 * Answers each question about a kind of online document with one lookup in the product
 * configuration, converted to a flag or a string. No answers are kept here, so a value overridden
 * in this process counts from the next call on. What is not configured reads as false or as an
 * empty string.
 */
#include "platform/runtime/online_file_config.h"

#include "platform/runtime/product.h"

namespace {

QVariant property(const QString& suffix, const char* name)
{
    // The suffix "ABC" is looked up as "OnlineFiles/abc/online". The lookup itself minds letter
    // case, so the configuration has to spell suffixes in lower case.
    return qzr::configs::getValue("OnlineFiles/" + suffix.toLower() + '/' + name);
}

} // namespace

KOnlineFileConfigMgr* KOnlineFileConfigMgr::instance()
{
    static KOnlineFileConfigMgr manager;
    return &manager;
}

bool KOnlineFileConfigMgr::isOnlineFileType(const QString& suffix) const
{
    return property(suffix, "online").toBool();
}

bool KOnlineFileConfigMgr::needsFullUrl(const QString& suffix) const
{
    return property(suffix, "fullUrl").toBool();
}

bool KOnlineFileConfigMgr::hasHistoryPages(const QString& suffix) const
{
    return property(suffix, "history").toBool();
}

QString KOnlineFileConfigMgr::pageLinkTemplate(const QString& suffix) const
{
    return property(suffix, "pageLink").toString();
}

QString KOnlineFileConfigMgr::pluginLinkTemplate(const QString& suffix) const
{
    return property(suffix, "pluginLink").toString();
}

QString KOnlineFileConfigMgr::pluginPage(const QString& suffix) const
{
    return property(suffix, "pluginPage").toString();
}

QString KOnlineFileConfigMgr::iconPath(const QString& suffix) const
{
    return property(suffix, "icon").toString();
}
