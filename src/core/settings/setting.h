#pragma once

#include "platform/runtime/registry.h"

namespace narvbox {

enum class Store {
    /// The cloud options, shared with the cloud service.
    Cloud,
    /// The options of all the suite's plug-ins.
    Plugins,
    /// Narvbox's own group among them, which NarvBoxSettings opens too.
    Addon,
    /// What the suite keeps under its general name, below the product version.
    Office,
};

qzr::RegistryKey registryKey(Store store);

/// Empty while nobody is signed in (core_base.h). GUI thread only.
QString signedInUserId();

/// One setting, declared once with its store, path and default, and read from memory:
///
///     const Setting<bool> isPlus(Store::Cloud, "usercenter/%1/isPlus", true);
///
/// "%1" in the path stands for the signed-in user. Such a setting belongs to the GUI thread unless forUser() names the
/// user; every other may be used on any thread.
template <typename T>
class Setting
{
public:
    Setting(Store store, const QString& path, const T& defaultValue = {})
        : m_store(store)
        , m_path(path)
        , m_default(defaultValue)
    {
    }

    T value() const
    {
        const QVariant stored = registryKey(m_store).value(path());
        return stored.isValid() ? stored.value<T>() : m_default;
    }

    bool isSet() const { return registryKey(m_store).contains(path()); }
    void set(const T& value) const { registryKey(m_store).setValue(path(), QVariant::fromValue(value)); }
    void remove() const { registryKey(m_store).remove(path()); }

    Setting forUser(const QString& userId) const { return {m_store, m_path.arg(userId), m_default}; }

private:
    QString path() const { return m_path.contains(QLatin1String("%1")) ? m_path.arg(signedInUserId()) : m_path; }

    Store m_store;
    QString m_path;
    T m_default;
};

} // namespace narvbox
