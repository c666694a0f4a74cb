#pragma once

#include <QString>
#include <QVariant>

#include <optional>

namespace qzr {

/// A place in the suite's settings, which are one INI file for each organisation and application in the user's
/// configuration folder. Letter case does not matter in those two names, and both "/" and "\" separate groups.
///
/// Any thread may use it. Reads come from memory and show other processes' writes. Writes are seen at once in this
/// process and reach the file together, a moment later.
class RegistryKey
{
public:
    RegistryKey(const QString& organization, const QString& application, const QString& group = {});

    /// From "Software\<organisation>\<application>\<groups>".
    static std::optional<RegistryKey> fromPath(const QString& path);

    static RegistryKey cloud();
    static RegistryKey plugins();
    static RegistryKey common();
    static RegistryKey pdfCommon();

    RegistryKey child(const QString& group) const;

    QVariant value(const QString& path, const QVariant& defaultValue = {}) const;
    bool contains(const QString& path) const;
    /// The values directly in this group.
    QVariantMap values() const;
    /// What an administrator has set for all users, in the same file below one of $XDG_CONFIG_DIRS.
    QVariant machineValue(const QString& path, const QVariant& defaultValue = {}) const;

    void setValue(const QString& path, const QVariant& value) const;
    /// Removes a value, or a group with all below it.
    void remove(const QString& path) const;

    /// Writes every change of this process now.
    static void flush();

    QString group() const { return m_group; }
    /// Brings the file and this process's view of it into step, and returns its path.
    QString syncedFile() const;

private:
    QString fullKey(const QString& path) const;

    QString m_fileName;
    QString m_group;
};

} // namespace qzr
