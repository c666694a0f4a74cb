/*
 * Finds where a setting lives: registryKey() turns its store into a registry key, and
 * settingPath() fills the placeholders of its path. Reads and writes of a Setting call both anew,
 * so a path with "%1" follows a change of the signed-in user.
 */
#include "core/settings/setting.h"

#include "platform/runtime/product.h"
#include "platform/runtime/runtime.h"

namespace narvbox {

qzr::RegistryKey registryKey(Store store)
{
    switch (store) {
    case Store::Cloud:
        return qzr::RegistryKey::cloud();
    case Store::Plugins:
        return qzr::RegistryKey::plugins();
    case Store::Addon:
        return qzr::RegistryKey::plugins().child("narvbox");
    case Store::Office:
        return {qzr::organization(), "office", qzr::productVersion()};
    case Store::Common:
        return qzr::kcmc::support("PDFCommonSetting") ? qzr::RegistryKey::pdfCommon() : qzr::RegistryKey::common();
    case Store::IconTheme:
        return {"corvell", "office", "6.0/plugins/kicontheme"};
    }
    Q_UNREACHABLE();
}

namespace detail {

QString settingPath(const QString& path, const std::optional<QString>& user, const QString& name)
{
    if (!path.contains('%'))
        return path;
    QString filled;
    filled.reserve(path.size() + name.size());
    for (int at = 0; at < path.size(); ++at) {
        const QChar next = at + 1 < path.size() ? path[at + 1] : QChar();
        // A "%" before anything but 1 or 2, or at the very end, is copied as it stands.
        if (path[at] != '%' || (next != '1' && next != '2')) {
            filled += path[at];
            continue;
        }
        if (next == '2')
            filled += name;
        else
            filled += user ? *user : signedInUserId();
        // Skips the digit too. The inserted text is not scanned, so the name "a%1" in "x/%2" gives
        // "x/a%1".
        ++at;
    }
    return filled;
}

} // namespace detail

} // namespace narvbox
