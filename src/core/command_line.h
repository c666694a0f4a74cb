#pragma once

#include <QMap>
#include <QStringList>

/// The switches of a command such as `/tab=FileRadar -from:tray "/param=a b"`, looked up without regard to case.
class KCommandLine
{
public:
    /// False when the text holds no token. Tokens that are not switches are passed over.
    bool parse(const QString& commandLine);
    /// The same for a command that is split already.
    bool parse(const QStringList& arguments);

    bool contains(const QString& key) const;
    /// Empty for an absent switch and for one without a value.
    QString value(const QString& key) const;
    /// Every token of the last command, in order.
    const QStringList& args() const { return m_args; }

    static bool isSwitch(const QString& token);

private:
    void parseSwitch(const QString& token);

    QStringList m_args;
    QMap<QString, QString> m_switches;
};
