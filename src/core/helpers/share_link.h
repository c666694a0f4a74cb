#pragma once

#include <QMap>
#include <QString>

/// One share link, as the cloud service describes it. The fields bear the names of the reply's entries.
struct ShareLinkInfo
{
    int code = 0;
    QString checkCode;
    QString url;
    QString sid;
    QString status;
    QString expire_time;
    QString expire_period;
    QString permission;
    QString errormsg;
    QString link_ctime;
    QString fileid;
    QString groupid;
    QString fname;
    QString creatorId;
    QString creatorName;
    QString creatorAvatar;
};

namespace narvbox::NarvBoxHelper {

/// False for a reply with an error code, of which only the code and the message are taken.
bool parseShareLinkInfo(ShareLinkInfo& info, const QMap<QString, QString>& reply);

} // namespace narvbox::NarvBoxHelper
