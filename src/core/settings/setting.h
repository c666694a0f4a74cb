#pragma once

#include "platform/runtime/registry.h"

#include <optional>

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
    /// The whole product's values, or the stand-alone PDF product's where the product configuration supports
    /// "PDFCommonSetting".
    Common,
    /// The icon theme's group, under the maker's name and version 6.0 whatever the runtime was started with.
    IconTheme,
};

qzr::RegistryKey registryKey(Store store);

/// Empty while nobody is signed in (core_base.h). GUI thread only.
QString signedInUserId();

namespace detail {

/// \a path with "%1" replaced by the user and "%2" by \a name in one pass, so that neither brings in a placeholder of
/// its own. The signed-in user is asked for only when the path has a "%1" and \a user names nobody.
QString settingPath(const QString& path, const std::optional<QString>& user, const QString& name);

} // namespace detail

template <typename T>
class SettingFamily;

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
    /// What an administrator has set for all users; the default when nothing is.
    T machineValue() const
    {
        const QVariant stored = registryKey(m_store).machineValue(path());
        return stored.isValid() ? stored.value<T>() : m_default;
    }
    const T& defaultValue() const { return m_default; }

    bool isSet() const { return registryKey(m_store).contains(path()); }
    void set(const T& value) const { registryKey(m_store).setValue(path(), QVariant::fromValue(value)); }
    void remove() const { registryKey(m_store).remove(path()); }
    /// Takes in other processes' writes and writes this process's now, for a value that other processes act on.
    void sync() const { registryKey(m_store).syncedFile(); }

    Setting forUser(const QString& userId) const
    {
        Setting setting = *this;
        setting.m_user = userId;
        return setting;
    }
    /// The same setting with a default that only the caller knows.
    Setting withDefault(const T& defaultValue) const
    {
        Setting setting = *this;
        setting.m_default = defaultValue;
        return setting;
    }

private:
    friend class SettingFamily<T>;

    QString path() const { return detail::settingPath(m_path, m_user, m_name); }

    Store m_store;
    QString m_path;
    T m_default;
    std::optional<QString> m_user;
    /// A member's name in its family.
    QString m_name;
};

/// Settings of one kind whose keys differ by a name known only at run time, declared once. "%2" in the path stands
/// for the name, and "%1", as in Setting, for the signed-in user:
///
///     const SettingFamily<QString> radarIgnored(Store::Plugins, "usercenter/all/narvbox/Radar_Ignore/%2");
///     radarIgnored["wechat"].value()
template <typename T>
class SettingFamily
{
public:
    SettingFamily(Store store, const QString& path, const T& defaultValue = {})
        : m_member(store, path, defaultValue)
    {
    }

    /// The name is taken as it stands: a "/" in it reaches a deeper group, a "%1" stays as it is.
    Setting<T> operator[](const QString& name) const
    {
        Setting<T> member = m_member;
        member.m_name = name;
        return member;
    }

    SettingFamily forUser(const QString& userId) const { return SettingFamily(m_member.forUser(userId)); }

    /// The stored members by their names, for a family whose path ends in "/%2".
    QVariantMap values() const
    {
        Q_ASSERT(m_member.m_path.endsWith(QLatin1String("/%2")));
        return registryKey(m_member.m_store).child(m_member.path()).values();
    }

private:
    explicit SettingFamily(const Setting<T>& member)
        : m_member(member)
    {
    }

    Setting<T> m_member;
};

} // namespace narvbox
