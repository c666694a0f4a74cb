#pragma once

#include <QString>

/// One recommendation of a membership offer for the signed-in person, as the recommendation reply gives it: "btn_msg",
/// "jump_mod", "label_id", "link", "seceneid" and "type" of its "data", and "csource", "defaulttime", "pay_config" and
/// "recommendid" of the "extra" inside it. The header's tip, the user panels and the compact window read it.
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
