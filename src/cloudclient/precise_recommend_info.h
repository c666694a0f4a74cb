#pragma once

#include <QString>

/// The one recommendation that the cloud service has for the signed-in person: its text, what a click on it does, and
/// what its usage events carry. The fields are named after the keys of the service's answer.
struct PreciseRecommendInfo
{
    QString btn_msg;
    QString csource;
    QString defaulttime;
    QString pay_config;
    QString recommendid;
    /// "pay_mode", "pane_mode" or "browser_mode".
    QString jump_mod;
    QString label_id;
    QString link;
    QString seceneid;
    QString type;

    bool operator==(const PreciseRecommendInfo&) const = default;
};
