#pragma once

#include <QString>

namespace service {

class Database;

/// Names of the options that more than one part of the service reads.
namespace option {
/// "auto" or "manual": whether documents that the person opens are kept in the cloud by themselves.
inline constexpr char kRoamingMode[] = "roamingMode";
inline constexpr char kManualRoaming[] = "manual";
/// How often transfers are told of on the desktop: a Bubbles::Frequency, in decimal.
inline constexpr char kTransBubbleFrequency[] = "transBubbleFrequency";
/// Whether new messages are told of on the desktop.
inline constexpr char kMessageFlick[] = "messageFlick";
} // namespace option

/// The person's choices that the service keeps for every program that asks: switches and small texts by name, in the
/// store's database, so that they outlive the service and its clients.
class Options
{
public:
    explicit Options(Database& database);

    QString text(const QString& name, const QString& fallback = {}) const;
    bool isOn(const QString& name, bool fallback) const;

    /// Whether the stored value changed.
    bool setText(const QString& name, const QString& value);
    bool setOn(const QString& name, bool on) { return setText(name, on ? kOn : kOff); }

    static constexpr const char* kOn = "true";
    static constexpr const char* kOff = "false";

private:
    Database& m_database;
};

} // namespace service
