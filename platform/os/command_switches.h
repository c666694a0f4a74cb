#pragma once

#include <QMap>
#include <QStringList>

/// The switches of a command, such as `/tab=FileRadar` or `-from:tray`, by which programs of the suite name their
/// options. Keys are compared without regard to case: they are kept in lower case.
namespace os {

/// At least two characters, the first "/" or "-".
bool isCommandSwitch(const QString& token);

struct CommandSwitch
{
    /// In lower case.
    QString key;
    /// As given; empty for a switch without one.
    QString value;
};

/// Splits a switch of four or more characters at its first "=", or else at its first ":". A shorter one, or one
/// without either, is all key.
CommandSwitch splitCommandSwitch(const QString& token);

/// The switches among \a tokens, by key. Other tokens are passed over; a later switch replaces an earlier one.
QMap<QString, QString> commandSwitches(const QStringList& tokens);

} // namespace os
