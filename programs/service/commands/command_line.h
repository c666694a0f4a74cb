#pragma once

#include <QMap>
#include <QString>

namespace service {

/// A command line that a client sends, such as `/ClearAllTrayUnread=TeamFile /MessageType=`: switches begin with "/"
/// or "-", a value follows "=" or ":", and keys are looked up without regard to case. Narvbox writes its own command
/// lines by the same rules.
class CommandLine
{
public:
    explicit CommandLine(const QString& text);

    /// The key of the first switch, as it was written; empty when there is no switch.
    const QString& name() const { return m_name; }
    bool contains(const QString& key) const { return m_switches.contains(key.toLower()); }
    /// Empty for an absent switch and for one without a value.
    QString value(const QString& key) const { return m_switches.value(key.toLower()); }

private:
    QString m_name;
    QMap<QString, QString> m_switches;
};

} // namespace service
