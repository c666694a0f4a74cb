#pragma once

#include <QString>

/// One recommendation of a membership offer, as the recommendation reply gives it: "btn_msg", "jump_mod", "label_id",
/// "link", "seceneid" and "type" of its "data", and "csource", "defaulttime", "pay_config" and "recommendid" of the
/// "extra" inside it. The compact window and the user panels read it.
struct PreciseRecommendInfo
{
    QString btn_msg;
    QString csource;
    QString defaulttime;
    QString pay_config;
    QString recommendid;
    QString jump_mod;
    QString label_id;
    QString link;
    QString seceneid;
    QString type;
};
